# Handheld user detection and install (handheld/), run against sync trees
# made by handheld-setup.
suite_add_test(NAME quillmere_handheld_tests KIND core
  SOURCES
    handheld_detection_test.cpp
    handheld_install_offer_test.cpp
    handheld_test_tree.cpp
  LIBS quillmere_core handheld_sync_tree_fixture)
add_dependencies(quillmere_handheld_tests handheld-setup instaide)

suite_add_test(NAME quillmere_handheld_dialog_tests KIND offscreen
  SOURCES
    handheld_dialogs_test.cpp
    handheld_test_tree.cpp
  LIBS quillmere_gui handheld_sync_tree_fixture)
add_dependencies(quillmere_handheld_dialog_tests handheld-setup instaide)
