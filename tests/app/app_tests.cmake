# The executable's command line and exit statuses.
# pursuit_expect(NAME STATUS REGEX ARG...): {WORK} in an argument is a fresh data directory.
function(pursuit_expect name status match)
  list(JOIN ARGN "|" args)
  add_test(NAME app.${name}
    COMMAND ${CMAKE_COMMAND} -DPURSUIT=$<TARGET_FILE:pursuit> "-DARGS=${args}" -DSTATUS=${status}
      "-DMATCH=${match}" -DWORK=${CMAKE_CURRENT_BINARY_DIR}/app-data/${name}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_expect.cmake)
  set_tests_properties(app.${name} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen")
endfunction()

set(data ${CMAKE_CURRENT_SOURCE_DIR}/app/data)
pursuit_expect(help 0 "Usage: pursuit.*--memory-mb N" --help)
pursuit_expect(unknown_option 2 "pursuit: unknown option '--bogus'.*Usage: pursuit" --headless --bogus)
pursuit_expect(stray_argument 2 "unexpected argument 'menu'.*Usage: pursuit" menu)
pursuit_expect(missing_value 2 "--script needs a value \\(FILE\\).*Usage: pursuit" --headless --script)
pursuit_expect(bad_number 2 "--memory-mb: \"-5\" is not a whole number.*Usage: pursuit" --memory-mb -5)
pursuit_expect(bad_platform 2 "--platform: \"windows\" is not android, iphone or desktop" --platform=windows)
pursuit_expect(bad_screen 2 "--screen: \"1280\" is not a size WxH" --screen 1280)
pursuit_expect(bad_frame_time 2 "--frame-dt: \"0\" is not a number of seconds" --frame-dt 0)
pursuit_expect(bad_fps_cap 2 "--fps-cap: \"-1\" is not a whole number of frames" --fps-cap -1)
pursuit_expect(switch_with_value 2 "--headless takes no value" --headless=yes)
pursuit_expect(failed_expectation 1 "failing.scn:4: expected 2, got 1 \\(build index of the active scene\\)"
  --headless --data-dir {WORK} --script ${data}/failing.scn)
pursuit_expect(malformed_script 1 "malformed.scn:3: error: unknown command \"jump\".*malformed.scn:4: error: \"wait\" takes 1 value"
  --headless --data-dir {WORK} --script ${data}/malformed.scn)
pursuit_expect(missing_script 1 "nowhere.scn: error: cannot read the scenario"
  --headless --data-dir {WORK} --script ${data}/nowhere.scn)
pursuit_expect(headless_run 0 "platform android, .*seed 24301," --headless --data-dir {WORK} --quit-after 0.1)
# The window opens on SDL's offscreen driver, and on an X server when Xvfb is here.
pursuit_expect(window 0 "video: window, OpenGL [0-9.]+ \\(Core Profile\\)" --data-dir {WORK} --quit-after 0.1)
pursuit_expect(window_gles 0 "video: window, OpenGL ES 3" --gles --data-dir {WORK} --quit-after 0.1)
# A window run plays on the wall clock and says so at its end; the cap is taken.
pursuit_expect(window_clock 0 "time: [1-9][0-9]* frames, [0-9]+\\.[0-9][0-9] s of game time in [0-9]+\\.[0-9][0-9] s"
  --data-dir {WORK} --fps-cap 30 --quit-after 0.3)
# The desktop GL driver behind a window is unloaded before the leak checker can
# name what it keeps, so window runs are not leak-checked.
set_tests_properties(app.window app.window_gles app.window_clock PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")
# With no display at all the game runs on, without a window.
pursuit_expect(no_display 0 "video: no display.*running without a window" --data-dir {WORK} --quit-after 0.1)
set_tests_properties(app.no_display PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=;DISPLAY=;WAYLAND_DISPLAY=")
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME app.window_x11
    COMMAND ${CMAKE_COMMAND} "-DPURSUIT=${XVFB_RUN}"
      "-DARGS=-a|-s|-screen 0 1280x720x24 -nolisten tcp|$<TARGET_FILE:pursuit>|--data-dir|{WORK}|--quit-after|0.2"
      -DSTATUS=0 "-DMATCH=video: window, OpenGL" -DWORK=${CMAKE_CURRENT_BINARY_DIR}/app-data/window_x11
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_expect.cmake)
  set_tests_properties(app.window_x11 PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=;ASAN_OPTIONS=detect_leaks=0")
endif()

pursuit_expect(notifications_none 0 "No notifications are scheduled" --notifications --data-dir {WORK})
add_test(NAME app.notifications_listed
  COMMAND ${CMAKE_COMMAND} -DPURSUIT=$<TARGET_FILE:pursuit> -DSCRIPT=${data}/quit_yes.scn
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/app-data/notifications_listed
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/notifications_listed.cmake)
set_tests_properties(app.notifications_listed PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen")

pursuit_expect(check_levels_bad_mode 2 "--check-levels: \"racing\" is not chase, drift, freeride or destruction"
  --headless --check-levels racing)
# Free ride on the four road tracks: the autopilot cruises each one.
pursuit_expect(check_levels_free_ride 0 "freeride 1 won 0 0.0 0.*freeride 4 won 0 0.0 0.*4 of 4 won"
  --headless --check-levels freeride)
pursuit_expect(check_levels_mode_then_option 0 "freeride 4 won .*4 of 4 won"
  --headless --check-levels freeride --seed 3)
pursuit_expect(soak_bad_minutes 2 "--soak-minutes: \"0\" is not a number of minutes above 0" --headless --soak --soak-minutes 0)
# Half a minute of the soak on the game's own scenes (one level, as long as it takes): it passes.
pursuit_expect(soak_short 0 "soak drift [0-9:]+ drift 1 (won|lost) .*soak drift: flat"
  --headless --soak drift --soak-minutes 0.5)
# One level of the career on a fresh save: the first daily reward, then chase 1.
pursuit_expect(career_one_level 0 "career: claimed the daily reward, 100.*career: chase 1 won"
  --headless --career 1)
pursuit_expect(career_bad_levels 2 "--career: \"0\" is not a number of levels 1 or more" --headless --career 0)
pursuit_expect(autoplay_headless 0 "platform android" --headless --autoplay --data-dir {WORK} --quit-after 0.1)
pursuit_expect(bad_scene_number 2 "--scene: \"-1\" is not a whole number 0 or more" --headless --scene -1)
pursuit_expect(scene_not_in_build_list 1 "--scene 42: the build list has no such scene \\(it has [0-9]+\\)"
  --headless --data-dir {WORK} --scene 42 --quit-after 0.1)
pursuit_expect(scene_from_command_line 0 "platform android" --headless --data-dir {WORK} --scene 7 --quit-after 1)

add_test(NAME app.first_run_graphics
  COMMAND ${CMAKE_COMMAND} -DPURSUIT=$<TARGET_FILE:pursuit> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/app-data/first_run_graphics
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/first_run_graphics.cmake)
set_tests_properties(app.first_run_graphics PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")

add_test(NAME app.window_remembered
  COMMAND ${CMAKE_COMMAND} -DPURSUIT=$<TARGET_FILE:pursuit> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/app-data/window_remembered
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/window_remembered.cmake)
set_tests_properties(app.window_remembered PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")

# The state hash of a level repeats in one process and in two.
add_test(NAME app.trace_hash_repeats
  COMMAND ${CMAKE_COMMAND} -DPURSUIT=$<TARGET_FILE:pursuit> -DSECONDS=6
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/trace_hash.cmake)
set_tests_properties(app.trace_hash_repeats PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen")
pursuit_expect(trace_hash_bad 2 "--trace-hash: \"0\" is not a number of seconds above 0" --trace-hash 0)
