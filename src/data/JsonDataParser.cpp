/*
 * Turns the JSON text of the two catalogs and the wave table into typed records. A table's text is
 * loaded, parsed as a list and read element by element, with each value going through ValueText
 * and, for numbers, ParseInt or ParseFloat. The catalogs use ElementReader, which throws at the
 * first bad key. The wave table uses PatternEntryReader, which notes the problem and reads on, so
 * that one pass can serve both the game, which throws the first problem, and the data check, which
 * lists them all.
 */
#include "data/JsonDataParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "data/DataError.h"
#include "engine/scene/Resources.h"
#include "engine/core/JsonText.h"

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

// A value quoted for a message, cut short when long.
std::string Quote(const std::string& text) {
    constexpr std::size_t kMax = 40;
    return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}

// Reads the keys of one catalog element; every failure names the file, the element and the key.
class ElementReader {
public:
    // Element and file name are kept by reference and must outlive the reader. The object check
    // belongs here because the lookups by key below rely on it.
    ElementReader(const json& element, const std::string& file, std::size_t index)
        : element_(element), file_(file), index_(index) {
        if (!element.is_object()) throw DataError(file_, "element " + std::to_string(index_), "expected an object");
    }

    std::string Text(const char* key) const {
        auto it = element_.find(key);
        if (it == element_.end()) Fail(key, "missing");
        return JsonDataParser::ValueText(*it);
    }
    std::int32_t Int(const char* key) const {
        std::string text = Text(key);
        std::int32_t value = 0;
        if (!JsonDataParser::ParseInt(text, value)) Fail(key, Quote(text) + " is not a 32-bit integer");
        return value;
    }
    float Float(const char* key) const {
        std::string text = Text(key);
        float value = 0.0f;
        if (!JsonDataParser::ParseFloat(text, value)) Fail(key, Quote(text) + " is not a decimal number");
        return value;
    }
    [[noreturn]] void Fail(const char* key, const std::string& what) const {
        throw DataError(file_, "element " + std::to_string(index_) + ", key \"" + key + "\"", what);
    }

private:
    const json& element_;
    const std::string& file_;
    std::size_t index_;
};

// An empty list is accepted here and gives an empty catalog; the wave table, read by
// ReadPatternTable, treats it as a problem.
json ParseList(const std::string& text, const std::string& file, const char* what) {
    json list;
    engine::JsonProblem problem;
    if (!engine::ParseJson(text, list, problem)) throw DataError(file, problem.where, problem.what);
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

PlayerData ReadFighter(const ElementReader& r) {
    std::int32_t id = r.Int("ID");
    std::string plane = r.Text("Plane");
    std::int32_t price = r.Int("Price");
    // The store takes the price off a balance as it is: a negative one would pay the player.
    if (price < 0) r.Fail("Price", std::to_string(price) + " is negative");
    std::int32_t option = r.Int("Payment option");
    // Checked before the cast below, because static_cast would turn any number into a PRICE_TYPE
    // without complaint.
    if (option < 0 || option > 3) r.Fail("Payment option", std::to_string(option) + " is not a price type (0 to 3)");
    FighterStatus normal(r.Float("Speed"), r.Float("Turn"));
    FighterStatus fever(r.Float("Fever_Speed"), r.Float("Fever_Turn"));
    return PlayerData(plane, id, normal, fever, price, static_cast<ShopData::PRICE_TYPE>(option));
}

ShopData ReadGood(const ElementReader& r) {
    std::int32_t type = r.Int("Type");
    if (type < 1 || type > 3) r.Fail("Type", std::to_string(type) + " is not a goods type (1 to 3)");
    std::string name = r.Text("Name");
    std::string priceText = r.Text("Price");
    // <price>(<price type>): the decimal before the first "(", the integer up to the next ")".
    std::size_t open = priceText.find('(');
    // For "3.5(2)" open is 3 and close is 5, so the price is the three characters "3.5" and the
    // type the one character "2". Without a "(" close is npos as well, so a single test covers
    // either bracket being absent.
    std::size_t close = open == std::string::npos ? open : priceText.find(')', open + 1);
    float price = 0.0f;
    std::int32_t priceType = 0;
    // The bracket test comes first, as the positions after it mean something only when both were
    // found. Only blanks may follow the ")", so "3.5(2)(1)" is refused, while "3.5 ( 2 )" passes
    // because both parsers trim their part.
    if (close == std::string::npos || !Trim(std::string_view(priceText).substr(close + 1)).empty() ||
        !JsonDataParser::ParseFloat(std::string_view(priceText).substr(0, open), price) ||
        !JsonDataParser::ParseInt(std::string_view(priceText).substr(open + 1, close - open - 1), priceType))
        r.Fail("Price", Quote(priceText) + " is not of the form <price>(<price type>)");
    if (priceType < 0 || priceType > 3) r.Fail("Price", std::to_string(priceType) + " is not a price type (0 to 3)");
    // The shop takes the price off a balance and adds the count to what the player holds as they
    // are: a negative price would pay the player, a negative count take items away.
    if (price < 0.0f) r.Fail("Price", Quote(priceText) + " is negative");
    std::int32_t count = r.Int("Count");
    if (count < 0) r.Fail("Count", std::to_string(count) + " is negative");
    return ShopData(name, static_cast<ShopData::GOODS_TYPE>(type), static_cast<ShopData::PRICE_TYPE>(priceType), count, price);
}

// The wave table: every problem is kept (the data check lists them all); the reader of the game
// stops at the first. Entries are read key by key, a bad key giving a problem and a zero value.
constexpr std::int32_t kMaxWaveTime = 36000;  // ten hours of play: a later second is a typing slip

struct TableProblem {
    std::string where;
    std::string what;
};

// Unlike ElementReader it never throws on a bad key: Fail appends to the shared problem list and
// the getters return a value regardless. What they return is fit for use only if the list has not
// grown.
class PatternEntryReader {
public:
    PatternEntryReader(const json& entry, std::size_t index, std::vector<TableProblem>& problems)
        : entry_(entry), index_(index), problems_(problems) {}

    bool IsObject() const { return entry_.is_object(); }
    std::string Text(const char* key) {
        auto it = entry_.find(key);
        if (it == entry_.end()) {
            Fail(key, "missing");
            return {};
        }
        return JsonDataParser::ValueText(*it);
    }
    std::int32_t Int(const char* key) {
        std::string text = Text(key);
        std::int32_t value = 0;
        // Text has already reported a missing key and returned an empty text. The contains test
        // keeps that from being reported a second time as "not a whole number".
        if (entry_.contains(key) && !JsonDataParser::ParseInt(text, value)) Fail(key, Quote(text) + " is not a whole number");
        return value;
    }
    float Float(const char* key) {
        std::string text = Text(key);
        float value = 0.0f;
        if (entry_.contains(key) && !JsonDataParser::ParseFloat(text, value)) Fail(key, Quote(text) + " is not a decimal number");
        return value;
    }
    // An integer in [low, high]; `what` names the range in the message.
    std::int32_t IntIn(const char* key, std::int32_t low, std::int32_t high, const char* what) {
        std::size_t before = problems_.size();
        std::int32_t value = Int(key);
        // The range is judged only if Int added no problem. Otherwise a "Type" of "abc" would be
        // reported twice, once as no number and once as 0 outside 1 to 2.
        if (problems_.size() == before && (value < low || value > high)) Fail(key, std::to_string(value) + " is not " + what);
        return value;
    }
    void Fail(const char* key, const std::string& what) {
        problems_.push_back({"entry " + std::to_string(index_) + ", key \"" + key + "\"", what});
    }

private:
    const json& entry_;
    std::size_t index_;
    std::vector<TableProblem>& problems_;
};

MissileData ReadPatternMissile(PatternEntryReader& r, const std::string& name, const TrackingStatus& tracking) {
    float lifeTime = r.Float("Missile_Life Time");
    auto kind = static_cast<MISSILE_KIND>(r.IntIn("Type", 1, 2, "a missile type (1 guided, 2 straight)"));
    auto direction = MissileStatus::STRAIGHT_DIRECTION::NONE;
    // The corner is read for straight missiles only, so a guided entry may leave
    // "Straight_Direction" out or hold anything there.
    if (kind == MISSILE_KIND::Straight)
        direction = static_cast<MissileStatus::STRAIGHT_DIRECTION>(r.IntIn("Straight_Direction", 0, 4, "a corner (0 to 4)"));
    return MissileData(MissileStatus(kind, lifeTime, direction, name), tracking);
}

EnemyData ReadPatternFighter(PatternEntryReader& r, const std::string& name, const TrackingStatus& tracking) {
    float fireDelay = r.Float("Fire_Delay");
    std::int32_t count = r.Int("Fire_Missile");
    float shotMove = r.Float("Fire_Missile_Move Speed");
    float shotTurn = r.Float("Fire_Missile_Turn Speed");
    auto kind = static_cast<MISSILE_KIND>(r.IntIn("Type", 1, 2, "a missile type (1 guided, 2 straight)"));
    // In a fighter entry this key is the stay of the fighter itself, not of its shots, and must be
    // a whole number: 7.5 is refused here but accepted in a missile entry, where it is read as a
    // decimal.
    std::int32_t lifeTime = r.Int("Missile_Life Time");
    // The fighter's shots live 15 s, come from no corner and home within 50 degrees.
    MissileData shot(MissileStatus(kind, 15.0f, MissileStatus::STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(shotTurn, shotMove, 50.0f));
    return EnemyData(tracking, EnemyStatus(fireDelay, shot, name, count, static_cast<float>(lifeTime)));
}

PatternData ReadPatternEntry(const json& entry, std::size_t index, std::vector<TableProblem>& problems) {
    PatternEntryReader r(entry, index, problems);
    if (!r.IsObject()) {
        problems.push_back({"entry " + std::to_string(index), "expected an object"});
        // The empty record keeps the result in step with the list, one record per entry. It is not
        // played, since the recorded problem makes ParseGamePatternData throw.
        return PatternData();
    }
    PatternData pattern(r.IntIn("Wave_Time", 0, kMaxWaveTime, "a second of play (0 to 36000)"));
    std::string name = r.Text("Object Name");
    std::int32_t type = r.Int("Object_Type");
    float move = r.Float("Move Speed");
    float limit = r.Float("LimitDegree");
    float turn = r.Float("Turn Speed");
    // The order is turn, move, limit, which differs from the order of reading above. All three are
    // floats, so a swap would compile without a word.
    TrackingStatus tracking(turn, move, limit);
    // The object type decides which further keys are asked for. Types 1 and 2 share the keys
    // above; with another value the pattern carries its time and no object.
    if (type == 1) {
        MissileData missile = ReadPatternMissile(r, name, tracking);
        // A straight missile is filed under the corner it comes from, a guided one has no corner
        // and goes in without it.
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
    if (!list.is_array()) {
        problems.push_back({"", "expected a list of wave entries"});
        return patterns;
    }
    // Recorded as a problem, so the game refuses a wave table without entries instead of starting
    // with no waves.
    if (list.empty()) problems.push_back({"", "the table holds no entry"});
    patterns.reserve(list.size());
    // Reading goes on after a bad entry, which is how the data check can report problems from
    // several entries in one run.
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
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // std::from_chars also reads "inf" and "nan", hence the isfinite test. The number is parsed
    // into a local first, so on failure the caller's value stays as it was.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

PlayerDataDictionary JsonDataParser::ParsePlayerData(const std::string& text, const std::string& file) {
    json list = ParseList(text, file, "fighters");
    PlayerDataDictionary fighters;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ElementReader reader(list[i], file, i);
        PlayerData fighter = ReadFighter(reader);
        // Copied out beforehand because the fighter is moved into Add, while the message for a
        // repeated id still needs the number.
        std::int32_t id = fighter.id;
        if (!fighters.Add(std::move(fighter))) reader.Fail("ID", "fighter id " + std::to_string(id) + " appears twice");
    }
    return fighters;
}

ShopDataDictionary JsonDataParser::ParseShopData(const std::string& text, const std::string& file) {
    json list = ParseList(text, file, "goods");
    // The three lists exist from the start, so a type without goods is found as an empty list and
    // not as a missing key.
    ShopDataDictionary goods{{ShopData::GOODS_TYPE::ITEM, {}}, {ShopData::GOODS_TYPE::COIN, {}}, {ShopData::GOODS_TYPE::DIAMOND, {}}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        ShopData good = ReadGood(ElementReader(list[i], file, i));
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
