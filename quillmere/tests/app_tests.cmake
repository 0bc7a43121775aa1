# The program (app/, view/): documents, settings, association, the outline
# view's commands driven through real widgets, and the program as a whole.
suite_add_test(NAME quillmere_app_tests KIND core
  SOURCES
    app_document_test.cpp
    app_association_test.cpp
  LIBS quillmere_core)

suite_add_test(NAME quillmere_view_tests KIND xvfb
  SOURCES
    view_test_support.cpp
    outline_view_fixture.cpp
    view_editing_test.cpp
    view_mouse_test.cpp
  LIBS quillmere_gui Qt6::Test)

suite_add_test(NAME quillmere_program_tests KIND xvfb
  SOURCES
    view_test_support.cpp
    program_test_support.cpp
    app_main_window_test.cpp
    app_end_to_end_test.cpp
    app_handheld_commands_test.cpp
    handheld_test_tree.cpp
  LIBS quillmere_gui handheld_sync_tree_fixture Qt6::Test)
if(TARGET quillmere)
  add_dependencies(quillmere_program_tests quillmere pdbtool handheld-setup instaide)
endif()

# Import, export and printing through their dialogs and a real printer.
suite_add_test(NAME quillmere_interchange_window_tests KIND xvfb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interchange_window_test.cpp
  LIBS quillmere_gui Qt6::Test)
