/*
 * Finds a sprite's size from the first bytes of its file, without decoding the image.
 * SpriteNaturalSize locates the file, picks the SVG or PNG reader by extension and caches the
 * answer by name. The SVG path cuts out the opening tag and tries its width and height, then its
 * viewBox, using small text helpers that signal failure through false, -1 or an empty result.
 */
#include "engine/render/SpriteSize.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Resources.h"

namespace engine {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a number ("44", "-3.5") at `at` after any spaces; false when there is none.
bool Number(std::string_view text, std::size_t& at, float& value) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    std::size_t begin = at;
    while (at < text.size() && (text[at] == '-' || text[at] == '.' || (text[at] >= '0' && text[at] <= '9'))) ++at;
    if (at == begin) return false;
    // strtof needs a terminated string, which a view does not promise, so the digits are copied; a
    // run longer than 31 characters is cut.
    char digits[32] = {};
    std::size_t n = std::min(at - begin, sizeof digits - 1);
    std::copy_n(text.data() + begin, n, digits);
    value = std::strtof(digits, nullptr);
    return true;
}

// The quoted value of attribute `name` of the tag (the name preceded by a space), or empty.
std::string_view AttributeValue(std::string_view tag, std::string_view name) {
    // The search goes on after a false match: looking for "width" also hits the end of
    // "stroke-width", where the character before it is a hyphen and not a space.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return {};
        return tag.substr(i + 1, close - i - 1);
    }
    return {};
}

// A number attribute of the <svg> element ("44", "44px"), or -1.
float Attribute(std::string_view tag, std::string_view name) {
    std::string_view value = AttributeValue(tag, name);
    std::size_t at = 0;
    float number = -1.0f;
    if (!Number(value, at, number)) return -1.0f;
    if (value.substr(at, 2) == "px") at += 2;
    while (at < value.size() && IsSpace(value[at])) ++at;
    // Anything left over rejects the value. "44px" is consumed to its end and gives 44, while
    // "100%" stops at the percent sign and gives -1, which sends SvgSize to the viewBox.
    return at == value.size() ? number : -1.0f;
}

// The width and height of a viewBox ("min-x min-y width height", spaces or commas between).
Vector2 ViewBoxSize(std::string_view tag) {
    std::string_view value = AttributeValue(tag, "viewBox");
    float figures[4] = {};
    std::size_t at = 0;
    for (float& figure : figures) {
        while (at < value.size() && value[at] == ',') ++at;
        if (!Number(value, at, figure)) return {};
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
    }
    if (figures[2] < 0 || figures[3] < 0) return {};
    // The first two figures are only the origin: "0 0 24 16" gives (24, 16).
    return {figures[2], figures[3]};
}

Vector2 SvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Trimmed to what was really read, as a short file fills only part of the buffer.
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = head.find("<svg");
    if (start == std::string::npos) return {};
    // If the tag does not close within the bytes read, the length becomes huge and substr clamps
    // it to the end of the buffer.
    std::string_view tag = std::string_view(head).substr(start, head.find('>', start) - start);
    float w = Attribute(tag, "width"), h = Attribute(tag, "height");
    // Both must be positive; a width without a usable height is ignored in favour of the viewBox.
    if (w > 0 && h > 0) return {w, h};
    return ViewBoxSize(tag);
}

Vector2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (in.gcount() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {};
    // PNG stores integers with the high byte first, so bytes 0, 0, 1, 44 give 256 + 44 = 300.
    // Width starts at byte 16 and height at byte 20.
    auto be = [&](int i) { return static_cast<float>((b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]); };
    return {be(16), be(20)};
}
}  // namespace

Vector2 SpriteNaturalSize(std::string_view name) {
    static std::map<std::string, Vector2, std::less<>> cache;
    static std::filesystem::path root;
    // The same name may mean another file under a new root, so the old answers are dropped.
    if (root != Resources::Root()) {
        cache.clear();
        root = Resources::Root();
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::filesystem::path file = Resources::Locate("Sprites/" + std::string(name), {".svg", ".png"});
    Vector2 size = file.empty() ? Vector2{} : file.extension() == ".svg" ? SvgSize(file) : PngSize(file);
    // Failures are cached too, as (0, 0), so a file added later is not noticed until the root
    // changes.
    cache.emplace(std::string(name), size);
    return size;
}

}  // namespace engine
