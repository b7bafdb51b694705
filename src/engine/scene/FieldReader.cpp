/*
 * Turns the JSON fields of one template entry into typed values, with errors that name the file
 * and JSON path. The Read overloads fetch their value through Raw, which also records the key as
 * read; absent keys return false, and bad values go to Fail, which throws. CheckAllRead compares
 * the recorded keys with those present, so it must come after all the reads.
 */
#include "engine/scene/FieldReader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/scene/AssetError.h"

namespace engine {

// Walks both names at once, skipping underscores before each comparison. For "TopLeft" and
// "TOP_LEFT", j steps over the '_' after "TOP", and then 'L' meets 'L'.
bool SameChoiceName(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == '_') ++i;
        while (j < b.size() && b[j] == '_') ++j;
        // Underscores are skipped before this test, so trailing ones do not count; the names match
        // only if both end together.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        // tolower is undefined for negative values other than EOF, hence the casts to unsigned
        // char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j]))) return false;
        ++i;
        ++j;
    }
}

using nlohmann::json;

// Keeps a reference to the JSON, not a copy, so it must outlive the reader and the pointers Raw
// returns.
FieldReader::FieldReader(const json& fields, std::string file, std::string path)
    : fields_(fields), file_(std::move(file)), path_(std::move(path)) {}

const json* FieldReader::Raw(std::string_view key) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    // Marked before the caller checks the type, and only if present.
    read_.emplace(key);
    return &*it;
}

void FieldReader::Fail(std::string_view key, const std::string& message) const {
    throw AssetError(file_, path_ + "/" + std::string(key), message);
}

namespace {
// A JSON number as a float: false when it is not a number or lies beyond a float's range.
bool AsFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked before the cast, as converting a double beyond float's range is undefined: 1e39 is
    // refused. NaN would pass the size comparison, so isfinite has to catch it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

bool FieldReader::Read(std::string_view key, float& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number()) Fail(key, "expected a number");
    if (!AsFloat(*v, out)) Fail(key, "the number is beyond the range of a float");
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_number_integer()) Fail(key, "expected an integer");
    constexpr auto kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64 would become -1
    // and pass the range test.
    if (v->is_number_unsigned() ? (v->get<std::uint64_t>() > static_cast<std::uint64_t>(kHigh))
                                : (v->get<std::int64_t>() < kLow || v->get<std::int64_t>() > kHigh))
        Fail(key, "the integer is beyond the range of an int");
    out = static_cast<int>(v->get<std::int64_t>());
    return true;
}

bool FieldReader::Read(std::string_view key, bool& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(key, "expected true or false");
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) Fail(key, "expected a string");
    out = v->get<std::string>();
    return true;
}

namespace {
// Entries of out past the end of a shorter array keep the caller's defaults. A failure can leave
// out partly written, so callers pass a local buffer of at least maxSize floats.
bool NumberArray(const json& v, std::size_t minSize, std::size_t maxSize, float* out) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!AsFloat(v[i], out[i])) return false;
    }
    return true;
}
}  // namespace

bool FieldReader::Read(std::string_view key, Vector2& out) {
    const json* v = Raw(key);
    if (!v) return false;
    float f[2];
    if (!NumberArray(*v, 2, 2, f)) Fail(key, "expected [x, y]");
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out) {
    const json* v = Raw(key);
    if (!v) return false;
    // With [x, y] the z already in out is kept: [1, 2] over (0, 0, 5) gives (1, 2, 5).
    float f[3] = {0.0f, 0.0f, out.z};
    if (!NumberArray(*v, 2, 3, f)) Fail(key, "expected [x, y] or [x, y, z]");
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (v->is_string()) {
        if (!Color::FromHex(v->get<std::string>(), out)) Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return true;
    }
    // Alpha stays 1 when only three numbers are given.
    float f[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!NumberArray(*v, 3, 4, f)) Fail(key, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) Fail(key, "expected a list of strings");
    // A list that is present replaces the default entries instead of adding to them; an empty one
    // leaves none.
    out.clear();
    for (const auto& e : *v) {
        if (!e.is_string()) Fail(key, "expected a list of strings");
        out.push_back(e.get<std::string>());
    }
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
    const json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) Fail(key, "expected a list of numbers");
    out.clear();
    for (const auto& e : *v) {
        float f = 0.0f;
        if (!e.is_number()) Fail(key, "expected a list of numbers");
        if (!AsFloat(e, f)) Fail(key, "a number is beyond the range of a float");
        out.push_back(f);
    }
    return true;
}

bool FieldReader::Read(std::string_view key, ASSET_KIND kind, std::string& out) {
    if (!Read(key, out)) return false;
    // Reached only for a present string, with its place written as "file: path/key".
    AssetUseRecorder::Note(kind, out, file_ + ": " + path_ + "/" + std::string(key));
    return true;
}

// Throws at the first unread key, so a component that reads a key only in some cases rejects it in
// the others.
void FieldReader::CheckAllRead(std::initializer_list<std::string_view> ignored) const {
    if (!fields_.is_object()) return;
    for (const auto& [key, value] : fields_.items()) {
        bool skip = read_.count(key) > 0;
        for (std::string_view i : ignored) skip = skip || key == i;
        if (!skip) Fail(key, "unknown field");
    }
}

}  // namespace engine
