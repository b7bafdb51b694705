// contrail --check-data: every problem of the data tables and templates is reported, one per line.
#include "data/AssetsCopyFixture.h"
#include "engine/scene/AssetError.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;

using CheckDataTest = test::AssetsCopyFixture;

TEST_F(CheckDataTest, TheShippedTablesAndScenesAreGood) {
    EXPECT_EQ(Check(), 0) << output_;
    EXPECT_EQ(output_, "All data tables and templates are good\n");
}

TEST_F(CheckDataTest, EveryProblemIsReported) {
    // Fighter 0 costs something and the placeholder is not last (and flies a sprite that does not exist).
    std::string fighters = ReadFile(assets_ / "Data/PlayerData.json");
    fighters.replace(fighters.find("\"Price\": 0"), 10, "\"Price\": 5");
    fighters.replace(fighters.find("CommingSoon"), 11, "Fighter12");
    WriteFile(assets_ / "Data/PlayerData.json", fighters);
    // A shop catalog that does not parse.
    WriteFile(assets_ / "Data/ShopData.json", R"([{"Type":1,"Name":"Flare1","Price":"300","Count":1}])");
    // A user settings file with an unknown key.
    WriteFile(dir_ / "Settings.json", R"({"nonsense":1})");
    // Two broken templates and a scene that names a missing one.
    WriteFile(assets_ / "Prefab/UI/Good.json", R"({"name":"Good"})");
    WriteFile(assets_ / "Prefab/UI/Unknown.json", R"({"name":"X","components":[{"type":"NoSuchComponent"}]})");
    WriteFile(assets_ / "Prefab/Broken.json", "{");
    WriteFile(assets_ / "Scenes/Extra.json", R"({"name":"Extra","objects":[{"template":"Prefab/Missing"}]})");
    // A table another folder registered.
    RegisterDataCheck("Data/Pattern", [] { throw engine::AssetError("Data/Pattern.json", "[3] \"Time\"", "not a number"); });

    EXPECT_EQ(Check(), 9) << output_;
    EXPECT_TRUE(Reported("PlayerData.json: element 0, key \"Price\": fighter 0 is owned from the start and must be free"));
    EXPECT_TRUE(Reported("PlayerData.json: element 12, key \"Plane\": the last fighter must be \"CommingSoon\""));
    EXPECT_TRUE(Reported("ShopData.json: element 0, key \"Price\": \"300\" is not of the form <price>(<price type>)"));
    EXPECT_TRUE(Reported("Settings.json: nonsense: not a setting of this game"));
    EXPECT_TRUE(Reported("Unknown.json: /components/0/type: unknown component type \"NoSuchComponent\""));
    EXPECT_TRUE(Reported("Broken.json"));
    EXPECT_TRUE(Reported("Extra.json: /objects/0/template"));
    EXPECT_TRUE(Reported("Data/Pattern.json: [3] \"Time\": not a number"));
    EXPECT_TRUE(Reported("PlayerData.json: element 12, key \"Plane\": no sprite \"Fighter12\""));
    EXPECT_TRUE(Reported("9 problems found"));
}

}  // namespace
