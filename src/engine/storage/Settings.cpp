/*
 * Holds the settings as one JSON tree shared by the whole process and fills it in layers. LoadBase
 * puts the first tree in place, Overlay lays further files over it through Merge, and the typed
 * reads walk it by dotted key through Find. A tree has to be in place before Overlay, since only
 * keys it already has are accepted. Nothing here takes a lock, so a change must not run beside a
 * read on another thread.
 */
#include "engine/storage/Settings.h"

#include <algorithm>

#include "engine/storage/AtomicFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TextFormat.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The game only reads settings files, never rewrites them, so a link to a file anywhere is taken (a
// player may keep the file elsewhere); what it leads to must still be a regular file.
constexpr AtomicFile::LINKS kLinks = AtomicFile::LINKS::ANYWHERE;

json& Root() {
    static json root = json::object();
    return root;
}

// The overlay value may replace the base value: same kind, and integers stay integers.
bool SameKind(const json& base, const json& value) {
    // A base of 0.5 takes 1, but a base of 3 refuses 3.0. Other kinds are matched by type alone:
    // what a list holds is not compared.
    if (base.is_number_float()) return value.is_number();
    if (base.is_number()) return value.is_number_integer() || value.is_number_unsigned();
    return base.type() == value.type();
}

std::string Join(const std::string& prefix, const std::string& key) { return prefix.empty() ? key : prefix + "." + key; }

// The dotted key of a JSON pointer ("/gameServices/signIn" is "gameServices.signIn").
std::string DottedKey(const std::string& pointer) {
    // Keys are peeled off from last to first, so the second loop runs backwards: "/a/b" gives b, a
    // and then "a.b".
    std::vector<std::string> keys;
    for (json::json_pointer at(pointer); !at.empty(); at = at.parent_pointer()) keys.push_back(at.back());
    std::string dotted;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) dotted = Join(dotted, *it);
    return PrintableText(dotted);
}

// Walks the overlay, not the base, so settings the overlay leaves out keep their values and no key
// is added. With base {"a":{"b":1}} and overlay {"a":{"b":2,"c":3}}, a.b becomes 2 and a.c is
// reported.
void MergeAt(json& base, const json& overlay, const std::string& prefix, const std::string& file,
             std::vector<SettingsProblem>& problems) {
    for (const auto& [key, value] : overlay.items()) {
        std::string path = Join(prefix, key);
        // The raw path goes down the recursion and only this copy is escaped; handing `shown` down
        // would escape the same text again at each level.
        const std::string shown = PrintableText(path);  // the key as a message prints it
        auto it = base.find(key);
        if (it == base.end()) {
            problems.push_back({file, shown, "not a setting of this game"});
        } else if (it->is_object()) {
            if (value.is_object())
                MergeAt(*it, value, path, file, problems);
            else
                problems.push_back({file, shown, "expected a group of settings"});
        } else if (!SameKind(*it, value)) {
            problems.push_back({file, shown, "expected " + Settings::KindName(*it)});
        } else {
            *it = value;
        }
    }
}
}  // namespace

std::string SettingsProblem::Text() const {
    // The file's name comes from outside (a flag, the data folder): printed escaped. Keys from the
    // player's file are escaped where they are noted.
    std::string text = PrintablePath(file);
    if (!key.empty()) text += (text.empty() ? "" : ": ") + key;
    return text + (text.empty() ? "" : ": ") + what;
}

// `object` may already be filled when this returns false, as with a repeated key, so callers read
// into a local and use it only on true.
bool Settings::ReadObject(const fs::path& file, json& object, std::vector<SettingsProblem>& problems) {
    std::string text, error;
    if (AtomicFile::Read(file, text, error, kLinks) != AtomicFile::READ_RESULT::OK) {
        problems.push_back({file.string(), "", error});
        return false;
    }
    JsonProblem problem;
    if (!ParseJson(text, object, problem)) {
        problems.push_back({file.string(), "", problem.Text()});
        return false;
    }
    if (!object.is_object()) {
        problems.push_back({file.string(), "", "expected one object of settings"});
        return false;
    }
    // The JSON library keeps the last of a repeated key without a word; which one was meant nobody
    // can tell, so the file is not used.
    const std::vector<std::string> repeated = FindJsonDuplicateKeys(text);
    for (const std::string& pointer : repeated) problems.push_back({file.string(), DottedKey(pointer), "the key is repeated"});
    return repeated.empty();
}

// Parses the file only to judge it; Overlay reads it again. A file that fails adds two problems:
// what is wrong with it, and where it went or why it could not be moved.
bool Settings::UsableUserFile(const fs::path& file, std::vector<SettingsProblem>& problems) {
    std::string text, error;
    AtomicFile::READ_RESULT read = AtomicFile::Read(file, text, error, kLinks);
    if (read == AtomicFile::READ_RESULT::MISSING) return false;
    json object;
    JsonProblem parse;
    if (read != AtomicFile::READ_RESULT::OK) problems.push_back({file.string(), "", error});
    else if (!ParseJson(text, object, parse)) problems.push_back({file.string(), "", parse.Text()});
    else if (!object.is_object()) problems.push_back({file.string(), "", "expected one object of settings"});
    else return true;
    fs::path aside = AtomicFile::KeepAside(file, "broken", error);
    problems.push_back({file.string(), "", aside.empty() ? "could not be moved aside: " + error
                                                         : "kept it as " + aside.filename().string()});
    return false;
}

bool Settings::LoadBase(const fs::path& file, std::vector<SettingsProblem>& problems) {
    json object;
    if (!ReadObject(file, object, problems)) return false;
    Root() = std::move(object);
    return true;
}

bool Settings::Overlay(const fs::path& file, std::vector<SettingsProblem>& problems) {
    json object;
    if (!ReadObject(file, object, problems)) return false;
    // Keys that Merge refuses do not change the result: it is true once the file itself was
    // usable.
    Merge(Root(), object, file.string(), problems);
    return true;
}

void Settings::Merge(json& base, const json& overlay, const std::string& file, std::vector<SettingsProblem>& problems) {
    MergeAt(base, overlay, "", file, problems);
}

void Settings::Set(std::string_view key, json value) {
    json* node = &Root();
    std::string_view rest = key;
    for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1)) {
        json& child = (*node)[std::string(rest.substr(0, dot))];
        // A missing child arrives here as null, and a plain value may stand in the way; either
        // becomes an empty group, so Set("a.b", 1) on {"a":5} leaves {"a":{"b":1}}. Unlike Merge,
        // Set checks no kinds.
        if (!child.is_object()) child = json::object();
        node = &child;
    }
    (*node)[std::string(rest)] = std::move(value);
}

void Settings::Replace(json root) { Root() = std::move(root); }

const json& Settings::All() { return Root(); }

void Settings::Clear() { Root() = json::object(); }

// Takes one part of the key per turn: for "a.b" it finds a, drops "a.", finds b and returns it. A
// group can be the answer too. The pointer leads into `root` itself, so one into the shared tree
// must not be kept across a change of the settings.
const json* Settings::Find(const json& root, std::string_view key) {
    const json* node = &root;
    std::string_view rest = key;
    while (true) {
        std::size_t dot = rest.find('.');
        if (!node->is_object()) return nullptr;
        auto it = node->find(rest.substr(0, dot));  // no copy of the key: a read allocates nothing
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        rest.remove_prefix(dot + 1);
    }
}

const json* Settings::Find(std::string_view key) { return Find(Root(), key); }

std::string Settings::Text(std::string_view key, std::string_view fallback) {
    const json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

std::int64_t Settings::Integer(std::string_view key, std::int64_t fallback) {
    const json* v = Find(key);
    if (v && v->is_number_integer()) return v->get<std::int64_t>();
    if (v && v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(v->get<std::uint64_t>());
    return fallback;
}

// Takes integers too, so a stored 2 reads as 2.0; Integer gives its fallback for a stored 2.0.
double Settings::Number(std::string_view key, double fallback) {
    const json* v = Find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::Flag(std::string_view key, bool fallback) {
    const json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Settings::KindName(const json& value) {
    switch (value.type()) {
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        // The parser keeps 5 as unsigned and -5 as signed; SameKind accepts either for an integer,
        // so both share one phrase.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "a group of settings";
        default: return "null";
    }
}

}  // namespace engine
