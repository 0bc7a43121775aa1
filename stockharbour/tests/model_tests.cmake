suite_add_test(NAME stockharbour_model_tests
  SOURCES model_stock_item_test.cpp model_cell_text_test.cpp model_collection_test.cpp model_totals_test.cpp model_stored_text_test.cpp
  LIBS stockharbour_core)
