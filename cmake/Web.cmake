# The browser build's own pieces (included by the top CMakeLists.txt when CONTRAIL_WEB is on).
# scripts/web configures it with emcmake, the web libraries' prefix on CMAKE_FIND_ROOT_PATH and
# CONTRAIL_WEB_HEADERS naming a folder that holds only the header-only libraries the game uses
# (nlohmann/json and CLI11), so no other system header reaches the WebAssembly compiler.

set(CONTRAIL_WEB_HEADERS "" CACHE PATH "Folder holding nlohmann/ and CLI/ (the header-only libraries)")
if(NOT EXISTS "${CONTRAIL_WEB_HEADERS}/nlohmann/json.hpp" OR NOT EXISTS "${CONTRAIL_WEB_HEADERS}/CLI/CLI.hpp")
  message(FATAL_ERROR "CONTRAIL_WEB_HEADERS must name a folder with nlohmann/json.hpp and CLI/CLI.hpp (scripts/web makes one)")
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CONTRAIL_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CONTRAIL_WEB_HEADERS})

# The web libraries are static, and their packages name them "<name>-static": the game's folders link
# them by their plain names.
find_package(SDL2 REQUIRED CONFIG GLOBAL)
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} REQUIRED CONFIG GLOBAL)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# One thread: no pthreads, so the page runs from any static host (no SharedArrayBuffer, no special
# headers). The browser's libc++ names coroutines std::experimental (engine/core/Coroutine.h).
# The game catches its errors (a broken asset, a refused file), so exceptions are caught in the
# browser too (Emscripten leaves them uncaught by default).
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# The fonts the page ships (the folder scripts/web fills with the subset fonts), preloaded at /fonts.
set(CONTRAIL_WEB_FONTS "" CACHE PATH "Folder of the subset font files the page ships")

# contrail_web_page(target): links `target` as the page's program: build-web/index.html with
# index.js, index.wasm and index.data (the assets at /assets and the fonts at /fonts) beside it.
function(contrail_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(shell ${PROJECT_SOURCE_DIR}/tools/web/shell.html)
  set(pre ${PROJECT_SOURCE_DIR}/tools/web/pre.js)
  set(library ${PROJECT_SOURCE_DIR}/tools/web/library.js)
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=64MB"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s MINIFY_HTML=0"
    "SHELL:-s FORCE_FILESYSTEM=1"
    -lidbfs.js
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${pre}"
    "SHELL:--js-library ${library}"
    "SHELL:--preload-file ${CONTRAIL_ASSETS}@/assets"
    "SHELL:--preload-file ${CONTRAIL_WEB_FONTS}@/fonts"
    "SHELL:--exclude-file *.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${pre} ${library})
  # The page's icon is the game's.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CONTRAIL_ASSETS}/Icon/${CONTRAIL_APP_ID}.svg ${CMAKE_BINARY_DIR}/favicon.svg)
endfunction()
