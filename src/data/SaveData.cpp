/*
 * Turns a save record into compact JSON and back. Read parses the text, settles repeated keys,
 * lets FieldReader fill a fresh record while noting what it had to change, then sorts the keys
 * into absent and sound ones. The caller's record and findings are replaced at the very end, so a
 * failed read leaves both as they were. FromText takes the same path but refuses a text with a
 * note. One table of integer fields drives reading, writing and the negative check, and a second
 * table drives the key count, so a new integer field belongs in both.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/TextFormat.h"

namespace contrail {

using ordered_json = nlohmann::ordered_json;
using nlohmann::json;

namespace {
// A record is an object holding at most one list; anything deeper is not a save record.
constexpr int kMaxDepth = 4;

// The value as a 32-bit integer, when it is one.
std::optional<std::int32_t> ExactInt(const json& value) {
    // The library also reports unsigned numbers as integers, so they are kept out here and get
    // their own range check below. 2147483648 gives nothing, and so does 3.0, which is stored as a
    // float.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_unsigned()) {
        std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

// A balance or counter made sound: a number held to 0..2^31-1 with its fraction cut, anything else 0.
std::int32_t HeldCount(const json& value) {
    constexpr std::int32_t kCap = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because the integer test below holds for it too: 18446744073709551615
    // read as a signed 64-bit value would be -1 and end up as 0 instead of the cap.
    if (value.is_number_unsigned()) return static_cast<std::int32_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kCap));
    if (value.is_number_integer()) return static_cast<std::int32_t>(std::clamp<std::int64_t>(value.get<std::int64_t>(), 0, kCap));
    if (value.is_number_float()) {
        double v = value.get<double>();
        // Written as a negation so that a NaN would also give 0. The cap is tested before the
        // cast, since casting a double that does not fit is undefined: 12.9 gives 12, 3e9 gives
        // 2147483647.
        if (!(v > 0.0)) return 0;
        return v >= static_cast<double>(kCap) ? kCap : static_cast<std::int32_t>(v);
    }
    return 0;
}

// The value as a log line may show it: a text as its characters, anything else as JSON, cut short.
std::string Shown(const json& value) {
    constexpr std::size_t kShownBytes = 80;
    if (value.is_string())
        return std::string("\"").append(engine::PrintableText(value.get_ref<const std::string&>(), kShownBytes)).append("\"");
    // The replace handler keeps dump from throwing on a string nested in the value that is not
    // valid UTF-8.
    return engine::PrintableText(value.dump(-1, ' ', false, json::error_handler_t::replace), kShownBytes);
}

// Ties a JSON key to a record member through a member pointer, so one loop can serve all the
// integer fields.
struct IntField {
    const char* key;
    std::int32_t SaveData::*field;
    bool counter;  // a balance or a count of something: never negative
};
constexpr IntField kIntFields[] = {
    {"coin", &SaveData::coin, true},
    {"diamond", &SaveData::diamond, true},
    {"flare", &SaveData::flare, true},
    {"emp", &SaveData::emp, true},
    {"shield", &SaveData::shield, true},
    {"playerID", &SaveData::playerID, false},
    {"score", &SaveData::score, true},
    {"accmulateFlare", &SaveData::accmulateFlare, true},
    {"playTime", &SaveData::playTime, true},
    {"tutorialPlayTime", &SaveData::tutorialPlayTime, true},
};
// Every key of the record, in file order.
constexpr const char* kKeys[] = {"version", "coin", "diamond", "flare", "emp", "shield", "playerID", "score",
                                 "accmulateFlare", "playTime", "tutorialPlayTime", "isAgreement", "isAdsRemoved",
                                 "buttonDirection", "fighterUnlockList"};
// Catches a key added or dropped on one side only; a misspelled or misplaced key still compiles.
static_assert(std::size(kKeys) == kSaveKeyCount);

// Appended, as "\"" + a temporary is taken by GCC 12 at -O3 for an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view key) { return std::string("\"").append(key).append("\""); }

// Fills a record from the object, each bad value made sound and noted.
class FieldReader {
public:
    FieldReader(const json& object, SaveData& record, SaveReading& found) : object_(object), r_(record), found_(found) {}

    // An absent key leaves its member at the default without a note. The order of the reads sets
    // the order of the notes. A null is accepted for the version (none) and for the fighter list
    // (left empty), but a null coin is noted and loads as 0.
    void ReadAll() {
        if (const json* v = Find("version")) {
            if (v->is_string()) r_.version = v->get<std::string>();
            else if (!v->is_null()) Mend("version", "is not a text or null", *v, "null");
        }
        for (const IntField& f : kIntFields)
            if (const json* v = Find(f.key)) ReadInt(f, *v);
        for (auto [key, field] : {std::pair{"isAgreement", &SaveData::isAgreement}, std::pair{"isAdsRemoved", &SaveData::isAdsRemoved}}) {
            if (const json* v = Find(key)) {
                if (v->is_boolean()) r_.*field = v->get<bool>();
                else Mend(key, "is not true or false", *v, "false");
            }
        }
        if (const json* v = Find("buttonDirection")) {
            std::optional<std::int32_t> side = ExactInt(*v);
            // An empty optional equals neither 0 nor 1, so `*side` is read only when it holds a
            // value; otherwise the member keeps its default.
            if (side == 0 || side == 1) r_.buttonDirection = static_cast<BUTTON_DIRECTION>(*side);
            else Mend("buttonDirection", "is not 0 or 1", *v, "0");
        }
        if (const json* v = Find("fighterUnlockList"); v && !v->is_null()) ReadFighters(*v);
    }

private:
    const json* Find(const char* key) {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Mend(const char* key, const char* problem, const json& was, const std::string& now) {
        found_.mended.push_back({key, Quoted(key) + " " + problem, "(" + Shown(was) + "); it loads as " + now});
    }
    // Takes an exact value as it is, and negative ones too for a field that is not a counter.
    // Otherwise it stores a replacement and notes it: coin -5 loads as 0, coin 12.7 as 12, coin
    // 3000000000 as 2147483647, playerID 2.5 as 0.
    void ReadInt(const IntField& f, const json& v) {
        std::optional<std::int32_t> exact = ExactInt(v);
        if (exact && (!f.counter || *exact >= 0)) {
            r_.*f.field = *exact;
            return;
        }
        // A fighter id cannot be guessed: the fighter every player owns.
        std::int32_t sound = f.counter ? HeldCount(v) : 0;
        r_.*f.field = sound;
        Mend(f.key, exact ? "is negative" : "is not a 32-bit integer", v, std::to_string(sound));
    }
    // Keeps the usable ids in their order, duplicates included, and writes one note however many
    // are bad: [0, "x", 3] loads as [0, 3]. If none is usable the list becomes [0]. An empty array
    // is sound and stays empty.
    void ReadFighters(const json& v) {
        bool sound = v.is_array();
        if (sound) {
            for (const json& id : v) {
                if (std::optional<std::int32_t> exact = ExactInt(id)) r_.fighterUnlockList.push_back(*exact);
                else sound = false;
            }
        }
        if (sound) return;
        if (r_.fighterUnlockList.empty()) r_.fighterUnlockList = {0};
        Mend("fighterUnlockList", "is not a list of fighter ids", v, json(r_.fighterUnlockList).dump());
    }

    const json& object_;
    SaveData& r_;
    SaveReading& found_;
};

// The text parsed again, keeping the first occurrence of each of the object's own keys.
bool ParseKeepingFirstKeys(const std::string& text, json& object) {
    std::unordered_set<std::string> seen;
    auto firstOnly = [&seen](int depth, json::parse_event_t event, json& parsed) {
        // Returning false for a key makes the parser drop it together with its value. The outer
        // object's own keys arrive at depth 1; deeper ones pass through, so there the last
        // occurrence still wins.
        if (event != json::parse_event_t::key || depth != 1) return true;
        return seen.insert(parsed.get<std::string>()).second;
    };
    try {
        // With exceptions off, a failed parse returns a discarded value, which the object test
        // below turns down.
        json first = json::parse(text, firstOnly, false);
        if (!first.is_object()) return false;
        object = std::move(first);
        return true;
    } catch (const json::exception&) {
        return false;  // the text parsed once already; this is not expected
    }
}

bool IsRecordKey(std::string_view name) {
    return std::find(std::begin(kKeys), std::end(kKeys), name) != std::end(kKeys);
}

// Notes every repeated key; `object` then holds the first occurrence of each of its own keys.
void ReadRepeatedKeys(const std::string& text, json& object, SaveReading& found) {
    std::vector<std::string> repeated = engine::FindJsonDuplicateKeys(text);
    if (repeated.empty()) return;
    // The copy has to be taken before the next call replaces `object`, because the note shows both
    // values. For {"coin":5,"coin":9} it shows first 5, last 9, and 5 is read.
    const json last = object;  // the library keeps the last occurrence of a key
    ParseKeepingFirstKeys(text, object);
    std::unordered_set<std::string> told;
    for (const std::string& pointer : repeated) {
        if (!told.insert(pointer).second) continue;  // a key three times is one problem
        // Cuts the leading slash, so "/coin" becomes "coin". A nested path such as "/a/coin"
        // becomes "a/coin" and matches no record key.
        std::string_view name = std::string_view(pointer).substr(1);
        if (!IsRecordKey(name)) {
            // The note's key is the whole path with its slash, so it never equals a record key and
            // does not lower the count of sound keys in Read.
            found.mended.push_back({pointer, Quoted(engine::PrintableText(pointer)) + " appears more than once", ""});
            continue;
        }
        std::string key(name);
        found.mended.push_back({key, Quoted(key) + " appears more than once",
                                "(first " + Shown(object.at(key)) + ", last " + Shown(last.at(key)) + "); the first is read"});
    }
}
}  // namespace

// Holds the sum to the 32-bit range but not to zero: 2147483647 + 1 stays 2147483647, while 10 -
// 30 gives -20. Callers that need a balance of at least 0 test for it themselves.
std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // |b| beyond 2^62 is held back first so that the sum itself cannot overflow.
    b = std::clamp(b, -(std::int64_t{1} << 62), std::int64_t{1} << 62);
    return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + b, kMin, kMax));
}

SaveData SaveData::Default() {
    SaveData record;
    record.fighterUnlockList = {0};
    return record;
}

// The ordered JSON type keeps insertion order, so the order of these statements and of the integer
// table is the key order in the file.
std::string SaveData::ToText() const {
    ordered_json o;
    o["version"] = version ? ordered_json(*version) : ordered_json(nullptr);
    for (const IntField& f : kIntFields) o[f.key] = this->*f.field;
    o["isAgreement"] = isAgreement;
    o["isAdsRemoved"] = isAdsRemoved;
    o["buttonDirection"] = static_cast<std::int32_t>(buttonDirection);
    o["fighterUnlockList"] = fighterUnlockList;
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Names the first negative counter in table order and stops there; playerID is not a counter and
// is not checked.
std::string SaveData::Problem() const {
    for (const IntField& f : kIntFields)
        if (f.counter && this->*f.field < 0) {
            std::string problem = "\"";
            problem.append(f.key).append("\" is negative");
            return problem;
        }
    return {};
}

std::string SaveReading::Problems() const {
    std::string all;
    for (const Mend& mend : mended) all.append(all.empty() ? "" : "; ").append(mend.problem);
    return all;
}

bool SaveData::Read(const std::string& text, SaveData& record, std::string& reason, SaveReading& found) {
    json object;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, object, problem, kMaxDepth)) {
        reason = text.empty() ? "the file is empty" : problem.Text();
        return false;
    }
    if (!object.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    SaveReading reading;
    // Must run before the fields are read, since it swaps `object` for the one holding first
    // occurrences. It also puts the notes on repeated keys ahead of the others.
    ReadRepeatedKeys(text, object, reading);
    // Starts from a plain record, not from Default(), so a text without a fighter list gives an
    // empty list rather than [0].
    SaveData r;
    FieldReader(object, r, reading).ReadAll();
    // Each key ends up absent, sound or noted. {"coin":5,"emp":-1} gives 13 absent keys and 1
    // sound one; emp is in the notes alone.
    for (const char* key : kKeys) {
        if (!object.contains(key)) {
            reading.absentKeys.emplace_back(key);
            continue;
        }
        auto mendedHere = [key](const SaveReading::Mend& mend) { return mend.key == key; };
        if (std::none_of(reading.mended.begin(), reading.mended.end(), mendedHere)) ++reading.soundKeys;
    }
    record = std::move(r);
    found = std::move(reading);
    return true;
}

bool SaveData::FromText(const std::string& text, SaveData& record, std::string& reason) {
    SaveData r;
    SaveReading found;
    if (!Read(text, r, reason, found)) return false;
    // Absent keys do not count against the text. The reason carries the first note's problem
    // without its detail.
    if (!found.Clean()) {
        reason = found.mended.front().problem;
        return false;
    }
    record = std::move(r);
    return true;
}

}  // namespace contrail
