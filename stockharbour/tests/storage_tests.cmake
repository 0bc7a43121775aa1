suite_add_test(NAME stockharbour_storage_tests
  SOURCES storage_settings_test.cpp storage_stream_test.cpp storage_data_file_test.cpp storage_startup_test.cpp
  LIBS stockharbour_core)
