#include "data/JsonDataParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "data/DataError.h"
#include "data/TableRanges.h"
#include "engine/core/FloatChars.h"
#include "engine/core/JsonText.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Resources.h"

namespace contrail {

using nlohmann::json;

namespace {
// Returns a view into the caller's characters, valid only as long as they are. The casts to
// unsigned char matter because std::isspace is undefined for negative values, which bytes above
// 127 can be where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A value quoted for a message, made safe to print and cut short when long.
// (Appended: GCC 12 at -O3 takes "\"" + a temporary for an overlapping copy and warns.)
std::string Quote(const std::string& text) { return std::string("\"").append(engine::PrintableText(text, 40)).append("\""); }

// One problem of a table: the place in it ("element 3, key \"Speed\"") and what is wrong.
struct TableProblem {
    std::string where;
    std::string what;
};

// The place of a repeated key, from its JSON pointer: "<entry> 3, key \"Speed\"" for a key of an
// entry of the list, else the pointer itself.
std::string RepeatedKeyPlace(const std::string& pointer, const char* entry) {
    json::json_pointer at(pointer);
    std::string key = at.back();
    json::json_pointer parent = at.parent_pointer();
    if (!parent.empty() && parent.parent_pointer().empty()) {
        std::string index = parent.back();
        if (!index.empty() && index.find_first_not_of("0123456789") == std::string::npos)
            return std::string(entry) + " " + index + ", key \"" + engine::PrintableText(key) + "\"";
    }
    return engine::PrintableText(pointer);
}

// The JSON library keeps the last of a repeated key without a word, and which one the designer
// meant nobody can tell: every repetition is a problem.
void AddRepeatedKeys(std::string_view text, const char* entry, std::vector<TableProblem>& problems) {
    for (const std::string& pointer : engine::FindJsonDuplicateKeys(text))
        problems.push_back({RepeatedKeyPlace(pointer, entry), "the key is repeated"});
}

// Reads the keys of one entry of a table (an "element" of a catalog, an "entry" of the wave table).
// Each problem names the entry and the key and is added to the list; a key that gives one reads as
// zero, so the rest of the entry is still read.
class EntryReader {
public:
    // `label` is "element" or "entry"; `integer` names a whole number as the table's messages do.
    EntryReader(const json& entry, const char* label, std::size_t index, const char* integer, std::vector<TableProblem>& problems)
        : entry_(entry), place_(std::string(label) + " " + std::to_string(index)), integer_(integer), problems_(problems) {
        if (!entry.is_object()) problems_.push_back({place_, "expected an object"});
    }

    bool IsObject() const { return entry_.is_object(); }

    // The value of a key, or null when it is missing (a problem).
    const json* Value(const char* key) {
        if (!entry_.is_object()) return nullptr;
        auto it = entry_.find(key);
        if (it != entry_.end()) return &*it;
        Fail(key, "missing");
        return nullptr;
    }
    // A name: a JSON string.
    std::string Name(const char* key) {
        const json* value = Value(key);
        if (!value) return {};
        if (!value->is_string()) {
            Fail(key, "expected a name in quotes, not " + engine::PrintableText(JsonDataParser::ValueText(*value), 40));
            return {};
        }
        return value->get<std::string>();
    }
    std::int32_t Int(const char* key) {
        const json* value = Value(key);
        std::int32_t number = 0;
        if (!value || JsonDataParser::ParseInt(JsonDataParser::ValueText(*value), number)) return number;
        Fail(key, Quote(JsonDataParser::ValueText(*value)) + " is not " + integer_);
        return 0;
    }
    std::int32_t Int(const char* key, const ValueRange& range) {
        std::size_t before = problems_.size();
        std::int32_t number = Int(key);
        if (problems_.size() == before && !range.Holds(static_cast<double>(number))) Fail(key, range.Refusal(std::to_string(number)));
        return number;
    }
    float Float(const char* key) {
        const json* value = Value(key);
        float number = 0.0f;
        if (value && !JsonDataParser::ParseFloat(JsonDataParser::ValueText(*value), number))
            Fail(key, Quote(JsonDataParser::ValueText(*value)) + " is not a decimal number");
        return number;
    }
    float Float(const char* key, const ValueRange& range) {
        std::size_t before = problems_.size();
        float number = Float(key);
        if (problems_.size() == before && !range.Holds(number)) Fail(key, range.Refusal(engine::FloatText(number)));
        return number;
    }
    void Fail(const char* key, const std::string& what) { problems_.push_back({place_ + ", key \"" + key + "\"", what}); }

private:
    const json& entry_;
    std::string place_;
    const char* integer_;
    std::vector<TableProblem>& problems_;
};

[[noreturn]] void Throw(const std::string& file, const TableProblem& problem) { throw DataError(file, problem.where, problem.what); }

// A catalog's list; a catalog stops at its first problem.
json ParseList(const std::string& text, const std::string& file, const char* what) {
    json list;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, list, problem)) throw DataError(file, problem.where, problem.what);
    std::vector<TableProblem> repeated;
    AddRepeatedKeys(text, "element", repeated);
    if (!repeated.empty()) Throw(file, repeated.front());
    if (!list.is_array()) throw DataError(file, "", std::string("expected a list of ") + what);
    return list;
}

// Used for messages only. When no file is located, the resource path stands in, so a message still
// names something.
std::string FileOf(const std::string& resourcePath) {
    std::string file = engine::Resources::Locate(resourcePath, {".json", ".txt"}).string();
    return file.empty() ? resourcePath : file;
}

// The text of a data table; `what` names the table for the message when it is missing.
std::string ReadTableText(const std::string& resourcePath, const char* what) {
    try {
        return engine::Resources::LoadText(resourcePath);
    } catch (const engine::AssetError&) {
        // The asset error is turned into a DataError so that callers have a single exception type
        // to handle, whether a table is absent or malformed.
        throw DataError(resourcePath, "", std::string(what) + " is missing from " + engine::Resources::Root().string());
    }
}

constexpr const char* kFighterCatalog = "the fighter catalog";
constexpr const char* kShopCatalog = "the shop catalog";
constexpr const char* kWaveTable = "the wave table";
constexpr const char* kCatalogInteger = "a 32-bit integer";

PlayerData ReadFighter(EntryReader& r) {
    using R = FighterRanges;
    std::int32_t id = r.Int("ID");
    std::string plane = r.Name("Plane");
    // The store takes the price off a balance as it is: a negative one would pay the player.
    std::int32_t price = r.Int("Price", R::kPrice);
    auto option = static_cast<ShopData::PRICE_TYPE>(r.Int("Payment option", R::kPaymentOption));
    // One key after the other, so the first problem is always the same one.
    float speed = r.Float("Speed", R::kSpeed);
    float turn = r.Float("Turn", R::kTurn);
    float feverSpeed = r.Float("Fever_Speed", R::kFeverSpeed);
    float feverTurn = r.Float("Fever_Turn", R::kFeverTurn);
    return PlayerData(plane, id, FighterStatus(speed, turn), FighterStatus(feverSpeed, feverTurn), price, option);
}

ShopData ReadGood(EntryReader& r) {
    using R = GoodsRanges;
    auto type = static_cast<ShopData::GOODS_TYPE>(r.Int("Type", R::kType));
    std::string name = r.Name("Name");
    const json* priceValue = r.Value("Price");
    std::string priceText = priceValue ? JsonDataParser::ValueText(*priceValue) : std::string();
    // <price>(<price type>): the decimal before the first "(", the integer up to the next ")".
    std::size_t open = priceText.find('(');
    std::size_t close = open == std::string::npos ? open : priceText.find(')', open + 1);
    float price = 0.0f;
    std::int32_t priceType = 0;
    if (close == std::string::npos || !Trim(std::string_view(priceText).substr(close + 1)).empty() ||
        !JsonDataParser::ParseFloat(std::string_view(priceText).substr(0, open), price) ||
        !JsonDataParser::ParseInt(std::string_view(priceText).substr(open + 1, close - open - 1), priceType)) {
        if (priceValue) r.Fail("Price", Quote(priceText) + " is not of the form <price>(<price type>)");
    } else if (!R::kPriceType.Holds(static_cast<double>(priceType))) {
        r.Fail("Price", R::kPriceType.Refusal(std::to_string(priceType)));
    } else if (!R::kPrice.Holds(price)) {
        // The shop takes the price off a balance as it is: a negative price would pay the player.
        r.Fail("Price", R::kPrice.Refusal(engine::FloatText(price)));
    }
    // The shop adds the count to what the player holds: a negative count would take items away.
    std::int32_t count = r.Int("Count", R::kCount);
    return ShopData(name, type, static_cast<ShopData::PRICE_TYPE>(priceType), count, price);
}

// The wave table: every problem is kept (the data check lists them all); the reader of the game
// stops at the first.
MissileData ReadPatternMissile(EntryReader& r, const std::string& name, const TrackingStatus& tracking) {
    using R = WaveRanges;
    float lifeTime = r.Float("Missile_Life Time", R::kMissileLifeTime);
    auto kind = static_cast<MISSILE_KIND>(r.Int("Type", R::kMissileType));
    auto direction = MissileStatus::STRAIGHT_DIRECTION::NONE;
    if (kind == MISSILE_KIND::Straight)
        direction = static_cast<MissileStatus::STRAIGHT_DIRECTION>(r.Int("Straight_Direction", R::kStraightDirection));
    return MissileData(MissileStatus(kind, lifeTime, direction, name), tracking);
}

EnemyData ReadPatternFighter(EntryReader& r, const std::string& name, const TrackingStatus& tracking) {
    using R = WaveRanges;
    float fireDelay = r.Float("Fire_Delay", R::kFireDelay);
    std::int32_t count = r.Int("Fire_Missile", R::kFireMissile);
    float shotMove = r.Float("Fire_Missile_Move Speed", R::kMoveSpeed);
    float shotTurn = r.Float("Fire_Missile_Turn Speed", R::kTurnSpeed);
    auto kind = static_cast<MISSILE_KIND>(r.Int("Type", R::kMissileType));
    std::int32_t lifeTime = r.Int("Missile_Life Time", R::kFighterLifeTime);
    // The fighter's shots live 15 s, come from no corner and home within 50 degrees.
    MissileData shot(MissileStatus(kind, 15.0f, MissileStatus::STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(shotTurn, shotMove, 50.0f));
    return EnemyData(tracking, EnemyStatus(fireDelay, shot, name, count, static_cast<float>(lifeTime)));
}

PatternData ReadPatternEntry(const json& entry, std::size_t index, std::vector<TableProblem>& problems) {
    using R = WaveRanges;
    EntryReader r(entry, "entry", index, "a whole number", problems);
    if (!r.IsObject()) return PatternData();
    PatternData pattern(r.Int("Wave_Time", R::kWaveTime));
    std::string name = r.Name("Object Name");
    std::int32_t type = r.Int("Object_Type");
    float move = r.Float("Move Speed", R::kMoveSpeed);
    float limit = r.Float("LimitDegree", R::kLimitDegree);
    float turn = r.Float("Turn Speed", R::kTurnSpeed);
    TrackingStatus tracking(turn, move, limit);
    if (type == 1) {
        MissileData missile = ReadPatternMissile(r, name, tracking);
        if (missile.missileStatus.missileKind == MISSILE_KIND::Straight)
            pattern.AddStraightMissile(missile.missileStatus.straightDirection, missile);
        else
            pattern.AddMissileObject(missile);
    } else if (type == 2) {
        pattern.AddFighterObject(ReadPatternFighter(r, name, tracking));
    }
    return pattern;
}

std::vector<PatternData> ReadPatternTable(const std::string& text, std::vector<TableProblem>& problems) {
    std::vector<PatternData> patterns;
    json list;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, list, problem)) {
        problems.push_back({problem.where, problem.what});
        return patterns;
    }
    AddRepeatedKeys(text, "entry", problems);
    if (!list.is_array()) {
        problems.push_back({"", "expected a list of wave entries"});
        return patterns;
    }
    if (list.empty()) problems.push_back({"", "the table holds no entry"});
    patterns.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) patterns.push_back(ReadPatternEntry(list[i], i, problems));
    return patterns;
}
}  // namespace

// Numbers keep their JSON spelling: 3 becomes "3" and 3.0 becomes "3.0", which ParseInt then
// refuses because of the ".0". A null becomes the text "null". The replace handler keeps dump from
// throwing on invalid UTF-8 inside a nested value.
std::string JsonDataParser::ValueText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The plus sign is removed by hand because std::from_chars does not take one. The end must be
// reached, so "12x" fails, and so does 2147483648, which is one too large. Use the value only when
// the result is true: after "12x" it already holds 12.
bool JsonDataParser::ParseInt(std::string_view text, std::int32_t& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool JsonDataParser::ParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float parsed = 0.0f;
    auto [end, ec] = engine::FloatFromChars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

PlayerDataDictionary JsonDataParser::ParsePlayerData(const std::string& text, const std::string& file) {
    json list = ParseList(text, file, "fighters");
    PlayerDataDictionary fighters;
    std::vector<TableProblem> problems;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EntryReader reader(list[i], "element", i, kCatalogInteger, problems);
        PlayerData fighter = ReadFighter(reader);
        std::int32_t id = fighter.id;
        if (problems.empty() && !fighters.Add(std::move(fighter))) reader.Fail("ID", "fighter id " + std::to_string(id) + " appears twice");
        if (!problems.empty()) Throw(file, problems.front());
    }
    return fighters;
}

ShopDataDictionary JsonDataParser::ParseShopData(const std::string& text, const std::string& file) {
    json list = ParseList(text, file, "goods");
    ShopDataDictionary goods{{ShopData::GOODS_TYPE::ITEM, {}}, {ShopData::GOODS_TYPE::COIN, {}}, {ShopData::GOODS_TYPE::DIAMOND, {}}};
    std::vector<TableProblem> problems;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EntryReader reader(list[i], "element", i, kCatalogInteger, problems);
        ShopData good = ReadGood(reader);
        if (!problems.empty()) Throw(file, problems.front());
        goods[good.goodsType].push_back(std::move(good));
    }
    return goods;
}

PlayerDataDictionary JsonDataParser::ReadPlayerData(const std::string& resourcePath) {
    std::string text = ReadTableText(resourcePath, kFighterCatalog);
    return ParsePlayerData(text, FileOf(resourcePath));
}

ShopDataDictionary JsonDataParser::ReadShopData(const std::string& resourcePath) {
    std::string text = ReadTableText(resourcePath, kShopCatalog);
    return ParseShopData(text, FileOf(resourcePath));
}

std::vector<PatternData> JsonDataParser::ParseGamePatternData(const std::string& text, const std::string& file) {
    std::vector<TableProblem> problems;
    std::vector<PatternData> patterns = ReadPatternTable(text, problems);
    // Problems are recorded in the order of reading, so the front one is the first in the table. A
    // single problem rejects the whole table, and no partly read pattern reaches the game.
    if (!problems.empty()) throw DataError(file, problems.front().where, problems.front().what);
    return patterns;
}

std::vector<std::string> JsonDataParser::CheckGamePatternData(const std::string& text, const std::string& file) {
    std::vector<TableProblem> problems;
    ReadPatternTable(text, problems);
    std::vector<std::string> lines;
    // The exception is built just for its text and never thrown, so a line of the data check reads
    // exactly like the error the game would give for the same problem.
    for (const TableProblem& p : problems) lines.push_back(DataError(file, p.where, p.what).what());
    return lines;
}

std::string JsonDataParser::TableFile(const std::string& resourcePath) { return FileOf(resourcePath); }

std::string JsonDataParser::LoadTableText(const std::string& resourcePath) { return ReadTableText(resourcePath, kWaveTable); }

std::vector<PatternData> JsonDataParser::ReadGamePatternData(const std::string& resourcePath) {
    // The text comes first: if the table is missing, this throws under the resource path, and
    // FileOf is needed only for errors in the content.
    std::string text = ReadTableText(resourcePath, kWaveTable);
    return ParseGamePatternData(text, FileOf(resourcePath));
}

}  // namespace contrail
