# Tests of leafwise/tree and the main window.

suite_add_test(NAME leafwise_tree_tests
  SOURCES tree/section_tree_test.cpp
  LIBS leafwise_core)

if(TARGET leafwise_gui)
  suite_add_test(NAME leafwise_window_tests KIND xvfb
    SOURCES tree/window_test.cpp
    LIBS leafwise_gui Qt6::Test)

  # Starts the built program with a fresh home and drives it by keyboard.
  suite_add_test(NAME leafwise_program_tests KIND xvfb
    SOURCES tree/program_test.cpp
    LIBS leafwise_core Qt6::Test)
  add_dependencies(leafwise_program_tests leafwise)
endif()

add_executable(leafwise_paste_probe tree/paste_probe.cpp)
target_link_libraries(leafwise_paste_probe PRIVATE leafwise_core)
suite_add_test(NAME leafwise_paste_kill_tests
  SOURCES tree/paste_kill_test.cpp
  LIBS leafwise_core)
add_dependencies(leafwise_paste_kill_tests leafwise_paste_probe)
