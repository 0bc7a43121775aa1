suite_add_test(NAME stockharbour_storage_tests
  SOURCES storage_settings_test.cpp storage_stream_test.cpp storage_data_file_test.cpp storage_startup_test.cpp
  LIBS stockharbour_core)

# Runs the built tool as a user would.
suite_add_test(NAME stockharbour_shdtool_tests
  SOURCES storage_shdtool_test.cpp
  LIBS stockharbour_core)
add_dependencies(stockharbour_shdtool_tests shdtool)

suite_add_fuzz_test(NAME stockharbour_fuzz_data_file
  SOURCES storage_fuzz_data_file.cpp
  LIBS stockharbour_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/storage_fuzz_seeds
  RUNS 100000)
