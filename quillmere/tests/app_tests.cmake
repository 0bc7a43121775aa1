# The program (app/, view/): documents, settings, association, the outline
# view's commands driven through real widgets, and the program as a whole.
suite_add_test(NAME quillmere_app_tests KIND core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/app_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_association_test.cpp
  LIBS quillmere_core)

suite_add_test(NAME quillmere_view_tests KIND xvfb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_mouse_test.cpp
  LIBS quillmere_gui Qt6::Test)

suite_add_test(NAME quillmere_program_tests KIND xvfb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_end_to_end_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_handheld_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handheld_test_tree.cpp
  LIBS quillmere_gui handheld_sync_tree_fixture Qt6::Test)
if(TARGET quillmere)
  add_dependencies(quillmere_program_tests quillmere pdbtool handheld-setup instaide)
endif()
