# Tests of leafwise/store: records, formats, keys, settings, RTF.

add_executable(leafwise_put_stream store/put_stream.cpp)
target_link_libraries(leafwise_put_stream PRIVATE leafwise_core)
add_executable(leafwise_open_probe store/open_probe.cpp)
target_link_libraries(leafwise_open_probe PRIVATE leafwise_core)

suite_add_test(NAME leafwise_store_tests
  SOURCES store/note_store_test.cpp store/record_formats_test.cpp
          store/branch_file_test.cpp store/date_key_test.cpp
          store/settings_test.cpp store/durability_test.cpp
          store/rtf_plain_text_test.cpp store/file_set_test.cpp
  LIBS leafwise_core SQLite::SQLite3)
add_dependencies(leafwise_store_tests leafwise_put_stream leafwise_open_probe)

suite_add_test(NAME leafwise_rtf_tests KIND offscreen
  SOURCES store/rtf_document_test.cpp
  LIBS leafwise_core)

set(fuzz_seed_dir ${CMAKE_CURRENT_SOURCE_DIR}/store/fuzz_seeds)
suite_add_fuzz_test(NAME leafwise_tree_blob_fuzz SOURCES store/tree_blob_fuzz.cpp
  LIBS leafwise_core SEEDS ${fuzz_seed_dir}/tree_blob RUNS 50000)
suite_add_fuzz_test(NAME leafwise_branch_file_fuzz SOURCES store/branch_file_fuzz.cpp
  LIBS leafwise_core SEEDS ${fuzz_seed_dir}/branch_file RUNS 50000)
suite_add_fuzz_test(NAME leafwise_rtf_fuzz SOURCES store/rtf_fuzz.cpp
  LIBS leafwise_core SEEDS ${fuzz_seed_dir}/rtf RUNS 10000)
