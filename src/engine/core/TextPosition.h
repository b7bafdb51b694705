#pragma once
// Where in a text a parser stopped, for messages a person reads.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "line L, column C" (both from 1) of the 1-based byte offset a JSON parse error reports.
std::string TextPosition(std::string_view text, std::size_t byte);

}  // namespace engine
