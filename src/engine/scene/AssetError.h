#pragma once
// A broken or missing asset: the message names the file and the place inside it.

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    // file: the asset file (or resource path); where: a JSON pointer or entry name inside it, or empty.
    AssetError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + what) {}
};

}  // namespace engine
