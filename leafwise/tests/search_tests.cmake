# Tests of leafwise/search.
set(search_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/search)

suite_add_test(NAME leafwise_search_tests
  SOURCES ${search_test_dir}/note_search_test.cpp ${search_test_dir}/folded_text_finder_test.cpp
  LIBS leafwise_core)

if(TARGET leafwise_gui)
  suite_add_test(NAME leafwise_search_window_tests KIND xvfb
    SOURCES ${search_test_dir}/search_window_test.cpp
    LIBS leafwise_gui Qt6::Test)
endif()
