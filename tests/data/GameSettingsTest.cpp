// The settings: the shipped file, the user's file in the data folder and --settings FILE.
#include "data/GameSettings.h"
#include "data/ShippedSettingsFixture.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;
using engine::Settings;

// Loads the settings from a test's own copy of the shipped assets, from a user file in the data
// folder and from an optional override file, and checks which values win and how faults are told.
// The tests write these files first, then call Load, then read the merged result back through
// Settings. Two error channels matter: a fault in the shipped or override file makes Load return
// false and fills error_, while a fault in the user file leaves Load true and shows up in the
// captured log lines, errors_.
class GameSettingsTest : public test::ShippedSettingsFixture {
protected:
    bool Load(const std::string& overrideFile = "") { return GameSettings::Load(assets_, overrideFile, error_); }
    // The shipped file with one value replaced (a dotted key).
    void EditShipped(const std::string& key, const nlohmann::json& value) {
        // Parsed as ordered_json so that the rewritten file keeps the shipped order of keys and
        // differs only in the edited one.
        nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(ReadFile(assets_ / "Settings.json"));
        nlohmann::ordered_json* node = &shipped;
        std::string rest = key;
        // Steps down one object per dot and leaves the last part in rest: for
        // "gameServices.ids.achievement_pro_pilot", node ends at ids and rest is
        // "achievement_pro_pilot". A key without a dot, such as "version", skips the loop and
        // edits the root.
        for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest.erase(0, dot + 1)) node = &(*node)[rest.substr(0, dot)];
        // A discarded value has no JSON form, so it serves as the mark for "remove this key".
        if (value.is_discarded()) node->erase(rest);
        else (*node)[rest] = value;
        WriteFile(assets_ / "Settings.json", shipped.dump(2));
    }

    std::string error_;
};

TEST_F(GameSettingsTest, TheShippedFileLoads) {
    ASSERT_TRUE(Load()) << error_;
    EXPECT_EQ(GameSettings::Version(), "1.0.0");
    EXPECT_EQ(Settings::Text("gameServices.signIn"), "ok");
    EXPECT_EQ(Settings::Text("rewards.backendServer"), "") << "the reward service is off until configured";
    EXPECT_TRUE(GameSettings::Check(Settings::All(), "loaded").empty());
}

TEST_F(GameSettingsTest, TheUserFileThenTheOverrideChangeValues) {
    WriteFile(GameSettings::UserFile(), R"({"gameServices":{"signIn":"fail","playerName":"Ace"}})");
    fs::path extra = dir_ / "extra.json";
    // Sets signIn again but not playerName, so the checks below show both that the override wins
    // over the user file and that the merge goes key by key: "Ace" survives.
    WriteFile(extra, R"({"gameServices":{"signIn":"signedOut"},"ads":{"loadSeconds":3}})");
    ASSERT_TRUE(Load(extra.string())) << error_;
    EXPECT_EQ(Settings::Text("gameServices.signIn"), "signedOut");
    EXPECT_EQ(Settings::Text("gameServices.playerName"), "Ace");
    EXPECT_EQ(Settings::Number("ads.loadSeconds"), 3.0) << "an integer may stand for a decimal";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(GameSettingsTest, ABrokenUserFileIsReportedAndIgnored) {
    struct Case {
        const char* text;
        const char* reported;
    };
    // The first text is 12 characters long, so column 13 is the place just past its end. The third
    // also holds a version that differs from the shipped one, which lets the Version check below
    // catch a file applied in part.
    for (Case c : {Case{"{\"version\": ", "line 1, column 13: not valid JSON"},
                   Case{R"({"gameServices":{"signIn":"maybe"}})", "gameServices.signIn: expected one of ok, fail, signedOut"},
                   Case{R"({"gameServices":{"sign_in":"ok"},"version":"9.9"})", "gameServices.sign_in: not a setting of this game"},
                   Case{R"({"rewards":{"cSN":"12"}})", "rewards.cSN: expected an integer"},
                   // The stand-in ads count these down and show them in whole seconds.
                   Case{R"({"ads":{"rewardSeconds":1000000000000}})", "ads.rewardSeconds: must be at most 3600 seconds"},
                   Case{R"({"ads":{"interstitialCloseSeconds":3601}})", "ads.interstitialCloseSeconds: must be at most 3600 seconds"},
                   // The desktop group: what the pause form's switches and the window can set.
                   Case{R"({"desktop":{"soundVolume":1.5}})", "desktop.soundVolume: must be from 0 to 1"},
                   Case{R"({"desktop":{"musicVolume":-0.25}})", "desktop.musicVolume: must be from 0 to 1"},
                   Case{R"({"desktop":{"windowWidth":5}})", "desktop.windowWidth: must be 0 (no size remembered) or from 16 to 16384"},
                   Case{R"({"desktop":{"windowHeight":100000}})", "desktop.windowHeight: must be 0 (no size remembered) or from 16 to 16384"},
                   Case{R"({"desktop":{"shake":"sideways"}})", "desktop.shake: expected one of full, reduced, off"},
                   Case{R"(["not", "an", "object"])", "expected one object of settings"}}) {
        // Without these two resets, a line or a value left by the previous case could satisfy this
        // one's checks.
        errors_.clear();
        Settings::Clear();
        WriteFile(GameSettings::UserFile(), c.text);
        ASSERT_TRUE(Load()) << error_;
        EXPECT_TRUE(ErrorContains(c.reported)) << c.text;
        EXPECT_TRUE(ErrorContains("Ignored the settings in")) << c.text;
        EXPECT_EQ(GameSettings::Version(), "1.0.0") << "none of the file applies";
        EXPECT_EQ(Settings::Text("gameServices.signIn"), "ok");
    }
}

TEST_F(GameSettingsTest, ABrokenShippedFileStopsStartUpNamingFileAndKey) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* message;
    };
    // Each case puts one fault into an otherwise intact file. The 1 for controlsHintShown shows
    // that a number does not pass for true.
    for (Case c : {Case{"version", 5, "version: expected a text"}, Case{"version", "", "version: must not be empty"},
                   Case{"gameServices.ids.achievement_pro_pilot", nlohmann::json::value_t::discarded,
                        "gameServices.ids.achievement_pro_pilot: missing"},
                   Case{"ads.loadSeconds", -1, "ads.loadSeconds: must not be negative"},
                   Case{"desktop.fullscreen", "NaN", "desktop.fullscreen: expected true or false"},
                   Case{"desktop.controlsHintShown", 1, "desktop.controlsHintShown: expected true or false"},
                   Case{"desktop.soundVolume", 100, "desktop.soundVolume: must be from 0 to 1"}}) {
        // Starts again from the intact file, since the previous case's edit would otherwise add a
        // second fault.
        fs::copy_file(fs::path(CONTRAIL_ASSETS) / "Settings.json", assets_ / "Settings.json", fs::copy_options::overwrite_existing);
        EditShipped(c.key, c.value);
        EXPECT_FALSE(Load());
        // Compared whole, so the message must hold the file's path, the key and nothing more.
        EXPECT_EQ(error_, (assets_ / "Settings.json").string() + ": " + c.message);
    }
    // A key said twice: the JSON library would keep the last without a word.
    std::string shipped = ReadFile(fs::path(CONTRAIL_ASSETS) / "Settings.json");
    // Done on the text because a parsed object cannot hold one key twice. The search includes the
    // closing quote, so it does not stop at "loadSeconds", and the old value ends up behind the
    // second "load".
    WriteFile(assets_ / "Settings.json", shipped.replace(shipped.find("\"load\""), 6, "\"load\": \"fail\", \"load\""));
    EXPECT_FALSE(Load());
    EXPECT_EQ(error_, (assets_ / "Settings.json").string() + ": ads.load: the key is repeated");
    WriteFile(assets_ / "Settings.json", "{\n  \"version\": \"1.0.0\",,\n}");
    EXPECT_FALSE(Load());
    EXPECT_EQ(error_, (assets_ / "Settings.json").string() + ": line 2, column 22: not valid JSON");
}

TEST_F(GameSettingsTest, ABrokenOverrideFileStopsStartUp) {
    fs::path extra = dir_ / "extra.json";
    WriteFile(extra, R"({"gameServices":{"leaderboardWrite":"sometimes"}})");
    // The user file may fail and the game still starts; a file named on the command line may not.
    EXPECT_FALSE(Load(extra.string()));
    EXPECT_EQ(error_, extra.string() + ": gameServices.leaderboardWrite: expected one of ok, fail");
    EXPECT_FALSE(Load((dir_ / "missing.json").string()));
    EXPECT_NE(error_.find("missing.json does not exist"), std::string::npos) << error_;
}

TEST_F(GameSettingsTest, NoValueEverAppearsInAMessage) {
    // Every value carries the same marker word, so one search per line finds a leak of any of
    // them.
    WriteFile(GameSettings::UserFile(), R"({"rewards":{"aesKey":"SECRET-0123","aesIv":["SECRET-89AB"],"password":"SECRET-4567"}})");
    ASSERT_TRUE(Load());
    // Without a logged line the loop below would check nothing and pass.
    ASSERT_FALSE(errors_.empty());
    for (const std::string& line : errors_) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
