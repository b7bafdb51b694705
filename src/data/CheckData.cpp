/*
 * Checks the game's data files in one run and prints one line per problem. CheckData drives it: a
 * Report counts the lines, and the catalog, template, scene and registered checks go through
 * Report::Run, so an exception ends only the check that threw it. Catalogs, templates and scenes
 * also add the assets they name to one shared list, which AssetCheck goes through at the very end,
 * so the order inside CheckData matters. Two process-wide lists hold the registered checks, which
 * have to be filled before CheckData is called.
 */
#include "data/CheckData.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "app/SceneManager.h"
#include "data/AssetCheck.h"
#include "data/DataError.h"
#include "data/GameSettings.h"
#include "data/JsonDataParser.h"
#include "data/ShopData.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

namespace contrail {

namespace fs = std::filesystem;
using engine::AssetError;
using engine::Resources;

namespace {
constexpr const char* kPlayerData = "Data/PlayerData";
constexpr const char* kShopData = "Data/ShopData";
constexpr const char* kPatternData = "Data/EnemyData_v0.5_2020-02-12";

// The list is built on the first call, so a registration made while another file's statics are
// being set up still finds it ready. Nothing looks for duplicates: a name registered twice is
// checked twice.
std::vector<std::pair<std::string, std::function<void()>>>& Checks() {
    static std::vector<std::pair<std::string, std::function<void()>>> checks;
    return checks;
}

std::vector<std::pair<std::string, std::function<void(const ProblemReport&)>>>& Reports() {
    static std::vector<std::pair<std::string, std::function<void(const ProblemReport&)>>> reports;
    return reports;
}

// Keeps a reference to the stream, which must outlive it. Lines go out as they are added, so those
// a check wrote before throwing stay printed and counted.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}
    void Add(const std::string& line) {
        out_ << line << '\n';
        ++count_;
    }
    // Runs one check, turning what it throws into a problem line.
    void Run(const std::string& name, const std::function<void()>& check) {
        // An AssetError, and so a DataError, carries the file in its text and is printed as it is.
        // Another exception gets the check's name in front, since its text alone would not say
        // which table failed.
        try {
            check();
        } catch (const AssetError& e) {
            Add(e.what());
        } catch (const std::exception& e) {
            Add(name + ": " + e.what());
        }
    }
    int count() const { return count_; }

private:
    std::ostream& out_;
    int count_ = 0;
};

// Counts from zero: At(2, "ID") gives element 2, key "ID", which is the third entry of the file.
std::string At(std::size_t index, const char* key) { return "element " + std::to_string(index) + ", key \"" + key + "\""; }

// The fighter store relies on ids 0, 1, 2, ... in file order and the placeholder last; each fighter's
// "Plane" is the sprite it flies with. The ranges of the figures are the reader's.
void CheckFighters(Report& report, std::vector<engine::AssetUse>& uses) {
    std::string file = Resources::Locate(kPlayerData, {".json", ".txt"}).string();
    PlayerDataDictionary fighters = JsonDataParser::ReadPlayerData(kPlayerData);
    if (fighters.size() < 2) report.Add(file + ": expected at least one fighter and the placeholder");
    std::size_t i = 0;
    for (const PlayerData& f : fighters) {
        // With ids 0, 2, 1 both element 1 and element 2 are reported, since each is held against
        // its own position.
        if (f.id != static_cast<std::int32_t>(i)) report.Add(file + ": " + At(i, "ID") + ": expected id " + std::to_string(i));
        uses.push_back({engine::ASSET_KIND::SPRITE, f.spriteName, file + ": " + At(i, "Plane")});
        // One comparison finds both mistakes. If the placeholder stands at index 1 of three
        // fighters, element 1 is reported for having the name too early and element 2 for lacking
        // it.
        bool last = i + 1 == fighters.size();
        if (last != (f.spriteName == "CommingSoon"))
            report.Add(file + ": " + At(i, "Plane") + (last ? ": the last fighter must be \"CommingSoon\"" : ": only the last fighter may be \"CommingSoon\""));
        ++i;
    }
    // Without a fighter 0 the price test is skipped; the size or id test above has already
    // reported that list.
    if (const PlayerData* first = fighters.Find(0); first && first->price != 0)
        report.Add(file + ": " + At(0, "Price") + ": fighter 0 is owned from the start and must be free");
}

// Each good's "Name" is the sprite the shop shows it with; the shop must hold every item and pack the
// game names. The ranges of the numbers are the reader's.
void CheckGoods(Report& report, std::vector<engine::AssetUse>& uses) {
    std::string file = Resources::Locate(kShopData, {".json", ".txt"}).string();
    ShopDataDictionary goods = JsonDataParser::ReadShopData(kShopData);
    // Gathers what the catalog offers while walking it, so the loops below can look for what the
    // game expects. Goods beyond those expectations are no problem.
    std::set<std::string> items;
    std::set<int> coins, diamonds;
    for (const auto& [type, list] : goods) {
        for (const ShopData& g : list) {
            std::string where = file + ": " + ShopData::GoodsTypeName(type) + " good \"" + engine::PrintableText(g.name) + "\"";
            uses.push_back({engine::ASSET_KIND::SPRITE, g.name, where + ", key \"Name\""});
            if (type == ShopData::GOODS_TYPE::ITEM) items.insert(g.name);
            if (type == ShopData::GOODS_TYPE::COIN) coins.insert(g.count);
            // Only packs priced in money count here: a diamond good of the right size with another
            // price type does not fill the place of a diamond pack.
            if (type == ShopData::GOODS_TYPE::DIAMOND && g.priceType == ShopData::PRICE_TYPE::MONEY) diamonds.insert(g.count);
            if (g.priceType == ShopData::PRICE_TYPE::MONEY && type != ShopData::GOODS_TYPE::DIAMOND)
                report.Add(where + ": goods paid with money are granted as diamonds; only diamond packs may cost money");
        }
    }
    for (const ShopItem& item : kShopItems)
        if (!items.count(item.name)) report.Add(file + ": no item good \"" + std::string(item.name) + "\"");
    for (std::int32_t n : kCoinPacks)
        if (!coins.count(n)) report.Add(file + ": no coin good of " + std::to_string(n));
    for (std::int32_t n : kDiamondPacks)
        if (!diamonds.count(n)) report.Add(file + ": no diamond pack of " + std::to_string(n) + " priced in money");
}

// The resource paths of the .json files under a folder of the store, sorted.
std::vector<std::string> ResourcesUnder(const std::string& folder) {
    // A folder that does not exist gives an empty list, not a problem. Paths lose their extension
    // and use forward slashes on every platform: Prefab/UI/Panel.json under the root becomes
    // "Prefab/UI/Panel", the form the loaders take.
    std::vector<std::string> paths;
    fs::path root = Resources::Root();
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return paths;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), root, ec);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the problem lines in the same order
    // from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The build list as the scene loader reads it: every entry a scene file, and a scene for every build
// index the game loads (the loading scene, then the in-game scene).
void CheckBuildList(Report& report) {
    std::string file;
    std::vector<std::string> scenes = engine::SceneLoader::ReadBuildListFile(file);
    // AssetError is built only for the wording of its message and is not thrown, so one run can
    // list several missing scenes.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (Resources::Locate(scenes[i], {".json"}).empty())
            report.Add(AssetError(file, "/scenes/" + std::to_string(i), "no such scene \"" + scenes[i] + "\"").what());
    // A build index of n needs n + 1 entries, hence the added one.
    constexpr std::size_t kScenesLoaded = static_cast<std::size_t>(SceneManager::SCENE_KIND::INGAME) + 1;
    if (scenes.size() < kScenesLoaded)
        report.Add(AssetError(file, "/scenes", "the game loads " + std::to_string(kScenesLoaded) + " scenes by build index; the list has " +
                                                   std::to_string(scenes.size())).what());
}

// The scene that was read is dropped: what counts is what reading it throws and which assets it
// names.
void CheckScene(const std::string& path) {
    std::string file;
    engine::SceneLoader::ReadScene(path, file);
}
}  // namespace

void RegisterDataCheck(std::string name, std::function<void()> check) { Checks().emplace_back(std::move(name), std::move(check)); }

void RegisterDataReport(std::string name, std::function<void(const ProblemReport& report)> check) {
    Reports().emplace_back(std::move(name), std::move(check));
}

// Also empties the assets registered from code, so all registrations start again from nothing.
void ClearDataChecks() {
    Checks().clear();
    Reports().clear();
    AssetCheck::ClearCodeAssets();
}

int CheckData(std::ostream& out, const std::string& settingsOverride) {
    Report report(out);
    for (const engine::SettingsProblem& p : GameSettings::CheckFiles(Resources::Root(), settingsOverride)) report.Add(p.Text());
    std::vector<engine::AssetUse> uses;  // what the catalogs, templates and scenes name
    report.Run(kPlayerData, [&] { CheckFighters(report, uses); });
    report.Run(kShopData, [&] { CheckGoods(report, uses); });
    // This check returns its problems as lines, while a table that cannot be loaded throws and is
    // caught by Run.
    report.Run(kPatternData, [&] {
        std::string text = JsonDataParser::LoadTableText(kPatternData);
        for (const std::string& line : JsonDataParser::CheckGamePatternData(text, JsonDataParser::TableFile(kPatternData))) report.Add(line);
    });
    for (const auto& [name, check] : Checks()) report.Run(name, check);
    {
        // The recorder works on `uses` while templates and scenes are read, and the block ends its
        // life before AssetCheck goes through the list.
        engine::AssetUseRecorder recorder(uses);
        Resources::ClearCache();  // every template is read afresh, so each notes what it names
        for (const std::string& path : ResourcesUnder("Prefab")) report.Run(path, [&] { Resources::LoadTemplate(path); });
        // The build list lies among the scenes but is not one, so it is left out here and gets its
        // own check below.
        for (const std::string& path : ResourcesUnder("Scenes"))
            if (path != "Scenes/BuildList") report.Run(path, [&] { CheckScene(path); });
    }
    report.Run("Scenes/BuildList", [&] { CheckBuildList(report); });
    // Refers to the local report, so a registered check must not keep this function after it
    // returns.
    const ProblemReport add = [&report](const std::string& line) { report.Add(line); };
    // The init-capture gives the lambda an ordinary reference, because structured bindings could
    // not be captured directly before C++20.
    for (const auto& [name, check] : Reports()) report.Run(name, [&, &check = check] { check(add); });
    AssetCheck::CheckLanguageTables(add);
    // Has to come after the steps that fill `uses`; run earlier, it would miss the assets they
    // add.
    AssetCheck::Check(uses, add);
    out << (report.count() == 0 ? std::string("All data tables and templates are good")
                                : std::to_string(report.count()) + (report.count() == 1 ? " problem" : " problems") + " found")
        << '\n';
    return report.count();
}

}  // namespace contrail
