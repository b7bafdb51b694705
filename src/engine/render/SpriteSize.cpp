#include "engine/render/SpriteSize.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/scene/Resources.h"

namespace engine {

namespace {
// A number attribute of the <svg> element ("44", "44px"), or -1.
float Attribute(const std::string& tag, const char* name) {
    std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch m;
    return std::regex_search(tag, m, pattern) ? std::strtof(m[1].str().c_str(), nullptr) : -1.0f;
}

Vector2 SvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = head.find("<svg");
    if (start == std::string::npos) return {};
    std::string tag = head.substr(start, head.find('>', start) - start);
    float w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w > 0 && h > 0) return {w, h};
    std::smatch m;
    std::regex box(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    if (std::regex_search(tag, m, box)) return {std::strtof(m[1].str().c_str(), nullptr), std::strtof(m[2].str().c_str(), nullptr)};
    return {};
}

Vector2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (in.gcount() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {};
    auto be = [&](int i) { return static_cast<float>((b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]); };
    return {be(16), be(20)};
}
}  // namespace

Vector2 SpriteNaturalSize(std::string_view name) {
    static std::map<std::string, Vector2, std::less<>> cache;
    static std::filesystem::path root;
    if (root != Resources::Root()) {
        cache.clear();
        root = Resources::Root();
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::filesystem::path file = Resources::Locate("Sprites/" + std::string(name), {".svg", ".png"});
    Vector2 size = file.empty() ? Vector2{} : file.extension() == ".svg" ? SvgSize(file) : PngSize(file);
    cache.emplace(std::string(name), size);
    return size;
}

}  // namespace engine
