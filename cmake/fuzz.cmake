# Fuzz targets. pursuit_fuzz_target(NAME SOURCE CORPUS_DIR) builds, from a
# source that defines LLVMFuzzerTestOneInput:
#   - NAME_smoke, which runs the seed corpus and a fixed number of mutations of
#     it, registered as the CTest fuzz.NAME (every build, every compiler);
#   - with -DPURSUIT_FUZZ=ON under clang, NAME_fuzz: the libFuzzer binary. Configure
#     the whole tree instrumented so that coverage reaches the code under test:
#       CC=clang CXX=clang++ cmake -B build/fuzz -G Ninja -DPURSUIT_FUZZ=ON \
#         -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DPURSUIT_BUILD_BENCH=OFF
#     then run `build/fuzz/tests/NAME_fuzz CORPUS_DIR`.

option(PURSUIT_FUZZ "Build the libFuzzer targets (clang only)" OFF)

function(pursuit_fuzz_target name source corpus)
  add_executable(${name}_smoke ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/smoke_main.cpp)
  pursuit_link(${name}_smoke)
  add_test(NAME fuzz.${name} COMMAND ${name}_smoke ${corpus} 20000)
  if(PURSUIT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "PURSUIT_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
    endif()
    add_executable(${name}_fuzz ${source})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    pursuit_link(${name}_fuzz)
  endif()
endfunction()
