# Tests of leafwise/links: link values, the link blob, argument splitting,
# the mail store; the editor and links in the main window.
suite_add_test(NAME leafwise_links_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/links/link_value_test.cpp
  LIBS leafwise_core)
