#pragma once
// Where the text's font files are: the Hangul font first, then the Latin one, each the first of the
// chain with a glyph the one before lacks. On the desktop fontconfig finds them (FontconfigFiles.cpp);
// the browser build ships its own, cut down to the glyphs the game's texts use (ShippedFontFiles.cpp).

#include <string>
#include <vector>

namespace engine {

// The font chain, looked up once per run; empty when no font is found.
const std::vector<std::string>& FontFiles();

// What to say when FontFiles() is empty.
std::string NoFontFilesMessage();

}  // namespace engine
