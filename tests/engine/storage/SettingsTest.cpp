// Layered settings: a base file defines the keys and their kinds; later files change values only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/storage/Settings.h"

namespace {

using engine::Settings;
using engine::SettingsProblem;
namespace fs = std::filesystem;

// Checks how settings are loaded from a base file, changed by a later file and read back by dotted
// key. Settings are reached through static calls and outlive a test, so each test starts by
// loading the same base and ends by clearing it. Problems gather in one list across calls and are
// compared as printed text.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "contrail-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Holds a value of each kind the tests use, with groups nested two deep.
        Write("base.json", R"({"name":"a","count":2,"scale":1.5,"on":true,"group":{"inner":"x","deeper":{"n":1}}})");
        ASSERT_TRUE(Settings::LoadBase(dir_ / "base.json", problems_));
    }
    void TearDown() override {
        Settings::Clear();
        fs::remove_all(dir_);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is closed before its path is returned. The text
        // is not checked, which lets tests write broken JSON.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const SettingsProblem& p : problems_) t.push_back(p.Text());
        return t;
    }
    fs::path dir_;
    std::vector<SettingsProblem> problems_;
};

TEST_F(SettingsTest, DottedKeysAndTypedReads) {
    EXPECT_EQ(Settings::Text("group.inner"), "x");
    EXPECT_EQ(Settings::Integer("group.deeper.n"), 1);
    EXPECT_EQ(Settings::Number("scale"), 1.5);
    EXPECT_TRUE(Settings::Flag("on"));
    EXPECT_EQ(Settings::Text("count", "fallback"), "fallback") << "another kind reads as the fallback";
    EXPECT_EQ(Settings::Find("group.missing"), nullptr);
    // A path that goes on through a plain value finds nothing, just like a missing key.
    EXPECT_EQ(Settings::Find("name.below"), nullptr);
    Settings::Set("new.group.key", "v");
    EXPECT_EQ(Settings::Text("new.group.key"), "v");
}

TEST_F(SettingsTest, AnOverlayChangesOnlyKnownKeysOfTheSameKind) {
    // Refusals are per key. A whole number may stand for a fraction (3 for 1.5), but 2.5 is
    // refused for a count, which stays 2; "inner" changes although its neighbour "deeper" is
    // refused.
    fs::path user = Write("user.json", R"({"name":"b","count":2.5,"scale":3,"on":"yes","group":{"inner":"y","deeper":5},"extra":1})");
    ASSERT_TRUE(Settings::Overlay(user, problems_));
    EXPECT_EQ(Settings::Text("name"), "b");
    EXPECT_EQ(Settings::Number("scale"), 3.0);
    EXPECT_EQ(Settings::Text("group.inner"), "y");
    EXPECT_EQ(Settings::Integer("count"), 2);
    EXPECT_TRUE(Settings::Flag("on"));
    std::string f = user.string() + ": ";
    // Problems come in key order, not in the order of the file.
    EXPECT_EQ(Texts(), (std::vector<std::string>{f + "count: expected an integer", f + "extra: not a setting of this game",
                                                 f + "group.deeper: expected a group of settings", f + "on: expected true or false"}));
}

// A key from the player's file, and the file's name, reach a message with their control bytes escaped.
TEST_F(SettingsTest, AProblemPrintsTheKeyAndTheFileEscaped) {
    fs::path user = Write("user\x1b[2J.json", "{\"\\u001b]0;title\\u0007\": 1}");
    ASSERT_TRUE(Settings::Overlay(user, problems_));
    EXPECT_EQ(Texts(), std::vector<std::string>{(dir_ / "user\\x1b[2J.json").string() + ": \\x1b]0;title\\x07: not a setting of this game"});
}

TEST_F(SettingsTest, AFileThatIsNotAnObjectChangesNothing) {
    fs::path broken = Write("broken.json", "{\"name\":\n\"b\"");
    EXPECT_FALSE(Settings::Overlay(broken, problems_));
    EXPECT_FALSE(Settings::LoadBase(broken, problems_));
    EXPECT_EQ(Settings::Text("name"), "a");
    ASSERT_EQ(problems_.size(), 2u);
    // The second line holds the three characters "b" in quotes, so the text breaks off at column
    // 4.
    EXPECT_EQ(problems_[0].Text(), broken.string() + ": line 2, column 4: not valid JSON");
}

}  // namespace
