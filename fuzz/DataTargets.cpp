// The save record, the settings, the wave table and both catalogs, fed as the game reads them.

#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "LoaderTargets.h"
#include "Targets.h"
#include "data/GameSettings.h"
#include "data/JsonDataParser.h"
#include "data/SaveData.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"
#include "game/Pattern.h"

namespace contrail::fuzz {

namespace fs = std::filesystem;

void SetUpFiles() {
    engine::Log::SetQuiet(true);
    FuzzScratch& scratch = FuzzScratch::Get();
    engine::Resources::SetRoot(scratch.assets());
    std::string error;
    if (!engine::DataPath::Init(scratch.data().string(), error)) Broken("no data folder: " + error);
}

// The save file's text: any JSON object reads as a record fit to be saved, bad values made sound; the
// exact reader takes it only when nothing had to be made sound; and the text the game writes for the
// record reads back the same, exactly, carrying every key.
void RunSaveRecord(std::string_view bytes) {
    const std::string text(bytes);
    SaveData record;
    std::string reason;
    SaveReading found;
    if (!SaveData::Read(text, record, reason, found)) {
        if (reason.empty()) Broken("a save record was refused without a reason");
        Refused(reason);
        return;
    }
    if (!record.Problem().empty()) Broken("a save record read with a problem: " + record.Problem());
    if (found.soundKeys + found.absentKeys.size() > static_cast<std::size_t>(kSaveKeyCount)) Broken("more sound keys than a record has");
    SaveData exact;
    if (SaveData::FromText(text, exact, reason) != found.Clean()) Broken("the exact reader disagrees on a record: " + reason);
    SaveData again;
    SaveReading foundAgain;
    if (!SaveData::Read(record.ToText(), again, reason, foundAgain)) Broken("a written record does not read back: " + reason);
    if (!(again == record)) Broken("a written record reads back different");
    if (!foundAgain.Clean()) Broken("a written record reads with a problem: " + foundAgain.Problems());
    if (!foundAgain.absentKeys.empty()) Broken("a written record lacks \"" + foundAgain.absentKeys.front() + "\"");
}

// The user's Settings.json in the data folder, then the same bytes as `--settings FILE`. A broken user
// file never stops start-up; a refused override says why; settings that load pass the game's checks.
void RunSettings(std::string_view bytes) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    const fs::path shipped = FuzzScratch::ShippedAssets();
    std::string error;
    scratch.ClearData();
    FuzzScratch::Write(GameSettings::UserFile(), bytes);
    if (!GameSettings::Load(shipped, "", error)) Broken("a user settings file stopped start-up: " + error);
    if (!GameSettings::Check(engine::Settings::All(), "loaded").empty()) Broken("the loaded settings fail the checks");

    scratch.ClearData();
    const fs::path override = scratch.data() / "Override.json";
    FuzzScratch::Write(override, bytes);
    engine::Settings::Clear();
    if (GameSettings::Load(shipped, override.string(), error)) {
        if (!GameSettings::Check(engine::Settings::All(), "loaded").empty()) Broken("the loaded settings fail the checks");
    } else if (error.empty()) {
        Broken("an override settings file was refused without a message");
    }
    GameSettings::CheckFiles(shipped, override.string());
    scratch.ClearData();
}

// The wave table as the in-game manager reads it, and as --check-data lists its problems: the table
// loads exactly when the check finds nothing, and a refusal is the check's first problem. A table
// that loads is merged into the waves of a play, as every play's start does.
void RunWaveTable(std::string_view bytes) {
    const std::string path = "Fuzz/WaveTable";
    FuzzScratch::Write(FuzzScratch::Get().assets() / (path + ".json"), bytes);
    std::vector<std::string> problems = JsonDataParser::CheckGamePatternData(std::string(bytes), JsonDataParser::TableFile(path));
    try {
        std::vector<PatternData> table = JsonDataParser::ReadGamePatternData(path);
        if (!problems.empty()) Broken("a wave table loads although the check finds: " + problems.front());
        std::vector<Pattern> waves = Pattern::CreateRandomPattern(table);
        for (const PatternData& entry : table)
            if (entry.phaseTime < 0 || static_cast<std::size_t>(entry.phaseTime) >= waves.size() ||
                !waves[static_cast<std::size_t>(entry.phaseTime)].Exists())
                Broken("an entry's second has no wave");
    } catch (const engine::AssetError& e) {
        if (problems.empty()) Broken(std::string("a wave table is refused although the check finds nothing: ") + e.what());
        if (problems.front() != e.what()) Broken(std::string("the refusal \"") + e.what() + "\" is not the check's first problem");
    }
}

void RunFighterCatalog(std::string_view bytes) {
    FuzzScratch::Write(FuzzScratch::Get().assets() / "Fuzz/PlayerData.json", bytes);
    try {
        PlayerDataDictionary fighters = JsonDataParser::ReadPlayerData("Fuzz/PlayerData");
        for (const PlayerData& fighter : fighters)
            if (fighters.Find(fighter.id) != &fighter) Broken("a fighter is not found by its id");
    } catch (const engine::AssetError& e) {
        Refused(e);
    }
}

void RunShopCatalog(std::string_view bytes) {
    FuzzScratch::Write(FuzzScratch::Get().assets() / "Fuzz/ShopData.json", bytes);
    try {
        ShopDataDictionary goods = JsonDataParser::ReadShopData("Fuzz/ShopData");
        if (goods.size() != 3) Broken("the shop catalog lacks a goods type");
        for (const auto& [type, list] : goods)
            for (const ShopData& good : list)
                if (good.goodsType != type) Broken("a good is filed under another type");
    } catch (const engine::AssetError& e) {
        Refused(e);
    }
}

}  // namespace contrail::fuzz
