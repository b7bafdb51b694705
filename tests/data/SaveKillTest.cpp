// Killing the game (SIGKILL) at random moments while it writes the save record in a loop never
// leaves a save that fails to load, and what loads is the last or the one-before-last record written.
// Killed at random moments around purchases of diamonds with money, the save always holds the
// diamonds of every payment the store had acknowledged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "data/DataManager.h"
#include "data/DataFolderFixture.h"

namespace {

using namespace contrail;

class SaveKillTest : public test::DataFolderFixture {
protected:
    // Starts a helper (the writer unless named) with its stdout on a pipe; returns its pid and the
    // pipe's read end.
    pid_t StartWriter(int& readEnd, const char* program = SAVE_WRITER) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        std::string settings = std::string(CONTRAIL_ASSETS) + "/Settings.json";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(program, program, dir_.c_str(), settings.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        readEnd = fds[0];
        return pid;
    }

    // Reads from the pipe until `lines` complete lines have arrived (or end of file); returns the
    // last complete line's number, or -1.
    static int ReadLines(int fd, std::string& pending, int lines) {
        int last = -1, seen = 0;
        char buffer[4096];
        while (lines < 0 || seen < lines) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
                last = std::stoi(pending.substr(0, nl));
                ++seen;
            }
        }
        return last;
    }
};

TEST_F(SaveKillTest, WhatLoadsIsAlwaysTheLastOrTheOneBeforeLastRecord) {
    constexpr int kRuns = 200;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    DataManager::Instance();  // the first run's file
    Singletons::ReleaseAll();
    for (int run = 0; run < kRuns; ++run) {
        int fd = -1;
        std::string pending;
        pid_t pid = StartWriter(fd);
        ASSERT_GT(pid, 0);
        int last = ReadLines(fd, pending, 1);  // the writer is in its loop
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        last = std::max(last, ReadLines(fd, pending, -1));
        ::close(fd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in run " << run;
        ASSERT_GE(last, 1) << "run " << run;

        SaveData onDisk;
        std::string reason;
        ASSERT_TRUE(SaveData::FromText(ReadFile(dir_ / "Data" / "SaveData.json"), onDisk, reason)) << reason << " in run " << run;
        EXPECT_TRUE(onDisk.coin == last || onDisk.coin == last + 1) << "loaded " << onDisk.coin << ", last " << last;
        SaveData loaded = DataManager::Instance().CurrentData();
        EXPECT_EQ(loaded.coin, onDisk.coin);
        ASSERT_TRUE(errors_.empty()) << errors_.front() << " in run " << run;
        Singletons::ReleaseAll();
    }
}

// The helper prints the count of packs acknowledged; each pack is 80 diamonds. A pack whose record is
// on disk but not yet acknowledged may be there too; none that was acknowledged may be missing. The
// kills fall anywhere in the first three purchases after the first one (a purchase takes as long as
// this disk takes to sync, measured first).
TEST_F(SaveKillTest, EveryAcknowledgedMoneyPurchaseIsInTheSave) {
    constexpr int kRuns = 120;
    DataManager::Instance();  // the first run's file
    Singletons::ReleaseAll();
    auto purchase = std::chrono::microseconds(0);
    {
        int fd = -1;
        std::string pending;
        pid_t pid = StartWriter(fd, PURCHASE_WRITER);
        ASSERT_GT(pid, 0);
        ASSERT_GE(ReadLines(fd, pending, 1), 1);
        auto start = std::chrono::steady_clock::now();
        ASSERT_GE(ReadLines(fd, pending, 3), 4);
        purchase = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fd);
    }
    std::mt19937 random(20260104);
    std::uniform_int_distribution<long long> delayMicros(0, 3 * std::max<long long>(purchase.count(), 100));
    int killedLater = 0;
    for (int run = 0; run < kRuns; ++run) {
        SaveData before;
        std::string reason;
        ASSERT_TRUE(SaveData::FromText(ReadFile(dir_ / "Data" / "SaveData.json"), before, reason)) << reason;
        int fd = -1;
        std::string pending;
        pid_t pid = StartWriter(fd, PURCHASE_WRITER);
        ASSERT_GT(pid, 0);
        int acknowledged = ReadLines(fd, pending, 1);  // the helper is in its loop
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        acknowledged = std::max(acknowledged, ReadLines(fd, pending, -1));
        ::close(fd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped by itself in run " << run;
        ASSERT_GE(acknowledged, 1) << "run " << run;
        killedLater += acknowledged > 1;

        SaveData onDisk;
        ASSERT_TRUE(SaveData::FromText(ReadFile(dir_ / "Data" / "SaveData.json"), onDisk, reason)) << reason << " in run " << run;
        int packs = (onDisk.diamond - before.diamond) / 80;
        EXPECT_EQ((onDisk.diamond - before.diamond) % 80, 0) << "run " << run;
        EXPECT_TRUE(packs == acknowledged || packs == acknowledged + 1)
            << "run " << run << ": " << acknowledged << " payments acknowledged, " << packs << " packs in the save";
        EXPECT_EQ(DataManager::Instance().CurrentData().diamond, onDisk.diamond);
        ASSERT_TRUE(errors_.empty()) << errors_.front() << " in run " << run;
        Singletons::ReleaseAll();
    }
    std::printf("a purchase took %lld us; %d of %d kills came after the second acknowledgement or later\n",
                static_cast<long long>(purchase.count()), killedLater, kRuns);
}

}  // namespace
