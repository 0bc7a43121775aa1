suite_add_test(NAME stockharbour_quotes_tests
  SOURCES quotes_parser_test.cpp quotes_schedule_test.cpp quotes_log_test.cpp
  LIBS stockharbour_core)

suite_add_test(NAME stockharbour_quotes_http_tests
  SOURCES quotes_http_test.cpp quotes_updater_test.cpp
  LIBS stockharbour_core)
add_dependencies(stockharbour_quotes_http_tests quote-server)

if(TARGET stockharbour_gui)
  suite_add_test(NAME stockharbour_quotes_ui_tests KIND xvfb
    SOURCES ui_quotes_windows_test.cpp
    LIBS stockharbour_gui)
  add_dependencies(stockharbour_quotes_ui_tests quote-server)
endif()

suite_add_fuzz_test(NAME stockharbour_quotes_fuzz_apply
  SOURCES quotes_fuzz_apply_test.cpp
  LIBS stockharbour_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/quotes_fuzz_seeds)
