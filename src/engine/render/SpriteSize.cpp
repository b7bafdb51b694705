/*
 * Finds how large a sprite is from the first bytes of its file, by a small text scan for an SVG
 * and fixed byte positions for a PNG. SpriteNaturalSize locates the file, FileHead reads its
 * start, and SvgDeclaredSize or PngDeclaredSize turns those bytes into a size. A file that is
 * missing or cannot be understood comes out as (0, 0), and that answer is cached like the others.
 * SpriteSizeProblem stands apart and judges a size its caller already has.
 */
#include "engine/render/SpriteSize.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/RegularFile.h"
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
    // strtof needs a terminating zero, which a string_view lacks, so the figures go through a
    // zeroed buffer. A run longer than 31 characters is cut there, though `at` has moved past all
    // of it.
    char digits[32] = {};
    std::size_t n = std::min(at - begin, sizeof digits - 1);
    std::copy_n(text.data() + begin, n, digits);
    value = std::strtof(digits, nullptr);
    return true;
}

// The quoted value of attribute `name` of the tag (the name preceded by a space), or empty.
std::string_view AttributeValue(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Without this test "width" would match inside "stroke-width"; the search goes on to the
        // next occurrence.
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
    // Anything left over voids the number: "44px" gives 44, while "100%" and "1e3" give -1, which
    // sends SvgDeclaredSize to the viewBox.
    return at == value.size() ? number : -1.0f;
}

// The width and height of a viewBox ("min-x min-y width height", spaces or commas between).
Vector2 ViewBoxSize(std::string_view tag) {
    std::string_view value = AttributeValue(tag, "viewBox");
    float figures[4] = {};
    std::size_t at = 0;
    for (float& figure : figures) {
        while (at < value.size() && value[at] == ',') ++at;
        // All four figures must be there: "0 0 44 30" gives (44, 30), but "44 30" gives (0, 0).
        if (!Number(value, at, figure)) return {};
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
    }
    if (figures[2] < 0 || figures[3] < 0) return {};
    return {figures[2], figures[3]};
}

// The first `count` bytes of a regular file (fewer when it is shorter); empty when it cannot be read.
std::string FileHead(const std::filesystem::path& file, std::size_t count) {
    std::string error;
    int fd = OpenRegularFile(file, FILE_ACCESS::READ, error);
    if (fd < 0) return {};
    std::string head(count, '\0');
    std::size_t used = 0;
    while (used < count) {
        // read may return fewer bytes than asked, so it is repeated until the head is full. An
        // interrupted call is retried; the end of the file or an error keeps what has arrived.
        ssize_t n = ::read(fd, head.data() + used, count - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(used);
    return head;
}

constexpr std::size_t kSvgHeadBytes = 4096;  // the <svg> element is near the start
constexpr std::size_t kPngHeadBytes = 24;    // the signature and the IHDR chunk's width and height
}  // namespace

Vector2 SvgDeclaredSize(std::string_view text) {
    std::string_view head = text.substr(0, kSvgHeadBytes);
    std::size_t start = head.find("<svg");
    if (start == std::string_view::npos) return {};
    // With no '>' in the head, npos minus start exceeds what is left, so the tag runs to the end
    // of the head.
    std::string_view tag = head.substr(start, head.find('>', start) - start);
    float w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w > 0 && h > 0) return {w, h};
    return ViewBoxSize(tag);
}

Vector2 PngDeclaredSize(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kPngHeadBytes || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {};
    auto be = [&](int i) {
        // PNG stores numbers with the high byte first: 0, 0, 2, 168 is 2 * 256 + 168 = 680.
        return static_cast<float>((static_cast<std::uint32_t>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]);
    };
    return {be(16), be(20)};
}

std::string SpriteSizeProblem(Vector2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return "it declares no size (a width and a height, or a viewBox)";
    // Both limits apply: 8192 x 2048 is exactly the pixel limit and passes, 8192 x 4096 fails on
    // the total alone.
    if (size.x <= kMaxSpriteSide && size.y <= kMaxSpriteSide && static_cast<double>(size.x) * size.y <= kMaxSpritePixels) return {};
    char text[160];
    std::snprintf(text, sizeof text, "it declares %g x %g pixels, more than a sprite may have (%g a side, %.0f in all)",
                  static_cast<double>(size.x), static_cast<double>(size.y), static_cast<double>(kMaxSpriteSide), kMaxSpritePixels);
    return text;
}

Vector2 SpriteNaturalSize(std::string_view name) {
    static std::map<std::string, Vector2, std::less<>> cache;
    static std::filesystem::path root;
    // The same name may mean another file under a new root, so the old answers must go before the
    // lookup below.
    if (root != Resources::Root()) {
        cache.clear();
        root = Resources::Root();
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::filesystem::path file = Resources::Locate("Sprites/" + std::string(name), {".svg", ".png"});
    Vector2 size = file.empty()                   ? Vector2{}
                   : file.extension() == ".svg" ? SvgDeclaredSize(FileHead(file, kSvgHeadBytes))
                                                : PngDeclaredSize(FileHead(file, kPngHeadBytes));
    cache.emplace(std::string(name), size);
    return size;
}

}  // namespace engine
