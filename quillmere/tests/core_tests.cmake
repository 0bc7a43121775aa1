# Outline model and database format (model/, pdb/).
suite_add_test(NAME quillmere_model_tests KIND core
  SOURCES
    model_handheld_date_test.cpp
    model_tree_item_test.cpp
    model_numbering_test.cpp
    model_outline_test.cpp
  LIBS quillmere_core)

suite_add_test(NAME quillmere_pdb_tests KIND core
  SOURCES
    pdb_reader_test.cpp
    pdb_writer_test.cpp
    pdb_undo_snapshots_test.cpp
    pdb_category_database_test.cpp
  LIBS quillmere_core)

suite_add_fuzz_test(NAME quillmere_fuzz_pdb_reader
  SOURCES fuzz_pdb_reader.cpp
  LIBS quillmere_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fixtures/pdb
  RUNS 100000)

suite_add_test(NAME quillmere_pdbtool_tests KIND core
  SOURCES pdb_tool_test.cpp
  LIBS quillmere_core)
if(TARGET pdbtool)
  add_dependencies(quillmere_pdbtool_tests pdbtool)
endif()

# Text import and the three exports (interchange/).
suite_add_test(NAME quillmere_interchange_tests KIND core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/interchange_export_test.cpp
  LIBS quillmere_core)

suite_add_fuzz_test(NAME quillmere_fuzz_text_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_text_import.cpp
  LIBS quillmere_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fixtures/interchange
  RUNS 20000)
