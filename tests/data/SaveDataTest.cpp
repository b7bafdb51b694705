// The save record and its file: first run, version stamping, old files, imports, damaged files and
// failed writes.
#include <sys/stat.h>
#include <unistd.h>

#include "app/MainManager.h"
#include "data/DataManager.h"
#include "data/DataFolderFixture.h"
#include "data/SaveDataPrint.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;
using engine::AtomicFile;

constexpr const char* kFirstRun =
    R"({"version":"1.0.0","coin":0,"diamond":0,"flare":0,"emp":0,"shield":0,"playerID":0,"score":0,)"
    R"("accmulateFlare":0,"playTime":0,"tutorialPlayTime":0,"isAgreement":false,"isAdsRemoved":false,)"
    R"("buttonDirection":0,"fighterUnlockList":[0]})";

class SaveDataTest : public test::DataFolderFixture {
protected:
    fs::path MainFile() const { return dir_ / "Data" / "SaveData.json"; }
    fs::path BackupFile() const { return dir_ / "Data" / "SaveData.json.bak"; }
    // A new run: the manager is built again and reads the folder.
    DataManager& Restart() {
        Singletons::ReleaseAll();
        return DataManager::Instance();
    }
    static SaveData Parsed(const std::string& text) {
        SaveData r;
        std::string reason;
        EXPECT_TRUE(SaveData::FromText(text, r, reason)) << reason;
        return r;
    }
};

TEST_F(SaveDataTest, FirstRunCreatesTheDefaultRecordStampedWithTheVersion) {
    DataManager& data = DataManager::Instance();
    EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
    EXPECT_EQ(data.CurrentDataToString(), kFirstRun);
    EXPECT_EQ(data.CurrentData().fighterUnlockList, std::vector<std::int32_t>{0});
    EXPECT_TRUE(errors_.empty());
    struct stat info {};
    ASSERT_EQ(::stat(MainFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SaveDataTest, TheApplicationObjectsVersionWinsOverTheSettings) {
    MainManager app;
    app.nowVersion = "2.3.1";
    MainManager::SetInstance(&app);
    SaveData r = DataManager::Instance().CurrentData();
    MainManager::SetInstance(nullptr);
    EXPECT_EQ(r.version, "2.3.1");
    EXPECT_EQ(Parsed(ReadFile(MainFile())).version, "2.3.1");
}

TEST_F(SaveDataTest, AnOlderFileIsRestampedAndNothingElseChanges) {
    std::string old = R"({"version":"0.9.0","coin":1234,"diamond":56,"flare":5,"emp":2,"shield":1,"playerID":3,)"
                      R"("score":98765,"accmulateFlare":12,"playTime":40,"tutorialPlayTime":3,"isAgreement":true,)"
                      R"("isAdsRemoved":true,"buttonDirection":1,"fighterUnlockList":[0,3,3,7]})";
    WriteFile(MainFile(), old);
    DataManager::Instance();
    std::string expected = old;
    expected.replace(expected.find("0.9.0"), 5, "1.0.0");
    EXPECT_EQ(ReadFile(MainFile()), expected);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveDataTest, AMissingKeyLoadsAsZeroAndUnknownKeysAreIgnored) {
    WriteFile(MainFile(), R"({"version":"1.0.0","coin":7,"isAgreement":true,"futureField":{"x":1},"fighterUnlockList":[0,2]})");
    SaveData r = DataManager::Instance().CurrentData();
    EXPECT_EQ(r.coin, 7);
    EXPECT_EQ(r.tutorialPlayTime, 0);
    EXPECT_EQ(r.buttonDirection, BUTTON_DIRECTION::RIGHT);
    EXPECT_TRUE(r.isAgreement);
    EXPECT_EQ(r.fighterUnlockList, (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveDataTest, WritesAreWrittenThroughAndTheLastWriterWins) {
    DataManager& data = DataManager::Instance();
    SaveData first = data.CurrentData(), second = data.CurrentData();
    first.coin = 10;
    second.diamond = 20;
    EXPECT_TRUE(data.WriteDataJson(first));
    EXPECT_TRUE(data.WriteDataJson(second));
    EXPECT_EQ(data.CurrentData(), second);
    EXPECT_EQ(Restart().CurrentData(), second);
    // The file before the last write is the backup.
    EXPECT_EQ(Parsed(ReadFile(BackupFile())), first);
}

TEST_F(SaveDataTest, AnImportedRecordIsExportedInCompactKeyOrder) {
    DataManager& data = DataManager::Instance();
    std::string spaced = "{ \"fighterUnlockList\": [0, 1],\n  \"coin\": 5, \"version\": null }";
    ASSERT_TRUE(data.WriteDataJson(spaced));
    EXPECT_EQ(ReadFile(MainFile()), spaced);  // written unchanged
    EXPECT_EQ(data.CurrentDataToString(),
              R"({"version":null,"coin":5,"diamond":0,"flare":0,"emp":0,"shield":0,"playerID":0,"score":0,)"
              R"("accmulateFlare":0,"playTime":0,"tutorialPlayTime":0,"isAgreement":false,"isAdsRemoved":false,)"
              R"("buttonDirection":0,"fighterUnlockList":[0,1]})");
}

TEST_F(SaveDataTest, AnImportThatIsNoRecordIsRefused) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    EXPECT_FALSE(data.WriteDataJson(std::string(R"({"coin":"lots"})")));
    EXPECT_EQ(data.CurrentData(), before);
    EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
    EXPECT_TRUE(ErrorContains("\"coin\" is not a 32-bit integer"));
}

TEST_F(SaveDataTest, AFailedWriteKeepsTheCurrentRecordAndTheFile) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    for (auto fault : {AtomicFile::FAULT::CREATE, AtomicFile::FAULT::WRITE, AtomicFile::FAULT::SYNC, AtomicFile::FAULT::RENAME}) {
        errors_.clear();
        AtomicFile::InjectFault(fault);
        SaveData changed = before;
        changed.coin = 999;
        EXPECT_FALSE(data.WriteDataJson(changed));
        EXPECT_EQ(data.CurrentData(), before);
        EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
        EXPECT_TRUE(ErrorContains("Cannot write SaveData.json")) << static_cast<int>(fault);
        EXPECT_TRUE(FilesStartingWith(dir_ / "Data", "SaveData.json.tmp").empty());
    }
}

TEST_F(SaveDataTest, AReadOnlyFolderKeepsTheCurrentRecordAndTheGameRuns) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    fs::permissions(dir_ / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    SaveData changed = before;
    changed.coin = 999;
    EXPECT_FALSE(data.WriteDataJson(changed));
    EXPECT_EQ(data.CurrentData(), before);
    EXPECT_TRUE(ErrorContains("Cannot write SaveData.json"));
}

TEST_F(SaveDataTest, TemporariesOfAKilledWriterAreRemovedOnLoad) {
    DataManager::Instance();
    WriteFile(dir_ / "Data" / "SaveData.json.tmp-a1B2c3", R"({"coin":1)");
    WriteFile(dir_ / "Data" / "SaveData.json.tmp-notes.txt", "not ours");
    Restart();
    EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.tmp"), std::vector<std::string>{"SaveData.json.tmp-notes.txt"});
}

TEST_F(SaveDataTest, ADamagedMainFileNeverReplacesTheBackup) {
    DataManager& data = DataManager::Instance();
    SaveData good = data.CurrentData();
    good.coin = 50;
    data.WriteDataJson(good);
    std::string backup = ReadFile(BackupFile());
    WriteFile(MainFile(), "{\"coin\":");  // damaged while the game runs
    SaveData next = good;
    next.coin = 60;
    EXPECT_TRUE(data.WriteDataJson(next));
    EXPECT_EQ(ReadFile(BackupFile()), backup);
    EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.broken-").size(), 1u);
    EXPECT_EQ(Restart().CurrentData().coin, 60);
}

// Damaged files: each kind applied to the main file, the backup, or both.
enum class TARGET { MAIN, BACKUP, BOTH };
struct Damage {
    const char* name;
    std::string bytes;
};

std::string Truncated() {
    std::string text = kFirstRun;
    return text.substr(0, text.size() / 2);
}

std::string DamageName(const ::testing::TestParamInfo<std::tuple<Damage, TARGET>>& info) {
    static const char* const targets[] = {"Main", "Backup", "Both"};
    return std::string(std::get<0>(info.param).name) + targets[static_cast<int>(std::get<1>(info.param))];
}

class DamagedSaveTest : public SaveDataTest, public ::testing::WithParamInterface<std::tuple<Damage, TARGET>> {};

TEST_P(DamagedSaveTest, TheGameStartsKeepsTheFileAsideAndSaysWhat) {
    auto [damage, target] = GetParam();
    // History: the record with 100 coins, then the one with 200; the backup holds the first.
    DataManager& data = DataManager::Instance();
    SaveData r = data.CurrentData();
    r.coin = 100;
    data.WriteDataJson(r);
    r.coin = 200;
    data.WriteDataJson(r);
    Singletons::ReleaseAll();
    errors_.clear();

    if (target != TARGET::BACKUP) WriteFile(MainFile(), damage.bytes);
    if (target != TARGET::MAIN) WriteFile(BackupFile(), damage.bytes);
    SaveData loaded = DataManager::Instance().CurrentData();

    int expectedCoins = target == TARGET::MAIN ? 100 : target == TARGET::BACKUP ? 200 : 0;
    EXPECT_EQ(loaded.coin, expectedCoins);
    EXPECT_EQ(loaded.version, "1.0.0");
    EXPECT_FALSE(errors_.empty()) << "no error line";
    EXPECT_EQ(Parsed(ReadFile(MainFile())), loaded);
    if (target != TARGET::BACKUP) {
        auto aside = FilesStartingWith(dir_ / "Data", "SaveData.json.broken-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir_ / "Data" / aside[0]), damage.bytes);
    }
    if (target != TARGET::MAIN) {
        EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.bak.broken-").size(), 1u);
    }
    if (target == TARGET::BOTH) {
        EXPECT_TRUE(ErrorContains("starting from a new one"));
    }
    if (target == TARGET::MAIN) {
        EXPECT_TRUE(ErrorContains("restored from the backup"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSaveTest,
    ::testing::Combine(::testing::Values(Damage{"Empty", ""}, Damage{"NulBytes", std::string(64, '\0')},
                                         Damage{"Truncated", Truncated()},
                                         Damage{"WrongTypes", R"({"version":"1.0.0","coin":"x","isAgreement":1})"},
                                         Damage{"HugeNumber", R"({"version":"1.0.0","coin":99999999999})"},
                                         Damage{"NegativeBeyond32Bits", R"({"coin":-2147483649})"},
                                         Damage{"NotAnObject", R"(["coin",5])"},
                                         Damage{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')}),
                       ::testing::Values(TARGET::MAIN, TARGET::BACKUP, TARGET::BOTH)),
    DamageName);

}  // namespace
