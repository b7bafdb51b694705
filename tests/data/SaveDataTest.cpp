// The save record and its file: first run, version stamping, old files, imports, damaged files and
// failed writes.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <thread>
#include <tuple>

#include "app/MainManager.h"
#include "data/DataManager.h"
#include "data/DataFolderFixture.h"
#include "data/SaveDataPrint.h"
#include "data/UnprivilegedScope.h"

namespace {

using namespace contrail;
namespace fs = std::filesystem;
using engine::AtomicFile;

// The exact bytes of a first-run save and of its export: compact, in a fixed key order, every
// number zero and fighter 0 alone in the unlock list. Later tests also compare the file with it to
// prove that nothing has rewritten the save, so a change to the record's keys, order or defaults
// has to be made here too.
constexpr const char* kFirstRun =
    R"({"version":"1.0.0","coin":0,"diamond":0,"flare":0,"emp":0,"shield":0,"playerID":0,"score":0,)"
    R"("accmulateFlare":0,"playTime":0,"tutorialPlayTime":0,"isAgreement":false,"isAdsRemoved":false,)"
    R"("buttonDirection":0,"fighterUnlockList":[0]})";

// The manager reads the folder when Instance() first builds it, so a file planted before that call
// plays the part of an earlier run's save, and one planted after it changes under a running game.
class SaveDataTest : public test::DataFolderFixture {
protected:
    fs::path MainFile() const { return dir_ / "Data" / "SaveData.json"; }
    fs::path BackupFile() const { return dir_ / "Data" / "SaveData.json.bak"; }
    // A new run: the manager is built again and reads the folder.
    DataManager& Restart() {
        // Releasing finishes the pending write before the next Instance() loads the file. A
        // manager reference taken before this call must not be used after it.
        Singletons::ReleaseAll();
        return DataManager::Instance();
    }
    // A text that fails to parse is reported without stopping the test, so the caller still gets a
    // record back and goes on to its own checks.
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
    // The mask drops the file type bits; what is left must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SaveDataTest, TheApplicationObjectsVersionWinsOverTheSettings) {
    MainManager app;
    app.nowVersion = "2.3.1";
    // Set before the first Instance() because the version is stamped while the save is loaded.
    MainManager::SetInstance(&app);
    SaveData r = DataManager::Instance().CurrentData();
    // The application object lives on this test's stack, so the pointer is taken back before it
    // can dangle.
    MainManager::SetInstance(nullptr);
    EXPECT_EQ(r.version, "2.3.1");
    EXPECT_EQ(Parsed(ReadFile(MainFile())).version, "2.3.1");
}

TEST_F(SaveDataTest, AnOlderFileIsRestampedAndNothingElseChanges) {
    // Every field differs from its default and the list repeats 3, so the byte comparison below
    // shows any value that a restamp drops, reorders or deduplicates.
    std::string old = R"({"version":"0.9.0","coin":1234,"diamond":56,"flare":5,"emp":2,"shield":1,"playerID":3,)"
                      R"("score":98765,"accmulateFlare":12,"playTime":40,"tutorialPlayTime":3,"isAgreement":true,)"
                      R"("isAdsRemoved":true,"buttonDirection":1,"fighterUnlockList":[0,3,3,7]})";
    WriteFile(MainFile(), old);
    // Loading alone must rewrite the file: no record is handed over and nothing is flushed before
    // the file is read.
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
    // Both copies start from the same record, and the second never sees the first one's 10 coins.
    // A write replaces the whole record instead of merging fields, so the result has 20 diamonds
    // and 0 coins.
    SaveData first = data.CurrentData(), second = data.CurrentData();
    first.coin = 10;
    second.diamond = 20;
    EXPECT_TRUE(data.WriteDataJson(first));
    // Puts the first record on disk by itself. Without this the two could be folded into one
    // write, and the backup would hold the first-run record instead.
    EXPECT_TRUE(data.Flush());
    EXPECT_TRUE(data.WriteDataJson(second));
    EXPECT_EQ(data.CurrentData(), second);
    EXPECT_EQ(Restart().CurrentData(), second);
    // The file before the last write is the backup.
    EXPECT_EQ(Parsed(ReadFile(BackupFile())), first);
}

// The disk is slow: each write waits until the test lets it go. The frame that writes never waits;
// records handed over while a write is held are folded into the latest, which reaches the file.
TEST_F(SaveDataTest, AWriteNeverWaitsOnTheDiskAndTheLatestRecordReachesTheFile) {
    DataManager& data = DataManager::Instance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> writes{0};
    // The hook runs on the save writer's thread ahead of each write. Once the promise is set,
    // every later wait returns at once, so only writes started before that are held.
    data.SetBeforeWrite([&] {
        ++writes;
        released.wait();
    });
    SaveData record = data.CurrentData();
    auto start = std::chrono::steady_clock::now();
    for (int coin = 1; coin <= 50; ++coin) {
        record.coin = coin;
        ASSERT_TRUE(data.WriteDataJson(record));
        EXPECT_EQ(data.CurrentRecord().coin, coin);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a write waited on the held disk";
    EXPECT_EQ(ReadFile(MainFile()), kFirstRun) << "nothing reached the disk while it was held";
    // Has to come before Flush, which waits for the held write and would otherwise never return.
    release.set_value();
    EXPECT_TRUE(data.Flush());
    EXPECT_EQ(Parsed(ReadFile(MainFile())).coin, 50);
    // One write may have been held with an early record, say coin 1, and one more carries the
    // latest, coin 50. If the writer wakes late, a single write does it all.
    EXPECT_LE(writes.load(), 2) << "the records handed over during the held write were written one by one";
}

// Releasing the manager (the end of a run) writes the record still waiting for the disk.
TEST_F(SaveDataTest, NothingHandedOverIsLostWhenTheRunEnds) {
    DataManager& data = DataManager::Instance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The hook keeps its own copy of the future, which a shared_future allows, so it does not
    // depend on that local variable.
    data.SetBeforeWrite([released] { released.wait(); });
    SaveData record = data.CurrentData();
    record.coin = 31;
    ASSERT_TRUE(data.WriteDataJson(record));
    record.coin = 32;
    ASSERT_TRUE(data.WriteDataJson(record));
    // ReleaseAll blocks until the waiting record is written, so another thread has to let the disk
    // go. The pause gives the release time to begin while the write is still held.
    std::thread letGo([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.set_value();
    });
    Singletons::ReleaseAll();
    letGo.join();
    EXPECT_EQ(Parsed(ReadFile(MainFile())).coin, 32);
}

TEST_F(SaveDataTest, AnImportedRecordIsExportedInCompactKeyOrder) {
    DataManager& data = DataManager::Instance();
    std::string spaced = "{ \"fighterUnlockList\": [0, 1],\n  \"coin\": 5, \"version\": null }";
    ASSERT_TRUE(data.WriteDataJson(spaced));
    // No Flush comes before this read: an imported text is already in the file when the call
    // returns true, unlike a record, which is handed to the writer.
    EXPECT_EQ(ReadFile(MainFile()), spaced);  // written unchanged
    // The export is built from the parsed record, not from the imported text: missing keys appear
    // as zero, the order is the record's own, and the null version is kept rather than stamped.
    EXPECT_EQ(data.CurrentDataToString(),
              R"({"version":null,"coin":5,"diamond":0,"flare":0,"emp":0,"shield":0,"playerID":0,"score":0,)"
              R"("accmulateFlare":0,"playTime":0,"tutorialPlayTime":0,"isAgreement":false,"isAdsRemoved":false,)"
              R"("buttonDirection":0,"fighterUnlockList":[0,1]})");
}

TEST_F(SaveDataTest, AnImportThatIsNoRecordIsRefused) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    // Each text is paired with the reason it must be refused for. The reasons differ, so an error
    // left from the first text cannot satisfy the check for the second.
    for (auto [text, reason] : {std::pair{R"({"coin":"lots"})", "\"coin\" is not a 32-bit integer"},
                                std::pair{R"({"coin":1,"diamond":2,"coin":3})", "\"coin\" appears more than once"}}) {
        EXPECT_FALSE(data.WriteDataJson(std::string(text))) << text;
        EXPECT_EQ(data.CurrentData(), before) << text;
        EXPECT_EQ(ReadFile(MainFile()), kFirstRun) << text;
        EXPECT_TRUE(ErrorContains(reason)) << text;
    }
}

// The record stays current in memory (the play goes on with it) and goes out with the next write.
TEST_F(SaveDataTest, AFailedWriteKeepsTheFileAndTheNextWriteCarriesTheRecord) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    // The faults follow the steps of an atomic rewrite. Whichever step fails, the old file must
    // stay whole and the temporary must be gone.
    for (auto fault : {AtomicFile::FAULT::CREATE, AtomicFile::FAULT::WRITE, AtomicFile::FAULT::SYNC, AtomicFile::FAULT::RENAME}) {
        errors_.clear();
        AtomicFile::InjectFault(fault);
        SaveData changed = before;
        changed.coin = 999;
        // True means only that the record was accepted in memory; the failure on disk is reported
        // by Flush.
        EXPECT_TRUE(data.WriteDataJson(changed));
        EXPECT_EQ(data.CurrentData(), changed);
        EXPECT_FALSE(data.Flush());
        EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
        EXPECT_TRUE(ErrorContains("Cannot write SaveData.json")) << static_cast<int>(fault);
        EXPECT_TRUE(FilesStartingWith(dir_ / "Data", "SaveData.json.tmp").empty());
    }
    AtomicFile::InjectFault(AtomicFile::FAULT::NONE);
    // Starts from the unsaved record, so the write that succeeds carries both the 999 coins and
    // the 5 diamonds.
    SaveData next = data.CurrentData();
    next.diamond = 5;
    EXPECT_TRUE(data.WriteDataJson(next));
    EXPECT_TRUE(data.Flush());
    EXPECT_EQ(Restart().CurrentData(), next);
}

TEST_F(SaveDataTest, AReadOnlyFolderKeepsTheCurrentRecordAndTheGameRuns) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    // Without write permission no temporary can be created, while the save stays readable. This
    // comes after the first Instance(), which has to create the file.
    fs::permissions(dir_ / "Data", fs::perms::owner_read | fs::perms::owner_exec);
    SaveData changed = before;
    changed.coin = 999;
    {
        test::UnprivilegedScope scope;  // root would write into the folder all the same
        ASSERT_TRUE(scope.dropped());
        ASSERT_TRUE(ModeBitsCount());
    }
    // The file is written on the save writer's thread, which drops the privilege for itself.
    bool writerDropped = false;
    data.SetBeforeWrite([&writerDropped] {
        // The drop must outlast the hook, since the file is written after the hook returns. An
        // ordinary local would restore the privilege too early; a thread_local one keeps it on the
        // writer's thread.
        thread_local std::optional<test::UnprivilegedScope> scope;
        scope.emplace();
        writerDropped = scope->dropped();
    });
    EXPECT_TRUE(data.WriteDataJson(changed));
    EXPECT_FALSE(data.Flush());
    // Guards the test itself: with root's rights the write would succeed despite the folder's
    // mode.
    EXPECT_TRUE(writerDropped);
    EXPECT_EQ(data.CurrentData(), changed);
    EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
    EXPECT_TRUE(ErrorContains("Cannot write SaveData.json"));
}

TEST_F(SaveDataTest, StaleTemporariesOfAKilledWriterAreRemovedOnLoad) {
    DataManager::Instance();
    fs::path stale = dir_ / "Data" / "SaveData.json.tmp-a1B2c3";
    WriteFile(stale, R"({"coin":1)");
    // Age separates a leftover from a rewrite in progress: this file is made five minutes old and
    // must go, while the fresh one in the next test must stay.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    // Shares the prefix but not the form of a temporary's name, so the cleanup must pass it by.
    WriteFile(dir_ / "Data" / "SaveData.json.tmp-notes.txt", "not ours");
    Restart();
    EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.tmp"), std::vector<std::string>{"SaveData.json.tmp-notes.txt"});
}

TEST_F(SaveDataTest, AnotherCopyStartingUpLeavesTheRewriteInFlightAlone) {
    SaveData next = DataManager::Instance().CurrentData();
    next.coin = 77;
    // The first copy is between writing its temporary and renaming it when the second one starts.
    fs::path inFlight = dir_ / "Data" / "SaveData.json.tmp-Xy12Zw";
    WriteFile(inFlight, next.ToText());
    Restart();
    ASSERT_TRUE(fs::exists(inFlight));
    // Completes the first copy's save. Had the second copy removed the temporary, this rename
    // would have nothing to move and the 77 coins would be lost.
    fs::rename(inFlight, MainFile());
    EXPECT_EQ(Restart().CurrentData().coin, 77);
}

TEST_F(SaveDataTest, ARecordThatWouldNotLoadAgainIsNotSaved) {
    DataManager& data = DataManager::Instance();
    SaveData before = data.CurrentData();
    SaveData overdrawn = before;
    overdrawn.diamond = -1;
    // Both ways in, a record and an imported text, apply the check that loading does, so a
    // negative balance is stopped before it reaches memory or disk.
    EXPECT_FALSE(data.WriteDataJson(overdrawn));
    EXPECT_FALSE(data.WriteDataJson(std::string(R"({"coin":-5})")));
    EXPECT_EQ(data.CurrentData(), before);
    EXPECT_EQ(ReadFile(MainFile()), kFirstRun);
    EXPECT_TRUE(ErrorContains("\"diamond\" is negative"));
    EXPECT_TRUE(ErrorContains("\"coin\" is negative"));
}

TEST(SaturatedAdd, BalancesAndCountersStopAtTheLimitsOf32Bits) {
    // The second operand is 64 bits wide, so the sum itself must not overflow before it is
    // clamped. 2147483600 + 500 is 453 past the limit and gives 2147483647; 2147483647 -
    // 2147483647 fits and stays 0.
    const std::tuple<std::int32_t, std::int64_t, std::int32_t> sums[] = {
        {2147483647, 1, 2147483647},           {2147483600, 500, 2147483647}, {-2147483648, -1, -2147483648},
        {5, -7, -2},                           {0, INT64_MAX, 2147483647},    {0, INT64_MIN, -2147483648},
        {2147483647, -2147483647, 0},          {10, 20, 30}};
    for (auto [a, b, sum] : sums) EXPECT_EQ(SaturatedAdd(a, b), sum) << a << " + " << b;
}

TEST_F(SaveDataTest, AnIncompleteMainFileNeverReachesTheBackup) {
    DataManager& data = DataManager::Instance();
    SaveData good = data.CurrentData();
    good.coin = 50;
    data.WriteDataJson(good);
    data.Flush();
    good.coin = 60;
    data.WriteDataJson(good);
    data.Flush();
    // Each flushed write moves the previous file into the backup: after 50 and then 60, the main
    // file holds 60 and the backup 50.
    std::string backup = ReadFile(BackupFile());
    // Valid JSON that would load, with the missing keys as zero, but not a complete record, so the
    // write of 70 must leave the backup at 50.
    WriteFile(MainFile(), R"({"version":"1.0.0","coin":3})");  // replaced while the game runs
    good.coin = 70;
    EXPECT_TRUE(data.WriteDataJson(good));
    EXPECT_TRUE(data.Flush());
    EXPECT_EQ(ReadFile(BackupFile()), backup) << "the backup is refreshed from complete records only";
}

TEST_F(SaveDataTest, ADamagedMainFileNeverReplacesTheBackup) {
    DataManager& data = DataManager::Instance();
    SaveData good = data.CurrentData();
    good.coin = 50;
    data.WriteDataJson(good);
    data.Flush();
    std::string backup = ReadFile(BackupFile());
    WriteFile(MainFile(), "{\"coin\":");  // damaged while the game runs
    SaveData next = good;
    next.coin = 60;
    EXPECT_TRUE(data.WriteDataJson(next));
    EXPECT_TRUE(data.Flush());
    EXPECT_EQ(ReadFile(BackupFile()), backup);
    // The damaged file is set aside under its own name rather than overwritten, and just once.
    EXPECT_EQ(FilesStartingWith(dir_ / "Data", "SaveData.json.broken-").size(), 1u);
    // 60 can only come from the new main file, as the backup still holds the first-run record with
    // 0 coins.
    EXPECT_EQ(Restart().CurrentData().coin, 60);
}

}  // namespace
