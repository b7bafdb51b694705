// Language tables: the language shown, English fallback, missing keys, the change event, broken
// tables, the system language, and the tables the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Localization.h"

namespace {

using engine::Localization;
namespace fs = std::filesystem;

// Checks which text a key gives as the shown language changes, and what happens when a table is
// missing or broken. Small tables are written once to a temporary folder, and each test points the
// resource root there and starts from a reset state. A lookup goes to the shown language, then to
// English, then falls back to the key itself. The language, the system language and the resource
// root are shared by the whole process, so the resets around each test keep one test from deciding
// the outcome of the next.
class Localisation : public ::testing::Test {
protected:
    // One folder per test process: CTest runs the tests of this program side by side.
    static fs::path Folder() {
        return fs::path(::testing::TempDir()) / ("contrail_localization_assets_" + std::to_string(::getpid()));
    }
    static void Write(const std::string& language, const std::string& json) {
        fs::create_directories(Folder() / "Localization");
        // The temporary stream closes at the end of this statement, so the table is complete on
        // disk before anything loads it.
        std::ofstream(Folder() / "Localization" / (language + ".json")) << json;
    }
    static void SetUpTestSuite() {
        Write("English", R"({"OK": "OK", "Cancel": "Cancel", "ExitGame": "Exit the game?"})");
        // Cancel is left out on purpose: it is the key that has to fall back to English.
        Write("Korean", R"({"OK": "확인", "ExitGame": "게임을 종료하시겠습니까?"})");
        // The last three tables are each broken in their own way: a text that is a number, an
        // array at the top level, and JSON that is cut short.
        Write("Numbers", R"({"OK": "OK", "Count": 3})");
        Write("Listed", R"(["OK", "Cancel"])");
        Write("Garbled", R"({"OK": "OK",)");
    }
    void SetUp() override {
        engine::Application::Reset();
        // Set again for each test, because the test of the shipped tables points the root
        // elsewhere.
        engine::Resources::SetRoot(Folder());
        Localization::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        engine::Application::Reset();
    }
};

TEST_F(Localisation, MissingTextsComeFromEnglishThenTheKeyItself) {
    Localization::SetLanguage("Korean");
    EXPECT_EQ(Localization::language(), "Korean");
    EXPECT_EQ(Localization::Get("ExitGame"), "게임을 종료하시겠습니까?");
    EXPECT_EQ(Localization::Get("Cancel"), "Cancel");  // not in Korean: English
    EXPECT_EQ(Localization::Get("NoSuchKey"), "NoSuchKey");
    EXPECT_TRUE(Localization::Has("Cancel"));
    EXPECT_FALSE(Localization::Has("NoSuchKey"));
}

TEST_F(Localisation, ALanguageWithoutATableShowsEnglish) {
    Localization::SetLanguage("French");
    // The language reported is the one whose table is shown, not the one asked for.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("OK"), "OK");
}

TEST_F(Localisation, StartsInTheSystemLanguage) {
    // No SetLanguage follows, so the first Get has to pick the language by itself; the system
    // language must be in place before it.
    engine::Application::SetSystemLanguage("Korean");
    EXPECT_EQ(Localization::Get("OK"), "확인");
    EXPECT_EQ(Localization::language(), "Korean");
}

TEST_F(Localisation, ChangeEventFiresWhenTheLanguageShownChanges) {
    // Chosen before the handler is added, so that this first choice is not counted.
    Localization::SetLanguage("English");
    int changes = 0;
    std::string seen;
    Localization::languageChanged().Add([&] {
        ++changes;
        seen = Localization::Get("OK");  // labels read their texts again from the handler
    });
    struct Case {
        const char* language;
        int changesAfter;
    };
    // What counts is the table shown, not the name passed in. French has no table and falls back
    // to English, which is a change from Korean (2); asking for English after that changes nothing
    // (still 2).
    for (Case c : {Case{"Korean", 1}, Case{"Korean", 1}, Case{"French", 2}, Case{"English", 2}, Case{"Korean", 3}}) {
        Localization::SetLanguage(c.language);
        EXPECT_EQ(changes, c.changesAfter) << c.language;
    }
    EXPECT_EQ(seen, "확인");
}

TEST_F(Localisation, BrokenTablesNameTheFileAndKey) {
    const std::pair<const char*, const char*> cases[] = {{"Numbers", "Numbers.json: Count: the text must be a string"},
                                                         {"Listed", "Listed.json: a language table is an object"},
                                                         {"Garbled", "Garbled.json"}};
    for (auto [language, message] : cases) {
        try {
            Localization::SetLanguage(language);
            // A non-fatal failure, so the remaining tables are still tried.
            ADD_FAILURE() << language << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(Localisation, LocaleCodesMapToEnglishLanguageNames) {
    // Upper or lower case, the separator and the region make no difference: ZH_tw gives Chinese.
    // Unknown codes, the empty code and C give English.
    const std::pair<const char*, const char*> cases[] = {{"ko", "Korean"},   {"ko_KR", "Korean"}, {"en-US", "English"},
                                                         {"ZH_tw", "Chinese"}, {"ja", "Japanese"}, {"xx", "English"},
                                                         {"", "English"},    {"C", "English"}};
    for (auto [code, name] : cases) EXPECT_EQ(Localization::LanguageName(code), name) << code;
}

TEST_F(Localisation, SystemLanguageIsTheFirstKnownPreferredOne) {
    // SDL reads the preferred locales from LANG, then LANGUAGE.
    const char* names[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    // An optional tells a variable that was unset from one that was set but empty, and the string
    // keeps a copy, since the pointer from getenv may not survive the setenv calls below.
    std::optional<std::string> saved[4];
    for (int i = 0; i < 4; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    // Removed so that only the two variables set in the loop decide the result.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    struct Case {
        const char* lang;
        const char* language;  // null: unset
        const char* expected;
    };
    // In the second case xx is no known language, so the search moves on to LANGUAGE and finds de.
    for (Case c : {Case{"ko_KR.UTF-8", nullptr, "Korean"}, Case{"xx_YY.UTF-8", "de", "German"}, Case{"C", nullptr, "English"}}) {
        setenv("LANG", c.lang, 1);
        if (c.language) setenv("LANGUAGE", c.language, 1);
        else unsetenv("LANGUAGE");
        // This must stay an EXPECT: an ASSERT would leave the test before the environment is put
        // back.
        EXPECT_EQ(Localization::SystemLanguage(), c.expected) << c.lang;
    }
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST_F(Localisation, ShippedTablesCoverTheSameKeys) {
    engine::Resources::SetRoot(CONTRAIL_ASSETS);
    Localization::SetLanguage("Korean");
    EXPECT_EQ(Localization::Get("ExitGame"), "게임을 종료하시겠습니까?");
    EXPECT_EQ(Localization::Get("Point"), "포인트");
    nlohmann::json english = engine::Resources::LoadJson("Localization/English");
    nlohmann::json korean = engine::Resources::LoadJson("Localization/Korean");
    // Keys named outright, because the two loops below would also pass if both tables lacked the
    // same key.
    for (const char* key : {"ExitGame", "OK", "Cancel", "NotEnoughCoin", "NotEnoughDiamond", "Point"})
        EXPECT_TRUE(english.contains(key) && korean.contains(key)) << key;
    for (const auto& [key, text] : english.items()) EXPECT_TRUE(korean.contains(key)) << key << " has no Korean text";
    for (const auto& [key, text] : korean.items()) EXPECT_TRUE(english.contains(key)) << key << " has no English text";
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Get("ExitGame"), "Exit the game?");
}

}  // namespace
