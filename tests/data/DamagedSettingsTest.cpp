// Damaged and special files in place of the player's own settings file in the data folder: the game
// starts from the shipped settings, says what is wrong, and keeps a file that holds no settings aside
// so that the next start is clean. A file of sound JSON whose values do not fit stays where it is.
#include "data/GameSettings.h"
#include "data/ShippedSettingsFixture.h"
#include "data/SpecialFile.h"
#include "data/UnprivilegedScope.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;
using engine::Settings;

// What stands in place of the file.
using KIND = test::FILE_KIND;

struct Damage {
    const char* name;
    KIND kind;
    std::string bytes;     // the file's content (HUGE: its start)
    const char* reported;  // what the error line says is wrong
    bool keptAside;        // false: sound JSON whose values do not fit, left for the player to mend
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const std::string kChange = R"({"gameServices":{"signIn":"fail"}})";

const Damage kDamages[] = {
    {"Empty", KIND::BYTES, "", "the text is empty", true},
    {"Truncated", KIND::BYTES, R"({"gameServices":{"signIn":)", "not valid JSON", true},
    {"NulBytes", KIND::BYTES, std::string(32, '\0'), "a NUL byte", true},
    {"Utf16", KIND::BYTES, std::string("\xFF\xFE{\0}\0", 6), "a NUL byte", true},
    {"TrailingGarbage", KIND::BYTES, kChange + "]]", "not valid JSON", true},
    {"TwoObjects", KIND::BYTES, kChange + kChange, "not valid JSON", true},
    {"NotAnObject", KIND::BYTES, R"(["gameServices"])", "expected one object of settings", true},
    {"BeyondADouble", KIND::BYTES, R"({"ads":{"loadSeconds":1e400}})", "a number out of range", true},
    {"DeepNesting", KIND::BYTES, std::string(5000, '[') + std::string(5000, ']'), "nested more than", true},
    {"FiftyMegabytes", KIND::HUGE, kChange, "larger than a file of ours can be", true},
    {"Folder", KIND::FOLDER, kChange, "a folder, not a file", true},
    {"NamedPipe", KIND::FIFO, kChange, "a named pipe, not a file", true},
    {"LinkToDevZero", KIND::LINK_TO_ZERO, kChange, "a device, not a file", true},
    {"DanglingLink", KIND::DANGLING_LINK, kChange, "a link to Settings.json.gone, which does not exist", true},
    {"LinkLoop", KIND::LINK_LOOP, kChange, "a link loop", true},
    {"Mode000", KIND::MODE_000, kChange, "cannot be opened (Permission denied)", true},
    {"WrongKind", KIND::BYTES, R"({"gameServices":{"signIn":true}})", "gameServices.signIn: expected a text", false},
    {"UnknownKey", KIND::BYTES, R"({"gameServices":{"signIn":"fail","sign_in":"ok"}})",
     "gameServices.sign_in: not a setting of this game", false},
    {"RepeatedKey", KIND::BYTES, R"({"gameServices":{"signIn":"ok","signIn":"fail"}})", "gameServices.signIn: the key is repeated", false},
};

class DamagedSettingsTest : public test::ShippedSettingsFixture, public ::testing::WithParamInterface<Damage> {
protected:
    static void Put(const fs::path& file, const Damage& d) { test::PutSpecialFile(file, d.kind, d.bytes); }

    // One start's settings load, refused what the mode bits refuse even as root.
    bool Load() {
        Settings::Clear();
        test::UnprivilegedScope scope;
        EXPECT_TRUE(scope.dropped());
        EXPECT_TRUE(ModeBitsCount()) << "mode 000 would not be refused here";
        std::string error;
        bool loaded = GameSettings::Load(assets_, "", error);
        EXPECT_TRUE(error.empty()) << error;
        return loaded;
    }
};

TEST_P(DamagedSettingsTest, TheGameStartsFromTheShippedSettingsAndSaysWhatIsWrong) {
    const Damage& d = GetParam();
    fs::path user = GameSettings::UserFile();
    Put(user, d);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Settings::Text("gameServices.signIn"), "ok") << "nothing of the file applies";
    EXPECT_EQ(GameSettings::Version(), "1.0.0");
    EXPECT_TRUE(ErrorContains(d.reported)) << "no line says what is wrong";
    EXPECT_TRUE(ErrorContains("Ignored the settings in " + user.string()));
    auto aside = FilesStartingWith(dir_, "Settings.json.broken-");
    if (d.keptAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ErrorContains("kept it as " + aside[0]));
        EXPECT_FALSE(fs::exists(fs::symlink_status(user)));
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(ReadFile(user), d.bytes) << "the player's file is left to mend";
    }

    // The next start meets the same file only when it was left in place.
    errors_.clear();
    ASSERT_TRUE(Load());
    EXPECT_EQ(errors_.empty(), d.keptAside);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSettingsTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(DamagedSettingsTest, AByteOrderMarkOrALinkToAFileElsewhereIsTaken) {
    fs::path user = GameSettings::UserFile();
    WriteFile(user, "\xEF\xBB\xBF" + kChange);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Settings::Text("gameServices.signIn"), "fail");
    fs::remove(user);
    WriteFile(dir_ / "elsewhere" / "Mine.json", kChange);
    fs::create_symlink(dir_ / "elsewhere" / "Mine.json", user);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Settings::Text("gameServices.signIn"), "fail");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
