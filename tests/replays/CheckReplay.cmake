# Plays REPLAY with DIRTBIKE and compares the final state hash with its line in HASHES.
get_filename_component(name ${REPLAY} NAME_WE)
file(STRINGS ${HASHES} lines REGEX "^${name} ")
if(NOT lines)
  message(FATAL_ERROR "${HASHES} has no hash for ${name}: run scripts/update-replay-hashes")
endif()
string(REGEX REPLACE "^${name} +" "" expected "${lines}")
execute_process(COMMAND ${DIRTBIKE} --replay ${REPLAY} --log /dev/null
  RESULT_VARIABLE status OUTPUT_VARIABLE hash ERROR_VARIABLE err
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${REPLAY} did not replay (exit ${status}):\n${err}"
    "When the content changed, record the replays again: scripts/record-replays")
endif()
if(NOT hash STREQUAL expected)
  message(FATAL_ERROR "${name}: the replay ends on ${hash}, ${HASHES} expects ${expected}.\n"
    "When the game was meant to change where it ends, write the new hashes with "
    "scripts/update-replay-hashes and commit them saying why.")
endif()
