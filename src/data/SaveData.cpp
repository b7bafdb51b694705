/*
 * Turns the player's record into JSON text and back. The table kIntFields ties each integer key to
 * its member and drives writing, reading and the sign check alike. Reading fills a local record
 * through ReadFields, then asks Problem about it, and assigns the caller's record only when
 * everything has passed. ToText checks nothing itself, so a record with a negative counter can be
 * written but will be refused when read.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace contrail {

using ordered_json = nlohmann::ordered_json;
using nlohmann::json;

namespace {
// A record is an object holding at most one list; anything deeper is not a save record.
constexpr int kMaxDepth = 4;

bool ReadInt(const json& value, std::int32_t& out) {
    if (value.is_number_integer()) {
        std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_unsigned()) {
        std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // A number written with a point, such as 1.0, is held as floating point and ends here, like a
    // text or null; `out` stays untouched.
    return false;
}

struct IntField {
    const char* key;
    std::int32_t SaveData::*field;
    bool counter;  // a balance or a count of something: never negative
};
// The row order is the order in which ToText writes these keys, so it must agree with kKeys. A new
// integer field needs a row here and a key there. playerID is an id, not a count, so its sign is
// not checked.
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

// Stops at the first wrong value and leaves `r` half filled, so it must be given a scratch record.
// The unlock list of `r` must start empty, because ids are appended to it.
bool ReadFields(const json& object, SaveData& r, std::string& reason) {
    auto wrong = [&](const std::string& key, const char* expected) {
        reason = "\"" + key + "\" is not " + expected;
        return false;
    };
    if (auto it = object.find("version"); it != object.end()) {
        if (it->is_string()) r.version = it->get<std::string>();
        else if (!it->is_null()) return wrong("version", "a text or null");
    }
    // An absent key keeps the member's default, but a key that is present with null is refused,
    // unlike version and fighterUnlockList.
    for (const IntField& f : kIntFields)
        if (auto it = object.find(f.key); it != object.end() && !ReadInt(*it, r.*f.field))
            return wrong(f.key, "a 32-bit integer");
    for (auto [key, field] : {std::pair{"isAgreement", &SaveData::isAgreement}, std::pair{"isAdsRemoved", &SaveData::isAdsRemoved}}) {
        if (auto it = object.find(key); it != object.end()) {
            if (!it->is_boolean()) return wrong(key, "true or false");
            r.*field = it->get<bool>();
        }
    }
    if (auto it = object.find("buttonDirection"); it != object.end()) {
        std::int32_t side = 0;
        // The value is checked before the cast so that no other number reaches the enum.
        if (!ReadInt(*it, side) || (side != 0 && side != 1)) return wrong("buttonDirection", "0 or 1");
        r.buttonDirection = static_cast<BUTTON_DIRECTION>(side);
    }
    if (auto it = object.find("fighterUnlockList"); it != object.end() && !it->is_null()) {
        if (!it->is_array()) return wrong("fighterUnlockList", "a list of fighter ids");
        // Ids are taken as they come: duplicates stay, and nothing checks that playerID is among
        // them.
        for (const json& id : *it) {
            std::int32_t v = 0;
            if (!ReadInt(id, v)) return wrong("fighterUnlockList", "a list of fighter ids");
            r.fighterUnlockList.push_back(v);
        }
    }
    return true;
}
}  // namespace

std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // |b| beyond 2^62 is held back first so that the sum itself cannot overflow.
    b = std::clamp(b, -(std::int64_t{1} << 62), std::int64_t{1} << 62);
    // The sum is made in 64 bits and then clamped: 2147483000 + 1000 gives 2147483647. The floor
    // is the 32-bit minimum, not zero, so 5 + -8 gives -3 and callers must test the sign
    // themselves.
    return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + b, kMin, kMax));
}

SaveData SaveData::Default() {
    SaveData record;
    // Only a new player gets fighter 0 this way; FromText starts from a plain SaveData, whose list
    // is empty.
    record.fighterUnlockList = {0};
    return record;
}

std::string SaveData::ToText() const {
    // The ordered variant keeps keys in the order they are inserted; plain json would sort them by
    // name.
    ordered_json o;
    o["version"] = version ? ordered_json(*version) : ordered_json(nullptr);
    for (const IntField& f : kIntFields) o[f.key] = this->*f.field;
    o["isAgreement"] = isAgreement;
    o["isAdsRemoved"] = isAdsRemoved;
    o["buttonDirection"] = static_cast<std::int32_t>(buttonDirection);
    o["fighterUnlockList"] = fighterUnlockList;
    // An indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8
    // in the version text, where the default handler would throw.
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string SaveData::Problem() const {
    // The first negative counter in table order is the one reported: with coin and flare both at
    // -1, only coin is named.
    for (const IntField& f : kIntFields)
        if (f.counter && this->*f.field < 0) {
            std::string problem = "\"";
            problem.append(f.key).append("\" is negative");
            return problem;
        }
    return {};
}

bool SaveData::FromText(const std::string& text, SaveData& record, std::string& reason) {
    std::vector<std::string> absentKeys;
    return FromText(text, record, reason, absentKeys);
}

bool SaveData::FromText(const std::string& text, SaveData& record, std::string& reason, std::vector<std::string>& absentKeys) {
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
    SaveData r;
    if (!ReadFields(object, r, reason)) return false;
    // Problem's answer overwrites `reason`, so after a success it is empty whatever it held
    // before.
    if (reason = r.Problem(); !reason.empty()) return false;
    // The list is cleared only once the record is accepted; after a failure it still holds what
    // the caller passed in. A key present with null does not count as absent.
    absentKeys.clear();
    for (const char* key : kKeys)
        if (!object.contains(key)) absentKeys.emplace_back(key);
    record = std::move(r);
    return true;
}

}  // namespace contrail
