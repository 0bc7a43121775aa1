if(TARGET stockharbour_gui)
  suite_add_test(NAME stockharbour_main_window_tests KIND xvfb
    SOURCES ui_main_window_test.cpp
    LIBS stockharbour_gui)
  add_dependencies(stockharbour_main_window_tests quote-server)
endif()

if(TARGET stockharbour)
  suite_add_test(NAME stockharbour_program_tests KIND xvfb
    SOURCES ui_main_process_test.cpp
    LIBS stockharbour_core)
  add_dependencies(stockharbour_program_tests stockharbour quote-server)
endif()
