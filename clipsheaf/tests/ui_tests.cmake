# Tests of the program: its window rules, the window itself under X, and the
# built program run end to end.
suite_add_test(NAME clipsheaf_ui_core_tests
  SOURCES ui_rules_test.cpp
  LIBS clipsheaf_core)

if(TARGET clipsheaf_gui)
  suite_add_test(NAME clipsheaf_window_tests KIND xvfb
    SOURCES window_test.cpp
            editors_test.cpp
            update_check_test.cpp
            screens_test.cpp
            window_fixture.cpp
    LIBS clipsheaf_gui Qt6::Test)
endif()

if(TARGET clipsheaf)
  suite_add_test(NAME clipsheaf_program_tests KIND xvfb
    SOURCES program_test.cpp
    LIBS clipsheaf_core Qt6::Test)
  add_dependencies(clipsheaf_program_tests clipsheaf)
endif()
