# The first run's graphics level: a window drawn by a software rasteriser (SDL's
# offscreen driver draws through llvmpipe) stores Low whatever the memory; a
# headless run has no renderer to judge and keeps the rule by memory.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run_game expected unexpected)
  execute_process(COMMAND ${PURSUIT} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "${expected}" OR "${out}${err}" MATCHES "${unexpected}")
    message(FATAL_ERROR "pursuit ${ARGN}: status ${rc}, expected output matching '${expected}' "
      "and not '${unexpected}':\n${out}${err}")
  endif()
endfunction()
function(expect_stored dir level)
  file(WRITE ${WORK}/expect.scn "pref expect GraphicSet ${level}\npref expect GraphicDB 1\n")
  run_game("passed" "^$" --headless --data-dir ${dir} --script ${WORK}/expect.scn)
endfunction()

run_game("graphics: software renderer \\(llvmpipe[^\n]*\\), default quality Low\n" "^$"
  --data-dir ${WORK}/window --scene 1 --memory-mb 24576 --quit-after 0.3)
expect_stored(${WORK}/window 0)
run_game("memory 4096 MB" "software renderer" --headless --data-dir ${WORK}/headless --scene 1 --memory-mb 4096
  --quit-after 0.3)
expect_stored(${WORK}/headless 3)
