// Killing the game (SIGKILL) at random moments while it writes the save record in a loop never
// leaves a save that fails to load, and what loads is the last or the one-before-last record written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/DataManager.h"
#include "data/DataFolderFixture.h"

namespace {

using namespace contrail;

class SaveKillTest : public test::DataFolderFixture {
protected:
    // Starts the writer with its stdout on a pipe; returns its pid and the pipe's read end.
    pid_t StartWriter(int& readEnd) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        std::string settings = std::string(CONTRAIL_ASSETS) + "/Settings.json";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(SAVE_WRITER, SAVE_WRITER, dir_.c_str(), settings.c_str(), static_cast<char*>(nullptr));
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

}  // namespace
