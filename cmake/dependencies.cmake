# Third-party libraries, all from Debian packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
# TLS for the delivery of analytics events; nothing else in the stack speaks HTTPS.
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Freetype REQUIRED)
find_package(harfbuzz CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian's BulletConfig.cmake is broken; pkg-config gives the float build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The desktop's notification service and NetworkManager's state are D-Bus
# interfaces; libdbus-1 comes with SDL2's own dependencies.
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# Recast/Detour ship neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

if(PURSUIT_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(PURSUIT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
