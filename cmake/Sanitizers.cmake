# Checking builds, both off by default (the everyday build and CI are unaffected):
#
#   DIRTBIKE_SANITIZE=ON  every target built with AddressSanitizer and UndefinedBehaviorSanitizer;
#                         a finding stops the program (scripts/run-sanitizers runs every test so).
#   DIRTBIKE_FUZZ=ON      the fuzzers in tests/fuzz, built with clang's libFuzzer; everything else
#                         gets the coverage they steer by. Needs clang (scripts/install-deps --fuzz).
#
# Our libraries are shared and linked with --no-undefined, so with clang the sanitizer runtime is
# the shared one (-shared-libasan), found at run time through the rpath set here.
option(DIRTBIKE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DIRTBIKE_FUZZ "Build the fuzzers in tests/fuzz (clang with libFuzzer)" OFF)

if(DIRTBIKE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "DIRTBIKE_FUZZ needs clang (cmake -DCMAKE_CXX_COMPILER=clang++ ...)")
endif()

if(DIRTBIKE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_link_options(-shared-libasan)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(asan_dir ${asan_runtime} DIRECTORY)
    add_link_options(-Wl,-rpath,${asan_dir})
  endif()
endif()

# Coverage for the fuzzers to steer by, in the libraries (all the game's code is in them). Not in
# executables: clang 14 fails on coroutines in test files with coverage and ASan together.
if(DIRTBIKE_FUZZ)
  add_compile_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-fsanitize=fuzzer-no-link>)
endif()
