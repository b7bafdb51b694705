#pragma once
// A broken or missing asset: the message names the file and the place inside it.

#include <stdexcept>
#include <string>

#include "engine/core/TextFormat.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    // file: the asset file (or resource path); where: a JSON pointer or entry name inside it, or empty.
    // The file's path comes from outside (the assets folder a flag names) and is printed with its
    // control bytes escaped; `where` and `what` are escaped by whoever puts outside text in them.
    AssetError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(PrintableText(file, kLongestPath) + (where.empty() ? "" : ": " + where) + ": " + what) {}

private:
    static constexpr std::size_t kLongestPath = 4096;  // a path is never cut
};

}  // namespace engine
