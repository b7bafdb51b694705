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
    return false;
}

struct IntField {
    const char* key;
    std::int32_t SaveData::*field;
};
constexpr IntField kIntFields[] = {
    {"coin", &SaveData::coin},         {"diamond", &SaveData::diamond},
    {"flare", &SaveData::flare},       {"emp", &SaveData::emp},
    {"shield", &SaveData::shield},     {"playerID", &SaveData::playerID},
    {"score", &SaveData::score},       {"accmulateFlare", &SaveData::accmulateFlare},
    {"playTime", &SaveData::playTime}, {"tutorialPlayTime", &SaveData::tutorialPlayTime},
};

bool ReadFields(const json& object, SaveData& r, std::string& reason) {
    auto wrong = [&](const std::string& key, const char* expected) {
        reason = "\"" + key + "\" is not " + expected;
        return false;
    };
    if (auto it = object.find("version"); it != object.end()) {
        if (it->is_string()) r.version = it->get<std::string>();
        else if (!it->is_null()) return wrong("version", "a text or null");
    }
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
        if (!ReadInt(*it, side) || (side != 0 && side != 1)) return wrong("buttonDirection", "0 or 1");
        r.buttonDirection = static_cast<BUTTON_DIRECTION>(side);
    }
    if (auto it = object.find("fighterUnlockList"); it != object.end() && !it->is_null()) {
        if (!it->is_array()) return wrong("fighterUnlockList", "a list of fighter ids");
        for (const json& id : *it) {
            std::int32_t v = 0;
            if (!ReadInt(id, v)) return wrong("fighterUnlockList", "a list of fighter ids");
            r.fighterUnlockList.push_back(v);
        }
    }
    return true;
}
}  // namespace

SaveData SaveData::Default() {
    SaveData record;
    record.fighterUnlockList = {0};
    return record;
}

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

bool SaveData::FromText(const std::string& text, SaveData& record, std::string& reason) {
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
    record = std::move(r);
    return true;
}

}  // namespace contrail
