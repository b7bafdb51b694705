#pragma once
// A broken or missing asset: the message names the file and the place inside it.

#include <stdexcept>
#include <string>

#include "engine/core/TextFormat.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    // file: the asset file (or resource path); where: a JSON pointer or entry name inside it, or empty.
    // Both come from outside (the assets folder a flag names, the keys in its files): their control
    // bytes are escaped.
    AssetError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(PrintableText(file, kLongestText) + (where.empty() ? "" : ": " + PrintableText(where, kLongestText)) +
                             ": " + what) {}

private:
    static constexpr std::size_t kLongestText = 4096;  // a path or a JSON pointer is never cut
};

}  // namespace engine
