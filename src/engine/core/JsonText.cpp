/*
 * Screens JSON text before the library reads it and turns the library's exceptions into plain
 * results. Both ParseJson overloads share one template, which refuses blank text, NUL bytes and
 * deep nesting before it parses. FindJsonDuplicateKeys makes the same NUL and depth checks, then
 * runs a walk whose stack of levels mirrors the open objects and lists, so a repeated key's place
 * can be spelled out. No state outlives a call.
 */
#include "engine/core/JsonText.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/TextPosition.h"

namespace engine {

// One flat scan without recursion, so the depth of the text costs no call stack. Brackets inside
// strings do not count: {"a":[1,"]"]} gives 2. Kinds of bracket are not matched here; that is left
// to the parser.
int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

namespace {

// Walks the text's events and notes each key met a second time in the same object, with its place.
class DuplicateKeyFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::string> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        Level& level = levels_.back();
        level.key = name;
        // The key is stored in the level first because Pointer() reads it from there. A key met
        // three times is noted twice.
        if (!level.keys.insert(name).second) found.push_back(Pointer());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        found.clear();  // not JSON: ParseJson says what is wrong
        return false;
    }

private:
    struct Level {
        bool object = false;
        std::size_t index = 0;  // a list's element being read
        std::string key;        // an object's key being read
        std::unordered_set<std::string> keys;
    };
    std::vector<Level> levels_;

    // Counts a finished value: in a list the index moves on to the next element. In an object the
    // key already tells the place, and at the top there is no level to update.
    bool Value() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
        return true;
    }
    bool Open(bool object) {
        levels_.push_back(Level{object, 0, {}, {}});
        return true;
    }
    // A closed container is itself a value of its parent, so its level goes before the count. In
    // [[1],{"a":1,"a":2}] closing the inner list moves the outer index from 0 to 1, and the repeat
    // is noted as "/1/a".
    bool Close() {
        levels_.pop_back();
        return Value();
    }
    // The JSON pointer of the place being read: "~" and "/" in keys written "~0" and "~1".
    std::string Pointer() const {
        std::string pointer;
        for (const Level& level : levels_) {
            pointer += '/';
            if (!level.object) {
                pointer += std::to_string(level.index);
                continue;
            }
            for (char c : level.key) {
                if (c == '~') pointer += "~0";
                else if (c == '/') pointer += "~1";
                else pointer += c;
            }
        }
        return pointer;
    }
};

// The library's message without its "[json.exception.kind.N] " prefix.
std::string Plain(const char* message) {
    std::string_view text(message);
    if (text.starts_with("[json.exception.")) {
        if (std::size_t end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

template <typename Json>
bool Parse(std::string_view text, Json& out, JsonProblem& problem, int maxDepth) {
    problem = {};
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problem.what = "the text is empty";
        return false;
    }
    // The library takes a NUL byte for the end of the text and would quietly ignore what follows.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // Places are counted from one, as in the library's parse_error::byte, so a NUL at offset 0
        // is passed as 1.
        problem.where = TextPosition(text, nul + 1);
        problem.what = "a NUL byte, which JSON text never holds";
        return false;
    }
    // Checked ahead of the parse, so a value nested too deeply is never built.
    if (JsonNestingDepth(text) > maxDepth) {
        problem.what = "nested more than " + std::to_string(maxDepth) + " levels deep";
        return false;
    }
    try {
        // Parsed into a local first: an exception leaves the caller's value untouched.
        Json parsed = Json::parse(text);
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        problem.where = TextPosition(text, e.byte);
        problem.what = "not valid JSON";
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond the range of a double ("1e400"); the library does not say where.
        problem.what = "a number out of range (" + Plain(e.what()) + ")";
    } catch (const nlohmann::json::exception& e) {
        problem.what = "not readable as JSON (" + Plain(e.what()) + ")";
    }
    return false;
}

}  // namespace

std::vector<std::string> FindJsonDuplicateKeys(std::string_view text) {
    if (text.find('\0') != std::string_view::npos || JsonNestingDepth(text) > kJsonMaxDepth) return {};
    DuplicateKeyFinder finder;
    try {
        // The returned flag is not needed, since parse_error has already emptied the list when the
        // walk fails.
        nlohmann::json::sax_parse(text, &finder);
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    return finder.found;
}

bool ParseJson(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

}  // namespace engine
