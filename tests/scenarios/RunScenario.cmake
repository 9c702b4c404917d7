# Runs one scenario with the game binary and checks its exit status, and optionally what its
# report contains and that a second run writes the same report byte for byte.
#
#   cmake -DDIRTBIKE=bin -DSCENARIO=file -DREPORT=file -DEXPECT_EXIT=n
#         [-DCONTENT_DIR=dir] [-DREPORT_CONTAINS="a|b|c"] [-DREPEAT=ON]
#         [-DFIRST=scenario] -P RunScenario.cmake
# With FIRST, that scenario runs first on a fresh profile and must pass; this one then runs on the
# profile it left, as the game's second launch would.
set(args --headless --scenario ${SCENARIO})
if(CONTENT_DIR)
  list(APPEND args --content-dir ${CONTENT_DIR})
endif()
if(FIRST)
  set(profile ${REPORT}.profile)
  file(REMOVE_RECURSE ${profile})
  list(APPEND args --data-dir ${profile})
  execute_process(COMMAND ${DIRTBIKE} --headless --scenario ${FIRST} --data-dir ${profile}
                  --report ${REPORT}.first RESULT_VARIABLE rc0 OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc0 STREQUAL "0")
    message(FATAL_ERROR "${FIRST}: exit status ${rc0} on the fresh profile")
  endif()
endif()

execute_process(COMMAND ${DIRTBIKE} ${args} --report ${REPORT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}")
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "${SCENARIO}: exit status ${rc}, expected ${EXPECT_EXIT}")
endif()
file(READ ${REPORT} report)

if(REPORT_CONTAINS)
  string(REPLACE "|" ";" parts "${REPORT_CONTAINS}")
  foreach(part IN LISTS parts)
    string(FIND "${report}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${SCENARIO}: the report does not contain \"${part}\":\n${report}")
    endif()
  endforeach()
endif()

if(REPEAT)
  execute_process(COMMAND ${DIRTBIKE} ${args} --report ${REPORT}.again RESULT_VARIABLE rc2
                  OUTPUT_QUIET ERROR_QUIET)
  file(READ ${REPORT}.again again)
  if(NOT rc2 STREQUAL rc OR NOT report STREQUAL again)
    message(FATAL_ERROR "${SCENARIO}: a second run wrote a different report (exit ${rc2})")
  endif()
endif()
