# Tests of leafwise/services.
set(services_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/services)

suite_add_test(NAME leafwise_services_tests
  SOURCES ${services_test_dir}/mail_store_test.cpp
  LIBS leafwise_core)

# Spelling reads text documents, which need fonts: an offscreen application.
suite_add_test(NAME leafwise_spelling_tests KIND offscreen
  SOURCES ${services_test_dir}/spelling_test.cpp
  LIBS leafwise_core)
target_compile_definitions(leafwise_spelling_tests PRIVATE
  LEAFWISE_TEST_DICTIONARY="${services_test_dir}/dictionary/hunspell")

if(TARGET leafwise_gui)
  suite_add_test(NAME leafwise_services_window_tests KIND xvfb
    SOURCES ${services_test_dir}/services_window_test.cpp
    LIBS leafwise_gui Qt6::Test)
  target_compile_definitions(leafwise_services_window_tests PRIVATE
    LEAFWISE_TEST_DICTIONARY="${services_test_dir}/dictionary/hunspell")
endif()
