# The language tables' tests (included from this folder's CMakeLists.txt).
contrail_test(engine_localization_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalizationTest.cpp DEPS engine_localization)
