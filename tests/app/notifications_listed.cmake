# A run that confirms the exit, then `pursuit --notifications` on the same data.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PURSUIT} --headless --platform android --data-dir ${WORK} --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${PURSUIT} --notifications --data-dir ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--notifications failed (${rc}):\n${out}${err}")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 4 OR NOT out MATCHES "after 1 day .*after 7 days .*after 15 days .*after 30 days  \"Last Chance to win a new Car\"")
  message(FATAL_ERROR "expected the four reminders, got:\n${out}${err}")
endif()
