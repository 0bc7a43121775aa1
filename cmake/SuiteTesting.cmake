# suite_add_test(NAME name SOURCES ... LIBS ... [KIND core|offscreen|xvfb] [TIMEOUT s])
#
# One CTest entry per test binary. Every test gets its own HOME and XDG folders
# (made by the shared test main) so it never touches the user's settings.
#   core      - QCoreApplication, no display
#   offscreen - QApplication on Qt's offscreen platform
#   xvfb      - QApplication on the real X server named by DISPLAY (test.sh starts Xvfb)
function(suite_add_test)
  cmake_parse_arguments(T "" "NAME;KIND;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_KIND)
    set(T_KIND core)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_KIND STREQUAL "core")
    target_link_libraries(${T_NAME} PRIVATE suite_test_main_core)
  elseif(T_KIND STREQUAL "xvfb")
    target_link_libraries(${T_NAME} PRIVATE suite_test_main_x11)
  else()
    target_link_libraries(${T_NAME} PRIVATE suite_test_main_gui)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "SUITE_TEST_KIND=${T_KIND}" "SUITE_BUILD_DIR=${CMAKE_BINARY_DIR}"
          "SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_KIND STREQUAL "xvfb")
    set_tests_properties(${T_NAME} PROPERTIES LABELS "gui;xvfb" RESOURCE_LOCK xdisplay)
  elseif(T_KIND STREQUAL "offscreen")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    set_tests_properties(${T_NAME} PROPERTIES LABELS "gui;offscreen")
  else()
    set_tests_properties(${T_NAME} PROPERTIES LABELS "core")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
endfunction()

# suite_add_benchmark(NAME name SOURCES ... LIBS ... [APP core|widgets])
# APP: the benchmarks run under a Qt application made by the shared main
# (bench/common/qt_bench_main.cpp); without it the sources bring their own.
function(suite_add_benchmark)
  cmake_parse_arguments(B "" "NAME;APP" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(B_APP)
    target_sources(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/bench/common/qt_bench_main.cpp)
    if(B_APP STREQUAL "widgets")
      target_compile_definitions(${B_NAME} PRIVATE SUITE_BENCH_WIDGETS)
      target_link_libraries(${B_NAME} PRIVATE Qt6::Widgets)
    else()
      target_link_libraries(${B_NAME} PRIVATE Qt6::Core)
    endif()
  endif()
endfunction()

# suite_gui_library(name core): the widget library of a program, made once
# by whichever folder first has widget code; later calls do nothing.
function(suite_gui_library name core)
  if(NOT TARGET ${name})
    add_library(${name} STATIC)
    target_link_libraries(${name} PUBLIC ${core} Qt6::Widgets)
  endif()
endfunction()

# SUITE_LIBFUZZER (clang only, set by scripts/fuzz.sh in a build folder of
# its own): everything is built with libFuzzer's coverage and the address and
# undefined-behaviour sanitizers, and each fuzz target links libFuzzer in place
# of the shared driver. The targets and their seeds are listed in
# fuzz-targets.txt in the build folder, one "name|seed;seed" line each.
option(SUITE_LIBFUZZER "Link the fuzz targets with libFuzzer (clang)" OFF)
if(SUITE_LIBFUZZER)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
endif()

# suite_add_fuzz_test(NAME name SOURCES ... LIBS ... SEEDS file-or-folder... [RUNS n])
# The sources define LLVMFuzzerTestOneInput; the shared driver feeds it the
# seeds and a fixed number of reproducible mutations of them.
function(suite_add_fuzz_test)
  cmake_parse_arguments(F "" "NAME;RUNS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 3000)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  if(SUITE_LIBFUZZER)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${F_NAME}|${F_SEEDS}\n")
    return()
  endif()
  target_link_libraries(${F_NAME} PRIVATE suite_fuzz_driver ${F_LIBS})
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} --runs ${F_RUNS} ${F_SEEDS})
  set_tests_properties(${F_NAME} PROPERTIES LABELS "fuzz" TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
