# Small helpers shared by every CMakeLists in the tree.

# Adds each listed directory that has a CMakeLists.txt.
function(dirtbike_add_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# dirtbike_library(NAME SOURCES a.cpp b.cpp LIBS dep1 dep2)
# Include paths are rooted at the repository, so code includes "engine/core/Math.h".
# Shared, so that every type registers itself when the program starts: a static archive would
# drop the object files of components that only scene files name.
function(dirtbike_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# dirtbike_test(NAME SOURCES a_test.cpp LIBS lib1 lib2)
function(dirtbike_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}"
    DIRTBIKE_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# dirtbike_bench(NAME SOURCES a_bench.cpp LIBS lib1)
function(dirtbike_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}")
endfunction()
