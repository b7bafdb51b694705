#pragma once
// Reads the fighter and shop catalogs and the wave table from the resource store. Every value is
// taken as the text of its JSON value and then parsed, so 3.5 and "3.5" read alike; keys are matched
// exactly, spaces included. A table that is missing, is not a list, repeats a key, lacks a key, holds
// a value that does not parse or one outside the range a play can use (data/TableRanges.h), or a name
// that is not a JSON string, fails with one DataError naming the file, the element and the key.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PatternData.h"
#include "data/PlayerDataDictionary.h"
#include "data/ShopData.h"

namespace contrail {

// The shop catalog: the goods of each type in file order; ITEM, COIN and DIAMOND are always there.
using ShopDataDictionary = std::map<ShopData::GOODS_TYPE, std::vector<ShopData>>;

class JsonDataParser {
public:
    // The fighter catalog at a resource path ("Data/PlayerData"). Throws DataError.
    static PlayerDataDictionary ReadPlayerData(const std::string& resourcePath);
    // The shop catalog at a resource path ("Data/ShopData"). Throws DataError.
    static ShopDataDictionary ReadShopData(const std::string& resourcePath);

    // The wave table at a resource path ("Data/EnemyData_v0.5_2020-02-12"): one record per entry, in
    // file order. Throws DataError naming the file, the entry index and the key of the first problem.
    static std::vector<PatternData> ReadGamePatternData(const std::string& resourcePath);

    // The same from text; `file` names it in messages.
    static PlayerDataDictionary ParsePlayerData(const std::string& text, const std::string& file);
    static ShopDataDictionary ParseShopData(const std::string& text, const std::string& file);
    static std::vector<PatternData> ParseGamePatternData(const std::string& text, const std::string& file);
    // Every problem of a wave table's text, one line each (file, entry index, key); empty when good.
    static std::vector<std::string> CheckGamePatternData(const std::string& text, const std::string& file);
    // The wave table's file for messages, and its text (DataError when it is missing).
    static std::string TableFile(const std::string& resourcePath);
    static std::string LoadTableText(const std::string& resourcePath);

    // The text form of a JSON value: a string's own characters, anything else as JSON writes it.
    static std::string ValueText(const nlohmann::json& value);
    // A whole text as a 32-bit decimal integer (surrounding blanks allowed).
    static bool ParseInt(std::string_view text, std::int32_t& value);
    // A whole text as a finite decimal with "." as the decimal point (surrounding blanks allowed).
    static bool ParseFloat(std::string_view text, float& value);
};

}  // namespace contrail
