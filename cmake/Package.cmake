# Installing and packaging the game like a Linux game:
#   bin/dirtbike                               the program
#   lib/dirtbike/                              its own libraries (apps/dirtbike/CMakeLists.txt)
#   share/dirtbike/                            the content: build list, scenes, prefabs, assets,
#                                              clips, rides (the level descriptions stay behind:
#                                              they are levelgen's input, not the game's)
#   share/applications/dirtbike.desktop        the applications menu's entry
#   share/icons/hicolor/NxN/apps/dirtbike.png  the icon, drawn by icongen at build time
#
#   cmake --install build --prefix ~/.local    or    cd build && cpack    (a .deb for /usr)

install(DIRECTORY ${DIRTBIKE_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dirtbike
  PATTERN levels EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dirtbike.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(DIRTBIKE_ICON_DIR)
  install(DIRECTORY ${DIRTBIKE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dirtbike)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "dirtbike developers <dirtbike@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "off-road motorbike racing game")
set(CPACK_PACKAGE_DESCRIPTION
  "Buy and fit bikes in the garage, pick a level in one of five regions and ride it: destroy the racing cars by ramming them into hazards or shooting them, or beat a rival rider in a chase.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links are found by dpkg-shlibdeps; the window's font is read from its file.
# OpenAL Soft is named too: the sound needs its loopback device (1.14 on) and its output limiter
# switch (1.19 on), which the library's version number alone does not tell dpkg.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libopenal1 (>= 1:1.19)")
include(CPack)
