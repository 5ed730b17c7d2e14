# Generated content that is committed must match what its generator makes.
add_test(NAME tools.cutscenes_up_to_date
  COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:cutscenegen>
    -DOUT=${CMAKE_CURRENT_BINARY_DIR}/generated-cutscenes -DSCENES=${PROJECT_SOURCE_DIR}/assets/scenes
    -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/cutscenes_up_to_date.cmake)
