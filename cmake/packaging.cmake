# Installing the game as Debian users expect, and its .deb (cpack -G DEB).
#
#   bin/pursuit                                   the executable
#   share/pursuit/assets/                         scenes, settings, input bindings, generated sounds
#   share/applications/org.pursuitgame.Pursuit.desktop
#   share/icons/hicolor/NxN/apps/org.pursuitgame.Pursuit.png   (tools/icongen)
#   share/metainfo/org.pursuitgame.Pursuit.metainfo.xml
#
# The executable finds its assets at ../share/pursuit/assets beside itself.

include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.pursuitgame.Pursuit.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.pursuitgame.Pursuit.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME pursuit)
set(CPACK_PACKAGE_VENDOR "Pursuit developers")
set(CPACK_PACKAGE_CONTACT "Pursuit developers <pursuit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "police car driving game: chase, drift, free ride and destruction")
set(CPACK_PACKAGE_DESCRIPTION "Drive a police car through four game modes: ram a fleeing criminal,\
 link drifts, cruise the tracks with traffic or smash the props of a city.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET RESULT_VARIABLE arch_rc)
if(arch_rc EQUAL 0 AND arch)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${arch})
endif()
# The runtime packages of the -dev packages the game builds with, and the fonts it draws text with.
set(PURSUIT_DEB_DEPENDS
  libc6 libstdc++6 libgcc-s1
  libsdl2-2.0-0 libepoxy0 libegl1 libegl-mesa0 libgl1-mesa-dri
  libbullet3.24 librecast1 libsqlite3-0 libfreetype6 libharfbuzz0b libopenal1 libcurl4
  fonts-noto-core fonts-noto-cjk)
list(JOIN PURSUIT_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
