# Tests of the data model, the data file and the settings.
add_library(clipsheaf_test_support STATIC test_support.cpp)
target_link_libraries(clipsheaf_test_support PUBLIC clipsheaf_core)

# Saves a group list and can end itself with SIGKILL at a chosen moment of the save.
add_executable(clipsheaf_save_probe save_probe.cpp)
target_link_libraries(clipsheaf_save_probe PRIVATE clipsheaf_test_support)

suite_add_test(NAME clipsheaf_model_tests
  SOURCES item_rec_test.cpp
          paste_list_test.cpp
          data_file_format_test.cpp
          bitmap_files_test.cpp
          load_recovery_test.cpp
          old_format_test.cpp
          interrupted_save_test.cpp
          settings_test.cpp
          item_model_test.cpp
          data_file_faults_test.cpp
  LIBS clipsheaf_test_support)
add_dependencies(clipsheaf_model_tests clipsheaf_save_probe)

suite_add_fuzz_test(NAME clipsheaf_reader_fuzz
  SOURCES reader_fuzz.cpp
  LIBS clipsheaf_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fixtures/reader_seeds
  RUNS 20000)
