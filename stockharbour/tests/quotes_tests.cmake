suite_add_test(NAME stockharbour_quotes_tests
  SOURCES quotes_parser_test.cpp quotes_schedule_test.cpp quotes_log_test.cpp
  LIBS stockharbour_core)
