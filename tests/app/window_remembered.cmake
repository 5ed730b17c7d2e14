# The window's size, place and mode carry over from one run to the next, and a
# remembered window larger than the display (SDL's offscreen one: 1024x768)
# or off it is cut and moved onto it; so is the default size.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run_game expected)
  execute_process(COMMAND ${PURSUIT} --data-dir ${WORK} --quit-after 0.05 ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "${expected}")
    message(FATAL_ERROR "pursuit ${ARGN}: status ${rc}, expected output matching '${expected}':\n${out}${err}")
  endif()
endfunction()

run_game("window: 800x600\n" --screen 800x600)
run_game("window: 800x600 at [0-9]+,[0-9]+ \\(as the last run left it\\)")
run_game("window: 800x600 at [0-9]+,[0-9]+, fullscreen" --fullscreen)
# Fullscreen is remembered with the size to come back to.
run_game("window: 800x600 at [0-9]+,[0-9]+, fullscreen \\(as the last run left it\\)")
file(READ ${WORK}/window.json saved)
if(NOT saved MATCHES "\"fullscreen\": true" OR NOT saved MATCHES "\"width\": 800")
  message(FATAL_ERROR "window.json does not hold the fullscreen window of 800x600:\n${saved}")
endif()

file(WRITE ${WORK}/window.json "{\"width\": 5000, \"height\": 4000, \"x\": 900, \"y\": 700, \"fullscreen\": false}")
run_game("window: 1024x768 at 0,0 \\(as the last run left it\\)")
file(WRITE ${WORK}/window.json "{\"width\": 640, \"height\": 480, \"x\": -4000, \"y\": 9000}")
run_game("window: 640x480 \\(as the last run left it\\)")
file(WRITE ${WORK}/window.json "not json")
run_game("window.json: not a JSON object; the window opens with its default size.*window: 1024x720\n")
