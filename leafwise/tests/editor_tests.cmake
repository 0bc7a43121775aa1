# Tests of leafwise/editor: calendar, properties, default font; the note
# editor and links in the main window.
suite_add_test(NAME leafwise_editor_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor/editor_core_test.cpp
  LIBS leafwise_core)

if(TARGET leafwise_gui)
  suite_add_test(NAME leafwise_editor_window_tests KIND xvfb TIMEOUT 900
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor/editor_window_test.cpp
    LIBS leafwise_gui Qt6::Test)
endif()

# Through the installed word processor; slow, so a binary of its own.
suite_add_test(NAME leafwise_libreoffice_tests KIND offscreen TIMEOUT 1500
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor/libreoffice_round_trip_test.cpp
  LIBS leafwise_core)
