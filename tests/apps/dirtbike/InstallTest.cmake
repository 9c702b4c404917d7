# Installs the build into a fresh prefix and plays the installed game from another directory, as
# a player who installed it would; then takes its content away and expects it to say where it
# looked. -DBUILD=build tree -DWORK=scratch directory -DSCENARIO=a scenario to play
# -DICONS=ON when the build draws icons.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(expected bin/dirtbike share/dirtbike/build.json share/dirtbike/clips/clips.json
  share/applications/dirtbike.desktop)
if(ICONS)
  list(APPEND expected share/icons/hicolor/48x48/apps/dirtbike.png
    share/icons/hicolor/256x256/apps/dirtbike.png)
endif()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/dirtbike/levels)
  message(FATAL_ERROR "the level descriptions are levelgen's input, not installed content")
endif()

# From another directory, with nothing pointing at the sources.
unset(ENV{DIRTBIKE_CONTENT})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
file(COPY ${SCENARIO} DESTINATION ${WORK}/elsewhere)
get_filename_component(name ${SCENARIO} NAME)
execute_process(COMMAND ${prefix}/bin/dirtbike --headless --scenario ${name} --report report.json
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
file(READ ${WORK}/elsewhere/report.json report)
if(report MATCHES "${BUILD}|/content/")
  message(FATAL_ERROR "the installed game read files outside its prefix: ${report}")
endif()

file(RENAME ${prefix}/share/dirtbike ${prefix}/share/dirtbike.away)
execute_process(COMMAND ${prefix}/bin/dirtbike --headless --frames 1
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "looked in:.*${prefix}/share/dirtbike")
  message(FATAL_ERROR "without its content: exit ${rc}, said: ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
