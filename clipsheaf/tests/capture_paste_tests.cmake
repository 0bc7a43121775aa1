# Clipboard capture and the paste run, over a recording desktop.
suite_add_test(NAME clipsheaf_capture_paste_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/paste_run_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/clipboard_capture_test.cpp
  LIBS clipsheaf_core)

if(TARGET clipsheaf_gui)
  suite_add_test(NAME clipsheaf_capture_paste_window_tests KIND xvfb
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture_paste_window_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/window_fixture.cpp
    LIBS clipsheaf_gui Qt6::Test)
endif()
