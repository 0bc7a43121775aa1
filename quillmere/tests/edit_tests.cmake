# Find and replace, arrange, the clipboard forms and the item details values
# (view/ logic that needs no window).
suite_add_test(NAME quillmere_edit_tests KIND core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/edit_find_replace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_arrange_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_clip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_item_details_test.cpp
  LIBS quillmere_core)

# The same commands through the outline view and its dialogs.
suite_add_test(NAME quillmere_edit_view_tests KIND xvfb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view_test_support.cpp
    outline_view_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_view_test.cpp
  LIBS quillmere_gui Qt6::Test)

# Two running copies of the program and another program share the clipboard.
suite_add_test(NAME quillmere_clipboard_process_tests KIND xvfb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view_test_support.cpp
    program_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_clipboard_process_test.cpp
  LIBS quillmere_gui Qt6::Test)
if(TARGET quillmere)
  add_dependencies(quillmere_clipboard_process_tests quillmere)
endif()

suite_add_fuzz_test(NAME quillmere_fuzz_clip_block
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_clip_block.cpp
  LIBS quillmere_core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fixtures/clip
  RUNS 100000)
