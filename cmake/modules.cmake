# Every engine module and the game are object libraries; they are gathered into
# one static library `pursuit_lib` that executables link whole, so that the static
# registrations of component types are never dropped by the linker.

add_library(pursuit_options INTERFACE)
target_include_directories(pursuit_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(pursuit_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # GCC 12 reports -Wrestrict falsely on std::string concatenation at -O3 (GCC bug 105651).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<BOOL:${PURSUIT_WERROR}>:-Werror>)
target_compile_definitions(pursuit_options INTERFACE
  PURSUIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(pursuit_options INTERFACE Threads::Threads)

# pursuit_module(NAME DIRS dir... [LIBS lib...])
# Sources are every .cpp below the given directories (relative to the caller).
function(pursuit_module name)
  cmake_parse_arguments(M "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC pursuit_options ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY PURSUIT_MODULES ${name})
endfunction()

function(pursuit_finish_library)
  get_property(mods GLOBAL PROPERTY PURSUIT_MODULES)
  add_library(pursuit_lib STATIC)
  target_link_libraries(pursuit_lib PUBLIC ${mods})
endfunction()

# Links the whole engine and game into an executable.
function(pursuit_link target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,pursuit_lib>" pursuit_options)
endfunction()
