# engine_localization: the language tables of the widget toolkit (included from this folder's
# CMakeLists.txt; labels link it through engine_widgets).
contrail_library(engine_localization
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Localization.cpp
  DEPS engine_core engine_scene SDL2::SDL2)
