/*
 * Text is checked for being blank, for NUL bytes and for nesting depth before the JSON library
 * sees it, and the library's exceptions are turned into a JsonProblem. Both ParseJson overloads
 * forward to one template, so plain and ordered values follow the same rules.
 */
#include "engine/core/JsonText.h"

#include <algorithm>

#include "engine/core/TextPosition.h"

namespace engine {

// Brackets inside string literals don't count: {"a":"[["} has depth 1. Malformed text is counted
// too, without being judged.
int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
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

// The library's message without its "[json.exception.kind.N] " prefix.
std::string Plain(const char* message) {
    std::string_view text(message);
    if (text.starts_with("[json.exception.")) {
        // The extra 2 drops the "] " as well: "[json.exception.out_of_range.406] number overflow"
        // becomes "number overflow".
        if (std::size_t end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

template <typename Json>
bool Parse(std::string_view text, Json& out, JsonProblem& problem, int maxDepth) {
    // Clears what an earlier call may have left, since some failures below set no place.
    problem = {};
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problem.what = "the text is empty";
        return false;
    }
    // The library takes a NUL byte for the end of the text and would quietly ignore what follows.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // nul counts from 0, TextPosition from 1.
        problem.where = TextPosition(text, nul + 1);
        problem.what = "a NUL byte, which JSON text never holds";
        return false;
    }
    if (JsonNestingDepth(text) > maxDepth) {
        problem.what = "nested more than " + std::to_string(maxDepth) + " levels deep";
        return false;
    }
    try {
        // Parsing into a local keeps `out` unchanged when parse throws.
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

bool ParseJson(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonProblem& problem, int maxDepth) {
    return Parse(text, out, problem, maxDepth);
}

}  // namespace engine
