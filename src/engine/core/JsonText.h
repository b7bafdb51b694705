#pragma once
// The one reader of JSON that comes from outside the program: saves, settings, assets, replies. Any
// objection of the JSON library (bad syntax, a number no double can hold, broken UTF-8, nesting
// deeper than any of our files) comes back as a problem to report, never as an exception.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonProblem {
    std::string where;  // "line L, column C" when the place is known, else empty
    std::string what;   // what is wrong, for a person: "not valid JSON", "the text is empty", ...

    // "where: what", or "what" alone when the place is unknown.
    std::string Text() const { return where.empty() ? what : where + ": " + what; }
};

// The deepest nesting of JSON text allowed by default; our deepest files nest a dozen levels.
inline constexpr int kJsonMaxDepth = 64;

// Parses `text` into `out` (left unchanged on failure). False with `problem` filled when the text is
// not one JSON value, holds something the library refuses, or nests deeper than `maxDepth`.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth = kJsonMaxDepth);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonProblem& problem, int maxDepth = kJsonMaxDepth);

// The place of every object key that appears again in its own object, in text order, as a JSON
// pointer of the later occurrence ("/coin", "/Missile/3/Speed"). Empty when there is none, or when
// the text is not JSON (ParseJson reports that). The JSON library keeps the last of such keys without
// a word, so a reader that must not guess calls this first.
std::vector<std::string> FindJsonDuplicateKeys(std::string_view text);

// The deepest nesting of objects and lists in JSON text, counted without parsing.
int JsonNestingDepth(std::string_view text);

}  // namespace engine
