// Damaged and special files in place of the save record or of its backup. Whatever is there, the game
// starts on the newest good record, keeps the bad file aside, says so in the log, and never overwrites
// a good backup; a second start then finds everything in order.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/DataFolderFixture.h"
#include "data/DataManager.h"
#include "data/SaveDataPrint.h"
#include "data/SpecialFile.h"
#include "data/UnprivilegedScope.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;

using test::kFiftyMegabytes;

// A complete record of the current version holding `coins`.
std::string Record(int coins) {
    // The version is set because a start leaves "1.0.0" in the record it loads, and the tests
    // compare whole records.
    SaveData r = SaveData::Default();
    r.version = "1.0.0";
    r.coin = coins;
    return r.ToText();
}

// A complete record of `coins` with the value of `key` replaced by `value`, as text.
std::string WithValue(const char* key, const std::string& value, int coins = 300) {
    // WithValue("coin", "-3") turns "coin":300, into "coin":-3, and leaves the rest as it was. The
    // value goes in unquoted, so a text has to bring its own quotes. The key must be one the
    // record holds.
    std::string text = Record(coins);
    // There is no space after the colon: the search relies on ToText() writing compact JSON.
    std::string mark = std::string("\"") + key + "\":";
    std::size_t at = text.find(mark) + mark.size();
    // The old value ends at the next comma or closing brace, so it must contain neither; a list of
    // two ids would be cut at its first comma.
    return text.replace(at, text.find_first_of(",}", at) - at, value);
}

// A record of `coins` without `keys`.
std::string Without(std::initializer_list<const char*> keys, int coins = 300) {
    // The ordered variant keeps the keys in the order they were written, so the result differs
    // from the full record by the erased keys alone.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(Record(coins));
    for (const char* key : keys) record.erase(key);
    return record.dump();
}

// Little-endian UTF-16 with its byte-order mark: "{" becomes 7B 00. Every ASCII character brings a
// zero byte, which is why the table expects this text to be refused for a NUL byte.
std::string Utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    // The braces make a string of two characters, the second a NUL; appending a C string would
    // lose it.
    for (char c : ascii) text += std::string{c, '\0'};
    return text;
}

// What stands in place of a file.
using KIND = test::FILE_KIND;

// What a damaged file still gives when no more complete record is there.
enum class GIVES { NOTHING, PARTIAL, MENDED };

// `gives` says which of the later fields count: `loads` is compared for PARTIAL and MENDED, `told`
// for MENDED alone, and NOTHING means a new record is started when no backup can help.
struct Damage {
    const char* name;
    KIND kind;
    std::string bytes;     // the file's content (HUGE: its start)
    const char* reported;  // what the error line says is wrong
    GIVES gives = GIVES::NOTHING;
    std::string loads;     // PARTIAL and MENDED: the record it loads, as text (version "1.0.0")
    std::string told;      // MENDED: the line that names the value made sound
};

// gtest finds this through the argument's namespace, so it must stay next to Damage. Failures then
// show the row's name instead of a dump of the struct's bytes.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

// For files that give no record at all. The two empty strings at the end are never compared.
Damage Bytes(const char* name, std::string bytes, const char* reported) { return {name, KIND::BYTES, std::move(bytes), reported, GIVES::NOTHING, {}, {}}; }
// The bytes are a sound record of 300 coins, an amount found in neither good file, so reading
// through the pipe, link or folder would show up in the loaded coins.
Damage Special(const char* name, KIND kind, const char* reported) { return {name, kind, Record(300), reported, GIVES::NOTHING, {}, {}}; }
// A record of 300 coins lacking keys: it loads with their defaults.
Damage Partial(const char* name, std::string bytes, const char* reported, std::string loads) {
    return {name, KIND::BYTES, std::move(bytes), reported, GIVES::PARTIAL, std::move(loads), {}};
}
// A record of 300 coins with one bad value: it loads with that value made sound and nothing else changed.
Damage Mended(const char* name, const char* key, const std::string& value, const char* reported, const char* loadsAs, std::string told) {
    // File and expectation come from the same record and differ in one value: for NegativeCoin the
    // file says "coin":-3 and the expected text "coin":0. Comparing whole texts proves that no
    // other value moved.
    return {name, KIND::BYTES, WithValue(key, value), reported, GIVES::MENDED, WithValue(key, loadsAs), std::move(told)};
}

// Builds what a record lacking `keys` should load as. It handles the three keys named below;
// another key would be ignored. A missing fighter list loads empty.
SaveData WithDefaults(std::initializer_list<const char*> keys) {
    SaveData r = SaveData::Default();
    r.version = "1.0.0";
    r.coin = 300;
    // Taking the keys as string_view makes == compare the characters and not the pointers.
    for (std::string_view key : keys) {
        if (key == "coin") r.coin = 0;
        if (key == "tutorialPlayTime") r.tutorialPlayTime = 0;
        if (key == "fighterUnlockList") r.fighterUnlockList.clear();
    }
    return r;
}

// A JSON text with its quotes, starting with an escaped control character. The table expects the
// log to show that character as \x1b and to cut the text after 76 of the 300 letters. It is
// defined before the table because objects of one file are initialised in order.
const std::string kLongText = "\"\\u001b" + std::string(300, 'x') + "\"";

// The rows fix how values are mended: too large a number becomes 2147483647, a negative count 0, a
// fraction loses its decimals (12.5 loads as 12), and bad list entries are dropped ([0,"3",7]
// loads as [0,7]). A fighter id out of range goes to 0 instead of the nearest limit. Text that
// does not parse, 1e400 included, gives nothing.
const Damage kDamages[] = {
    Bytes("Empty", "", "the file is empty"),
    Bytes("OnlySpaces", " \n\t ", "the text is empty"),
    Partial("EmptyObject", "{}", "it lacks \"version\", \"coin\"", WithDefaults({"coin", "fighterUnlockList"}).ToText()),
    Partial("MissingKeys", Without({"tutorialPlayTime", "fighterUnlockList"}), "it lacks \"tutorialPlayTime\", \"fighterUnlockList\"",
            WithDefaults({"tutorialPlayTime", "fighterUnlockList"}).ToText()),
    Bytes("Truncated", Record(300).substr(0, 60), "not valid JSON"),
    Bytes("NulBytes", std::string(64, '\0'), "line 1, column 1: a NUL byte"),
    Bytes("NulAfterTheRecord", Record(300) + std::string(1, '\0') + "{", "a NUL byte"),
    Bytes("Utf16", Utf16(Record(300)), "a NUL byte"),
    Bytes("ByteOrderMarkAlone", "\xEF\xBB\xBF", "not valid JSON"),
    Bytes("TrailingGarbage", Record(300) + "garbage", "not valid JSON"),
    Bytes("TwoObjects", Record(300) + Record(400), "not valid JSON"),
    Bytes("NotAnObject", R"(["coin",5])", "not a JSON object"),
    Mended("TextForANumber", "coin", "\"lots\"", "\"coin\" is not a 32-bit integer", "0",
           "\"coin\" is not a 32-bit integer (\"lots\"); it loads as 0"),
    Mended("LongTextForANumber", "coin", kLongText, "\"coin\" is not a 32-bit integer", "0",
           "\"coin\" is not a 32-bit integer (\"\\x1b" + std::string(76, 'x') + "...\"); it loads as 0"),
    Mended("NumberForAFlag", "isAgreement", "1", "\"isAgreement\" is not true or false", "false",
           "\"isAgreement\" is not true or false (1); it loads as false"),
    Mended("TextsInTheFighterList", "fighterUnlockList", "[\"0\"]", "\"fighterUnlockList\" is not a list", "[0]",
           "\"fighterUnlockList\" is not a list of fighter ids ([\"0\"]); it loads as [0]"),
    Mended("ATextInTheFighterList", "fighterUnlockList", "[0,\"3\",7]", "\"fighterUnlockList\" is not a list", "[0,7]",
           "\"fighterUnlockList\" is not a list of fighter ids ([0,\"3\",7]); it loads as [0,7]"),
    Mended("WholeFloat", "coin", "5.0", "\"coin\" is not a 32-bit integer", "5", "(5.0); it loads as 5"),
    Mended("Fraction", "score", "12.5", "\"score\" is not a 32-bit integer", "12", "\"score\" is not a 32-bit integer (12.5); it loads as 12"),
    Bytes("BeyondADouble", WithValue("coin", "1e400"), "a number out of range"),
    Mended("OneAboveInt32", "diamond", "2147483648", "\"diamond\" is not a 32-bit integer", "2147483647",
           "\"diamond\" is not a 32-bit integer (2147483648); it loads as 2147483647"),
    Mended("OneBelowInt32", "coin", "-2147483649", "\"coin\" is not a 32-bit integer", "0", "(-2147483649); it loads as 0"),
    Mended("BeyondInt64", "coin", "18446744073709551616", "\"coin\" is not a 32-bit integer", "2147483647", "); it loads as 2147483647"),
    Mended("FighterIdBeyond32Bits", "playerID", "4294967296", "\"playerID\" is not a 32-bit integer", "0",
           "\"playerID\" is not a 32-bit integer (4294967296); it loads as 0"),
    Mended("NegativeCoin", "coin", "-3", "\"coin\" is negative", "0", "\"coin\" is negative (-3); it loads as 0"),
    Mended("NegativeDiamond", "diamond", "-20", "\"diamond\" is negative", "0", "\"diamond\" is negative (-20); it loads as 0"),
    Mended("NegativeFlare", "flare", "-1", "\"flare\" is negative", "0", "\"flare\" is negative (-1); it loads as 0"),
    Mended("NegativeEmp", "emp", "-1", "\"emp\" is negative", "0", "\"emp\" is negative (-1); it loads as 0"),
    Mended("NegativeShield", "shield", "-1", "\"shield\" is negative", "0", "\"shield\" is negative (-1); it loads as 0"),
    Mended("NegativeScore", "score", "-7", "\"score\" is negative", "0", "\"score\" is negative (-7); it loads as 0"),
    Mended("Int32MinPlays", "playTime", "-2147483648", "\"playTime\" is negative", "0", "\"playTime\" is negative (-2147483648); it loads as 0"),
    Mended("ThirdHandSetting", "buttonDirection", "2", "\"buttonDirection\" is not 0 or 1", "0",
           "\"buttonDirection\" is not 0 or 1 (2); it loads as 0"),
    Mended("NumberForTheVersion", "version", "7", "\"version\" is not a text or null", "\"1.0.0\"",
           "\"version\" is not a text or null (7); it loads as null"),
    // The first occurrence of a repeated key is the one the game wrote in its place; the last was added.
    {"RepeatedCoin", KIND::BYTES, Record(300).insert(1, "\"coin\":1234,"), "\"coin\" appears more than once", GIVES::MENDED,
     WithValue("coin", "1234"), "\"coin\" appears more than once (first 1234, last 300); the first is read"},
    Bytes("DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "nested more than"),
    {"FiftyMegabytes", KIND::HUGE, Record(300), "larger than a file of ours can be", GIVES::NOTHING, {}, {}},
    Special("Folder", KIND::FOLDER, "a folder, not a file"),
    Special("NamedPipe", KIND::FIFO, "a named pipe, not a file"),
    Special("LinkToDevZero", KIND::LINK_TO_ZERO, "a link to /dev/zero, outside its folder"),
    Special("DanglingLink", KIND::DANGLING_LINK, "which does not exist"),
    Special("LinkLoop", KIND::LINK_LOOP, "a link loop"),
    Special("Mode000", KIND::MODE_000, "cannot be opened (Permission denied)"),
};

// Where the damage is: in the main file (with no backup, a good one or a damaged one), or in the
// backup of a good main file.
enum class SETUP { MAIN_ALONE, MAIN_WITH_GOOD_BACKUP, MAIN_WITH_DAMAGED_BACKUP, BACKUP_OF_GOOD_MAIN };
// Indexed by the value of SETUP, so both must keep the same order and length.
constexpr const char* kSetupNames[] = {"Alone", "WithGoodBackup", "WithDamagedBackup", "InTheBackup"};

// Cut off after 27 characters, so the parser runs out of text at column 28, the place the test
// expects in the log.
const std::string kDamagedBackup = "{\"version\":\"1.0.0\",\"coin\":1";

// Each parameter pairs a row of the table with a place for the damage. The helpers below also
// serve the plain tests of the class derived from this one.
class DamagedSaveTest : public test::DataFolderFixture,
                        public ::testing::WithParamInterface<std::tuple<Damage, SETUP>> {
protected:
    fs::path MainFile() const { return dir_ / "Data" / "SaveData.json"; }
    fs::path BackupFile() const { return dir_ / "Data" / "SaveData.json.bak"; }

    // The old file is removed first, since a pipe, folder or link cannot be created under a name
    // already taken.
    static void Put(const fs::path& file, const Damage& d) {
        fs::remove(file);
        test::PutSpecialFile(file, d.kind, d.bytes);
    }

    // The one entry kept aside for `file`, checked to be the damage itself.
    void ExpectKeptAside(const fs::path& file, const Damage& d) const {
        // Only the start of the name is known. The prefix for the main file does not match entries
        // of the backup, whose names go on with ".bak" before ".broken-". The assertion on the
        // count also guards the access to aside[0].
        auto aside = FilesStartingWith(file.parent_path(), file.filename().string() + ".broken-");
        ASSERT_EQ(aside.size(), 1u) << file.filename();
        fs::path kept = file.parent_path() / aside[0];
        // symlink_status() looks at the entry itself. Following it would fail for a dangling link
        // or a loop, and would describe /dev/zero for the third kind.
        fs::file_status status = fs::symlink_status(kept);
        // Each kind is recognised by what can be checked cheaply: the bytes where there are few,
        // the size for the huge file, and the type of the entry for pipes and links, whose content
        // must not be read.
        switch (d.kind) {
            case KIND::BYTES:
            case KIND::MODE_000: EXPECT_EQ(ReadFile(kept), d.bytes); break;
            case KIND::HUGE: EXPECT_EQ(fs::file_size(kept), kFiftyMegabytes); break;
            // The folder is expected to have moved as a whole, with the file inside it unchanged.
            case KIND::FOLDER: EXPECT_EQ(ReadFile(kept / "inside.json"), d.bytes); break;
            case KIND::FIFO: EXPECT_TRUE(fs::is_fifo(status)); break;
            default: EXPECT_TRUE(fs::is_symlink(status)); break;
        }
    }

    // True when one error line holds both texts.
    bool ErrorWith(const std::string& first, const std::string& second) const {
        // Both texts must be on the same line, so a reason logged for the backup cannot pass for
        // one about the main file.
        for (const std::string& line : errors_)
            if (line.find(first) != std::string::npos && line.find(second) != std::string::npos) return true;
        return false;
    }

    // One start of the game, refused what the mode bits refuse even as root.
    SaveData Start() {
        // The scope has to cover the call to Instance(), because the first call after a release is
        // what loads the files. Root would otherwise read a mode 000 file without trouble.
        test::UnprivilegedScope scope;
        EXPECT_TRUE(scope.dropped());
        EXPECT_TRUE(ModeBitsCount()) << "mode 000 would not be refused here";
        // The record is returned by value, so it can still be compared after the singletons are
        // released.
        return DataManager::Instance().CurrentData();
    }
};

// The coins tell which record won: 200 is the good main file, 100 the good backup, 300 the damaged
// file (unless the row alters its coins) and 0 a new record.
TEST_P(DamagedSaveTest, TheGameStartsOnTheNewestGoodRecordAndKeepsTheBadFileAside) {
    auto [d, setup] = GetParam();
    WriteFile(MainFile(), Record(200));
    WriteFile(BackupFile(), Record(100));
    switch (setup) {
        // Without its backup this setup is the next one, so it falls through to put the damage in
        // place.
        case SETUP::MAIN_ALONE: fs::remove(BackupFile()); [[fallthrough]];
        case SETUP::MAIN_WITH_GOOD_BACKUP: Put(MainFile(), d); break;
        case SETUP::MAIN_WITH_DAMAGED_BACKUP:
            Put(MainFile(), d);
            WriteFile(BackupFile(), kDamagedBackup);
            break;
        case SETUP::BACKUP_OF_GOOD_MAIN: Put(BackupFile(), d); break;
    }
    SaveData loaded = Start();

    switch (setup) {
        // In both setups the backup is no help, so what the damaged file itself still gives
        // decides the outcome.
        case SETUP::MAIN_ALONE:
        case SETUP::MAIN_WITH_DAMAGED_BACKUP:
            if (d.gives == GIVES::NOTHING) {
                EXPECT_EQ(loaded.coin, 0);
                EXPECT_TRUE(ErrorContains("starting from a new one"));
            } else {
                EXPECT_EQ(loaded.ToText(), d.loads) << "the file's record did not load as it should";
                EXPECT_FALSE(ErrorContains("starting from a new one"));
            }
            // A file that merely lacks keys is not treated as damaged here and stays where it is.
            // A mended one is kept aside even though its values are used, so the original bytes
            // are not lost.
            if (d.gives != GIVES::PARTIAL) {
                ExpectKeptAside(MainFile(), d);
                EXPECT_TRUE(ErrorWith("SaveData.json is damaged (", d.reported)) << "no line says what is wrong";
            }
            if (d.gives == GIVES::MENDED) {
                EXPECT_TRUE(ErrorWith("SaveData.json: ", d.told)) << "no line names the value made sound";
            }
            if (setup == SETUP::MAIN_WITH_DAMAGED_BACKUP) {
                EXPECT_TRUE(ErrorContains("SaveData.json.bak is damaged (line 1, column 28: not valid JSON)"));
                EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.bak.broken-").size(), 1u);
            } else if (d.gives == GIVES::PARTIAL) {
                // Without a damaged backup, missing keys alone produce no error line. The message
                // after << is evaluated on failure only, so front() is not called on an empty
                // list.
                EXPECT_TRUE(errors_.empty()) << errors_.front();
            }
            break;
        case SETUP::MAIN_WITH_GOOD_BACKUP:
            // The complete backup wins even over rows that could be loaded partly or mended, so a
            // partial file is kept aside here, unlike above.
            EXPECT_EQ(loaded.coin, 100);
            ExpectKeptAside(MainFile(), d);
            EXPECT_TRUE(ErrorWith("SaveData.json is damaged (", d.reported)) << "no line says what is wrong";
            EXPECT_TRUE(ErrorContains("progress restored from the backup"));
            // Compared byte for byte: the bad main file must not be copied over the one good
            // record.
            EXPECT_EQ(ReadFile(BackupFile()), Record(100)) << "the good backup was overwritten";
            break;
        case SETUP::BACKUP_OF_GOOD_MAIN:
            EXPECT_EQ(loaded.coin, 200);
            ExpectKeptAside(BackupFile(), d);
            EXPECT_TRUE(ErrorWith("SaveData.json.bak is damaged (", d.reported)) << "no line says what is wrong";
            EXPECT_EQ(ReadFile(MainFile()), Record(200));
            // It held 100 coins before the damage and 200 now, so it was written afresh from the
            // main file.
            EXPECT_EQ(ReadFile(BackupFile()), Record(200)) << "the backup is a copy of the good main file again";
            break;
    }
    EXPECT_EQ(loaded.version, "1.0.0");
    // Looking at the entry itself makes sure a real file now stands there, not a link that happens
    // to lead to a good one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(MainFile())));
    SaveData onDisk;
    std::string reason;
    // The file on disk must already hold the repaired record; a start that mended it in memory
    // only would have to repeat the work next time.
    ASSERT_TRUE(SaveData::FromText(ReadFile(MainFile()), onDisk, reason)) << reason;
    EXPECT_EQ(onDisk, loaded);

    if (HasFailure())
        for (const std::string& line : errors_) std::cerr << "  logged: " << line << "\n";

    // The next start finds a good record and nothing more to mend.
    Singletons::ReleaseAll();
    // What the first start logged is expected; from here on any error line is a failure.
    errors_.clear();
    EXPECT_EQ(Start(), loaded);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Joins the two names, for example "EmptyAlone" or "FolderInTheBackup".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Damage, SETUP>>& info) {
    return std::string(std::get<0>(info.param).name) + kSetupNames[static_cast<int>(std::get<1>(info.param))];
}

// Every row runs in all four setups, so a new row must state expectations that hold in each of
// them.
INSTANTIATE_TEST_SUITE_P(Table, DamagedSaveTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::Values(SETUP::MAIN_ALONE, SETUP::MAIN_WITH_GOOD_BACKUP,
                                                              SETUP::MAIN_WITH_DAMAGED_BACKUP, SETUP::BACKUP_OF_GOOD_MAIN)),
                         CaseName);

// Odd but sound files: each loads as it is, with no line and nothing kept aside.
class SoundSaveTest : public DamagedSaveTest {};

// These files look unusual but need no mending, so the test guards against a reader that is too
// strict. The good backup of 100 coins is there to show up if the main file is wrongly refused.
TEST_F(SoundSaveTest, OddButSoundFilesLoadAsTheyAre) {
    SaveData limits = SaveData::Default();
    limits.version = "1.0.0";
    // The counts are set to the largest 32-bit value, which has to load unchanged; one more would
    // be mended, as OneAboveInt32 shows.
    for (auto field : {&SaveData::coin, &SaveData::diamond, &SaveData::flare, &SaveData::emp, &SaveData::shield,
                       &SaveData::score, &SaveData::accmulateFlare, &SaveData::playTime, &SaveData::tutorialPlayTime})
        limits.*field = 2147483647;
    // The smallest 32-bit value is accepted here, where a negative count such as coins would load
    // as 0.
    limits.playerID = -2147483648;  // a catalog id, not a count
    struct Case {
        const char* name;
        std::string text;
        int coins;
    };
    // The mark is accepted in front of a record, though a mark alone is refused in the table
    // above. The second case also changes the order of the keys, since nlohmann::json sorts them.
    for (const Case& c : {Case{"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + Record(300), 300},
                          Case{"white space and line breaks", "\r\n" + nlohmann::json::parse(Record(12)).dump(2) + "\n", 12},
                          Case{"the limits of 32 bits", limits.ToText(), 2147483647}}) {
        // The manager has to be released before the files change hands, or Start() would return
        // the record of the previous case.
        Singletons::ReleaseAll();
        errors_.clear();
        WriteFile(MainFile(), c.text);
        WriteFile(BackupFile(), Record(100));
        EXPECT_EQ(Start().coin, c.coins) << c.name;
        EXPECT_TRUE(errors_.empty()) << c.name << ": " << errors_.front();
        EXPECT_TRUE(FilesStartingWith(dir_ / "Data", "SaveData.json.broken-").empty()) << c.name;
        // A sound backup is left alone at 100 coins even though the main file holds another
        // amount.
        EXPECT_EQ(ReadFile(BackupFile()), Record(100)) << c.name;
    }
    // This looks at the record still loaded from the last round, so the case with the limits must
    // stay last in the list.
    EXPECT_EQ(DataManager::Instance().CurrentData(), limits);
}

// The file and its backup compete on how many of the record's keys each holds once with a sound
// value; the file wins a tie. A record that loses is kept aside, and each start says what happened.
TEST_F(SoundSaveTest, TheMostCompleteSoundRecordWins) {
    // The repeated key sits in an object the record does not know. All 15 of its own values are
    // still sound, so it ties with a complete backup and wins, but the file counts as damaged and
    // is kept aside.
    const std::string repeatedOutside = Record(200).insert(1, "\"later\":{\"x\":1,\"x\":2},");
    struct Case {
        const char* name;
        std::string main, backup;
        int coins;  // of the record that loads
        bool mainAside, backupAside;
        const char* line;  // a line of the log that says what happened
    };
    // Two files each lacking one key tie at 14 of 15 and the main file wins with nothing kept
    // aside; lacking two keys against one is 13 to 14 and the backup wins. A bad value costs one
    // point like a missing key, and so does a repeated one.
    for (const Case& c : {
             Case{"an empty object against a backup lacking only the fighter list", "{}", Without({"fighterUnlockList"}, 100), 100,
                  true, true, "SaveData.json has 0 of the record's 15 values sound, its backup 14; progress restored from the backup SaveData.json.bak"},
             Case{"a file lacking one key against a backup lacking another", Without({"tutorialPlayTime"}, 200),
                  Without({"fighterUnlockList"}, 100), 200, false, false, "SaveData.json lacks \"tutorialPlayTime\"; they load at their defaults"},
             Case{"a file lacking two keys against a backup lacking one", Without({"tutorialPlayTime", "isAdsRemoved"}, 200),
                  Without({"fighterUnlockList"}, 100), 100, true, true, "SaveData.json has 13 of the record's 15 values sound, its backup 14"},
             Case{"a bad value against a backup lacking two keys", WithValue("diamond", "-1", 200),
                  Without({"tutorialPlayTime", "isAdsRemoved"}, 100), 200, true, true, "SaveData.json: \"diamond\" is negative (-1); it loads as 0"},
             Case{"a repeated key outside the record against a complete backup", repeatedOutside, Record(100), 200, true, false,
                  "SaveData.json is damaged (\"/later/x\" appears more than once)"},
             Case{"a repeated key of the record against a complete backup", Record(200).insert(1, "\"coin\":7,"), Record(100), 100, true,
                  false, "SaveData.json has 14 of the record's 15 values sound, its backup 15"},
         }) {
        Singletons::ReleaseAll();
        // Files kept aside in an earlier round would spoil the counts below, so the whole folder
        // is cleared.
        fs::remove_all(dir_ / "Data");
        log_.clear();
        WriteFile(MainFile(), c.main);
        WriteFile(BackupFile(), c.backup);
        SaveData loaded = DataManager::Instance().CurrentData();
        EXPECT_EQ(loaded.coin, c.coins) << c.name;
        EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.broken-").size(), c.mainAside ? 1u : 0u) << c.name;
        EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.bak.broken-").size(), c.backupAside ? 1u : 0u) << c.name;
        // All log lines are searched, not just errors, because the line about missing keys is not
        // an error.
        bool told = std::any_of(log_.begin(), log_.end(), [&c](const std::string& l) { return l.find(c.line) != std::string::npos; });
        EXPECT_TRUE(told) << c.name << ": no line \"" << c.line << "\"";
        SaveData onDisk;
        std::string reason;
        EXPECT_TRUE(SaveData::FromText(ReadFile(MainFile()), onDisk, reason)) << c.name << ": " << reason;
        EXPECT_EQ(onDisk, loaded) << c.name;
        // The next start loads the same record and has nothing to mend.
        Singletons::ReleaseAll();
        // Just the errors of the second start matter, so those of the first are dropped.
        errors_.clear();
        EXPECT_EQ(DataManager::Instance().CurrentData(), loaded) << c.name;
        EXPECT_TRUE(errors_.empty()) << c.name << ": " << errors_.front();
    }
}

// The program as a player starts it, over a named pipe in place of the save, a good backup, and a
// link to nothing in place of the settings: it runs, on the backup's record, and says what it met.
TEST_F(SoundSaveTest, TheProgramStartsOverSpecialFilesOnTheBackupsRecord) {
    // 321 coins and a score of 54 occur nowhere else, so finding them in the program's output
    // shows that the backup was loaded.
    SaveData backup = SaveData::Default();
    backup.version = "1.0.0";
    backup.coin = 321;
    backup.score = 54;
    WriteFile(BackupFile(), backup.ToText());
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
    // program that simply opened its save file would hang.
    ASSERT_EQ(::mkfifo(MainFile().c_str(), 0600), 0);
    // The target is relative and does not exist; the log is expected to name it just as it is
    // written here.
    fs::create_symlink("Elsewhere.json", dir_ / "Settings.json");
    // SDL's dummy drivers let the program run without a screen or sound device. `timeout` ends a
    // hanging run with a status other than 0, and 2>&1 brings the error stream into the pipe, as
    // popen() captures standard output only.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " CONTRAIL_PROGRAM
                          " --headless --frames 10 --assets " CONTRAIL_ASSETS " --data-dir " + dir_.string() + " 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[4096];
    // The output is read to its end before pclose(), so the program cannot block on a full pipe.
    // Appending by count keeps any NUL bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) output.append(buffer, n);
    // pclose() returns a wait status, not an exit code: it has to be tested with WIFEXITED and
    // decoded with WEXITSTATUS.
    int status = ::pclose(run);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("\"bestScore\":54,\"lastScore\":0,\"coins\":321,"), std::string::npos) << output;
    EXPECT_NE(output.find("SaveData.json is damaged (a named pipe, not a file); kept it as SaveData.json.broken-"), std::string::npos) << output;
    EXPECT_NE(output.find("progress restored from the backup"), std::string::npos) << output;
    EXPECT_NE(output.find("Settings.json: a link to Elsewhere.json, which does not exist"), std::string::npos) << output;
    // A regular file with the backup's exact text has taken the pipe's place, and the backup
    // itself is unchanged.
    EXPECT_EQ(ReadFile(MainFile()), backup.ToText());
    EXPECT_EQ(ReadFile(BackupFile()), backup.ToText());
    EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.broken-").size(), 1u);
    // The settings link is treated like the save: moved aside under its own name, not deleted.
    EXPECT_EQ(FilesStartingWith(dir_, "Settings.json.broken-").size(), 1u);
}

}  // namespace
