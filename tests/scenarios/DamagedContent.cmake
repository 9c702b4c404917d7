# Runs a scenario on a copy of the game's content with one file damaged by hand: the byte at
# offset DAMAGE_AT of DAMAGE (a path inside the content) is overwritten with 0x7f. Then as
# RunScenario.cmake.
#
#   cmake -DSOURCE_CONTENT=dir -DDAMAGE=rides/x.ride -DDAMAGE_AT=n ... -P DamagedContent.cmake
set(copy ${REPORT}.content)
file(REMOVE_RECURSE ${copy})
file(COPY ${SOURCE_CONTENT}/ DESTINATION ${copy})
execute_process(
  COMMAND sh -c "printf '\\177' | dd of='${copy}/${DAMAGE}' bs=1 seek=${DAMAGE_AT} conv=notrunc"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "could not damage ${DAMAGE}")
endif()
set(CONTENT_DIR ${copy})
include(${CMAKE_CURRENT_LIST_DIR}/RunScenario.cmake)
file(REMOVE_RECURSE ${copy})
