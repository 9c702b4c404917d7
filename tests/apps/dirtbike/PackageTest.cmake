# Makes the .deb as `cpack` does, checks the dependencies it declares, unpacks it into a scratch
# root as dpkg would install it under /usr, and starts the unpacked game headless from another
# directory. -DBUILD=build tree -DWORK=scratch directory
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/pkg
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb ${WORK}/pkg/dirtbike_*.deb)
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed (${rc}): ${out}${err}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(needed libbullet libsqlite3 libfmt libstdc++6 fonts-dejavu-core)
  string(FIND "${depends}" "${needed}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package does not declare ${needed}: Depends: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract ${deb} ${WORK}/root RESULT_VARIABLE rc)
foreach(f usr/bin/dirtbike usr/share/dirtbike/build.json usr/share/applications/dirtbike.desktop)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/root/${f})
    message(FATAL_ERROR "not in the package: ${f}")
  endif()
endforeach()

unset(ENV{DIRTBIKE_CONTENT})
execute_process(COMMAND ${WORK}/root/usr/bin/dirtbike --headless --frames 60 --data-dir profile
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT err MATCHES "headless game: 60 frames")
  message(FATAL_ERROR "the packaged game did not start (${rc}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
