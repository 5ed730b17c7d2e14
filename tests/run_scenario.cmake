# Runs scenario files headless, one after the other, on one fresh data
# directory (SCRIPT: one file; SCRIPTS: a list, for state kept across runs).
# A line "# pursuit-args: ..." in a script adds options to its run; @TESTS@ in it
# is the tests folder.
if(NOT SCRIPTS)
  set(SCRIPTS ${SCRIPT})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${SCRIPTS})
  file(STRINGS ${script} arg_lines REGEX "^# pursuit-args:")
  set(extra)
  foreach(line ${arg_lines})
    string(REGEX REPLACE "^# pursuit-args:[ \t]*" "" line "${line}")
    # @TESTS@ stands for this tests folder (fixture asset roots and build lists).
    string(REPLACE "@TESTS@" "${CMAKE_CURRENT_LIST_DIR}" line "${line}")
    separate_arguments(line UNIX_COMMAND "${line}")
    list(APPEND extra ${line})
  endforeach()
  execute_process(COMMAND ${PURSUIT} --headless --data-dir ${WORK} ${extra} --script ${script}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} failed with status ${rc}")
  endif()
endforeach()
