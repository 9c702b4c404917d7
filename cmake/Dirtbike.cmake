# Small helpers shared by every CMakeLists in the tree.

# While several people work in one checkout, a half-written directory would stop everyone's
# configure. With DIRTBIKE_SKIP_INCOMPLETE=ON a target whose sources are not all there yet is left
# out with a warning; CI keeps it OFF, so a missing file is an error there.
option(DIRTBIKE_SKIP_INCOMPLETE "Leave out targets whose sources are missing" OFF)
function(dirtbike_sources_missing out)
  set(missing FALSE)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      set(missing TRUE)
    endif()
  endforeach()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

# In a target function: leaves the target out when DIRTBIKE_SKIP_INCOMPLETE is on and a source
# is missing (a macro, so its return() leaves the calling function).
macro(dirtbike_skip_if_incomplete)
  if(DIRTBIKE_SKIP_INCOMPLETE)
    dirtbike_sources_missing(missing ${ARG_SOURCES})
    if(missing)
      message(WARNING "${name}: sources missing, left out")
      return()
    endif()
  endif()
endmacro()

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
  dirtbike_skip_if_incomplete()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# dirtbike_test(NAME SOURCES a_test.cpp LIBS lib1 lib2 [PROPERTIES prop value ...])
# PROPERTIES go to every test found in the program (e.g. RESOURCE_LOCK for a shared display).
function(dirtbike_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  dirtbike_skip_if_incomplete()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}"
    DIRTBIKE_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# dirtbike_bench(NAME SOURCES a_bench.cpp LIBS lib1)
function(dirtbike_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  dirtbike_skip_if_incomplete()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}")
endfunction()
