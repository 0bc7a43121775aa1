# The pop-up list's rules (core), its windows and the image editor under X,
# and the hot key end to end with the built program.
suite_add_test(NAME clipsheaf_quicklist_core_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quicklist_rules_test.cpp
  LIBS clipsheaf_core)

if(TARGET clipsheaf_gui)
  suite_add_test(NAME clipsheaf_quicklist_window_tests KIND xvfb
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/quicklist_window_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/bmp_view_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/window_fixture.cpp
    LIBS clipsheaf_gui Qt6::Test X11)
endif()
