# Find and replace, arrange, the clipboard forms and the item details values
# (view/ logic that needs no window).
suite_add_test(NAME quillmere_edit_tests KIND core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/edit_find_replace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_arrange_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_clip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_item_details_test.cpp
  LIBS quillmere_core)
