suite_add_test(NAME stockharbour_dialogs_core_tests
  SOURCES dialogs_core_test.cpp
  LIBS stockharbour_core)

if(TARGET stockharbour_gui)
  suite_add_test(NAME stockharbour_dialogs_ui_tests KIND xvfb
    SOURCES ui_dialogs_test.cpp
    LIBS stockharbour_gui)
endif()

# Not a test: draws every dialog to PNG files for review.
if(TARGET stockharbour_gui)
  add_executable(stockharbour_dialogs_screens dialogs_screens.cpp)
  target_link_libraries(stockharbour_dialogs_screens PRIVATE stockharbour_gui Qt6::Test)
endif()
if(TARGET stockharbour_dialogs_ui_tests)
  add_dependencies(stockharbour_dialogs_ui_tests quote-server)
endif()
