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

# ---- layers ----------------------------------------------------------------------------------
# Arrows point down only: engine sees nothing above it, sdk sees engine, game sees sdk and engine,
# apps (the executables and the desktop front end) see everything. The build enforces it: code
# includes "engine/core/Math.h" from the repository root, but a library is given only its own
# layer's and the lower layers' directories, each reached through a link of its own under
# build/layers/, so an include against the arrows finds no file. Every library also links with
# --no-undefined, so a call against the arrows (a symbol from a library it does not link) fails too.
set(DIRTBIKE_LAYERS engine sdk game apps)
set(DIRTBIKE_LAYER_ROOT ${PROJECT_BINARY_DIR}/layers)
foreach(layer ${DIRTBIKE_LAYERS})
  file(MAKE_DIRECTORY ${DIRTBIKE_LAYER_ROOT}/${layer})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${DIRTBIKE_LAYER_ROOT}/${layer}/${layer} SYMBOLIC)
endforeach()
# Folders of engine/ that only engine sees: the Bullet-typed internals of physics. The layers
# above see engine/ through build/layers/engine.above/, the same tree made of links but for these
# folders, so "engine/physics/bullet/..." from sdk, game or apps finds no file. Tests and benches
# see all of engine/, as engine does (they check the internals too).
set(DIRTBIKE_ENGINE_INSIDE physics/bullet)
# Links `to`/X to each entry X of `from`, leaving out the inside folders and going down into a
# folder that holds one. `rel` is `from`'s path under engine/, ending in "/" (or empty).
function(dirtbike_link_engine_tree from to rel)
  file(MAKE_DIRECTORY ${to})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${from} CONFIGURE_DEPENDS ${from}/*)
  foreach(entry ${entries})
    set(path ${rel}${entry})
    if(path IN_LIST DIRTBIKE_ENGINE_INSIDE)
      continue()
    endif()
    set(holds_inside FALSE)
    foreach(inside ${DIRTBIKE_ENGINE_INSIDE})
      string(FIND "${inside}" "${path}/" at)
      if(at EQUAL 0)
        set(holds_inside TRUE)
      endif()
    endforeach()
    if(holds_inside)
      dirtbike_link_engine_tree(${from}/${entry} ${to}/${entry} "${path}/")
    else()
      file(CREATE_LINK ${from}/${entry} ${to}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()
dirtbike_link_engine_tree(${PROJECT_SOURCE_DIR}/engine ${DIRTBIKE_LAYER_ROOT}/engine.above/engine "")

# Tests and benches stand above every layer and share their own helpers ("tests/...", "bench/...").
file(MAKE_DIRECTORY ${DIRTBIKE_LAYER_ROOT}/checks)
foreach(dir tests bench)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${DIRTBIKE_LAYER_ROOT}/checks/${dir} SYMBOLIC)
endforeach()

# Inside game/ the libraries stand in an order of their own, lowest first, and the same rule holds
# between them: a game library sees its own folder and those below it, each game/<folder> reached
# through build/layers/game.<folder>/game/, so "game/race/..." from game/state finds no file.
# A game library may link only the game libraries below it (checked when the build is configured).
set(DIRTBIKE_GAME_ORDER state audio services bike riders menus race bot race_ui flow garage)
foreach(folder ${DIRTBIKE_GAME_ORDER})
  set(root ${DIRTBIKE_LAYER_ROOT}/game.${folder}/game)
  file(MAKE_DIRECTORY ${root})
  foreach(below ${DIRTBIKE_GAME_ORDER})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/game/${below} ${root}/${below} SYMBOLIC)
    if(below STREQUAL folder)
      break()
    endif()
  endforeach()
endforeach()

# The include directories a library of `layer` may use: its own layer's and those below it. A
# layer "game/<folder>" is a game library's place in DIRTBIKE_GAME_ORDER; plain "game" sees all of
# game/ (what apps, tests and benches see of it).
function(dirtbike_layer_includes out layer)
  set(folder)
  if(layer MATCHES "^game/(.+)$")
    set(folder ${CMAKE_MATCH_1})
    set(layer game)
    if(NOT folder IN_LIST DIRTBIKE_GAME_ORDER)
      message(FATAL_ERROR "game/${folder} has no place in DIRTBIKE_GAME_ORDER (${DIRTBIKE_GAME_ORDER})")
    endif()
  endif()
  list(FIND DIRTBIKE_LAYERS ${layer} top)
  if(top LESS 0)
    message(FATAL_ERROR "unknown layer '${layer}' (one of ${DIRTBIKE_LAYERS})")
  endif()
  set(dirs)
  foreach(i RANGE ${top})
    list(GET DIRTBIKE_LAYERS ${i} l)
    if(l STREQUAL game AND folder)
      list(APPEND dirs ${DIRTBIKE_LAYER_ROOT}/game.${folder})
    elseif(l STREQUAL engine AND NOT layer STREQUAL engine)
      list(APPEND dirs ${DIRTBIKE_LAYER_ROOT}/engine.above)
    else()
      list(APPEND dirs ${DIRTBIKE_LAYER_ROOT}/${l})
    endif()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# What tests and benches include: everything, the engine's inside folders too.
function(dirtbike_check_includes out)
  dirtbike_layer_includes(dirs apps)
  list(TRANSFORM dirs REPLACE "/engine\\.above$" "/engine")
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The layer of the current directory: the first step of its path in the repository, and for
# game/ the folder as well (game/race -> "game/race").
function(dirtbike_current_layer out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" first "${rel}")
  if(first STREQUAL game)
    string(REGEX REPLACE "^(game/[^/]+).*" "\\1" first "${rel}")
  endif()
  set(${out} ${first} PARENT_SCOPE)
endfunction()

# A game library links only game libraries below it: game_race linking game_flow is refused here,
# before anything builds, so no game folder reaches into one above it.
function(dirtbike_check_game_links name layer)
  if(NOT layer MATCHES "^game/(.+)$")
    return()
  endif()
  list(FIND DIRTBIKE_GAME_ORDER ${CMAKE_MATCH_1} own)
  foreach(lib ${ARGN})
    if(lib MATCHES "^game_(.+)$")
      list(FIND DIRTBIKE_GAME_ORDER ${CMAKE_MATCH_1} other)
      if(other GREATER_EQUAL own)
        message(FATAL_ERROR "${name} (game/${CMAKE_MATCH_1} is not below ${layer}) links ${lib}: "
                            "a game library links only those below it (${DIRTBIKE_GAME_ORDER})")
      endif()
    endif()
  endforeach()
endfunction()

# dirtbike_library(NAME SOURCES a.cpp b.cpp LIBS dep1 dep2 [LAYER engine|sdk|game/FOLDER|apps])
# LAYER defaults to the directory's first step (engine/core -> engine), in game/ to its folder
# (game/race -> game/race).
# Shared, so that every type registers itself when the program starts: a static archive would
# drop the object files of components that only scene files name.
function(dirtbike_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;LIBS" ${ARGN})
  dirtbike_skip_if_incomplete()
  if(NOT ARG_LAYER)
    dirtbike_current_layer(ARG_LAYER)
  endif()
  dirtbike_check_game_links(${name} ${ARG_LAYER} ${ARG_LIBS})
  dirtbike_layer_includes(dirs ${ARG_LAYER})
  add_library(${name} SHARED ${ARG_SOURCES})
  # A game library's view of game/ is its own: what links it sees game/ from its own place.
  set(own_view ${dirs})
  list(FILTER own_view INCLUDE REGEX "/game\\.[^/]+$")
  list(FILTER dirs EXCLUDE REGEX "/game\\.[^/]+$")
  # An engine library sees all of engine/, but what links it sees engine/ from above, without its
  # inside folders.
  set(inside ${dirs})
  list(FILTER inside INCLUDE REGEX "/engine$")
  list(TRANSFORM dirs REPLACE "/engine$" "/engine.above")
  target_include_directories(${name} PRIVATE ${inside} ${own_view} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_link_options(${name} PRIVATE LINKER:--no-undefined)
  set_target_properties(${name} PROPERTIES DIRTBIKE_LAYER ${ARG_LAYER})
endfunction()

# dirtbike_test(NAME SOURCES a_test.cpp LIBS lib1 lib2 [PROPERTIES prop value ...])
# PROPERTIES go to every test found in the program (e.g. RESOURCE_LOCK for a shared display).
function(dirtbike_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  dirtbike_skip_if_incomplete()
  add_executable(${name} ${ARG_SOURCES})
  dirtbike_check_includes(dirs)
  target_include_directories(${name} PRIVATE ${dirs} ${DIRTBIKE_LAYER_ROOT}/checks)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}"
    DIRTBIKE_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # Tests that take turns with the virtual display (RESOURCE_LOCK xvfb) run the game in a window:
  # labelled "window" (scripts/run-sanitizers runs them apart).
  list(FIND ARG_PROPERTIES xvfb uses_display)
  if(uses_display GREATER -1)
    list(APPEND ARG_PROPERTIES LABELS window)
  endif()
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
  dirtbike_check_includes(dirs)
  target_include_directories(${name} PRIVATE ${dirs} ${DIRTBIKE_LAYER_ROOT}/checks)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DIRTBIKE_CONTENT_DIR="${DIRTBIKE_CONTENT_DIR}")
endfunction()
