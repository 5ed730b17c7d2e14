# Installing the game as Debian users expect, and its .deb (cpack -G DEB).
#
#   bin/pursuit                                   the executable
#   share/pursuit/assets/                         scenes, settings, input bindings, generated sounds
#   share/applications/org.pursuitgame.Pursuit.desktop
#   share/icons/hicolor/NxN/apps/org.pursuitgame.Pursuit.png   (tools/icongen)
#   share/metainfo/org.pursuitgame.Pursuit.metainfo.xml
#   lib/systemd/user/pursuit-reminders.{service,timer}  the daily run of
#                                                 `pursuit --deliver-reminders`, on for every user
#
# The executable finds its assets at ../share/pursuit/assets beside itself.

include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.pursuitgame.Pursuit.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.pursuitgame.Pursuit.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The timer is on for every user the way a package turns a user unit on: a
# link in timers.target.wants (a user can still `systemctl --user mask` it;
# the game's Options turn the reminders off).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pursuit-reminders.service
  ${PROJECT_SOURCE_DIR}/packaging/pursuit-reminders.timer DESTINATION lib/systemd/user)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ../pursuit-reminders.timer ${PROJECT_BINARY_DIR}/packaging/pursuit-reminders.timer SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/pursuit-reminders.timer
  DESTINATION lib/systemd/user/timers.target.wants)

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
# The packages of the libraries the game links come from dpkg-shlibdeps, with
# the versions their symbols need, so that none is left out. Beside them: what
# is opened at run time and so never linked (SDL and libepoxy open the GL and
# EGL loaders, which load Mesa's drivers) and the fonts text is drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(PURSUIT_DEB_DEPENDS libgl1 libegl1 libegl-mesa0 libgl1-mesa-dri fonts-noto-core fonts-noto-cjk)
list(JOIN PURSUIT_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Links and store pages open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
