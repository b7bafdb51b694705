// The log: plain lines to stderr and the sink, time-stamped lines with their level in the file, and a
// file that is set aside by size when it is opened, keeping the last few.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Returns empty text for a file that cannot be opened, so a missing log shows up as a failed
// comparison.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// log opens the file.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Gives each test an empty folder for its log. The log's file and quiet flag are global to the
// process, so TearDown resets both for the next test.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the folder is cleared
        // first because tests in one process share the name.
        dir_ = fs::temp_directory_path() / ("contrail-log-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "Contrail.log";
    }
    void TearDown() override {
        // The file is closed before its folder is removed, so the log is not left writing to a
        // deleted file.
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    // Path of the n-th file set aside: Contrail.log.1 is the newest, and higher numbers are older.
    fs::path Numbered(int n) const { return fs::path(path_.string() + "." + std::to_string(n)); }
    fs::path dir_, path_;
};

TEST_F(LogFile, FileLinesCarryTheUtcTimeAndLevelWhileStderrAndTheSinkGetThePlainText) {
    std::vector<std::string> sunk;
    // The sink captures the local `sunk` by reference, so the previous one must be put back before
    // this test returns.
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { sunk.emplace_back(line); });
    ASSERT_TRUE(engine::Log::OpenFile(path_.string()));
    testing::internal::CaptureStderr();
    engine::Log::Debug("Manager: SoundManager");
    engine::Log::Error("Cannot write the screenshot x.png: no folder");
    std::string err = testing::internal::GetCapturedStderr();
    // Closed before the file is read, so that both lines are in it.
    engine::Log::CloseFile();
    engine::Log::SetSink(std::move(previous));

    EXPECT_EQ(err, "Manager: SoundManager\nCannot write the screenshot x.png: no folder\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"Manager: SoundManager", "Cannot write the screenshot x.png: no folder"}));
    std::istringstream file(Read(path_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const std::string stamp = R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z )";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "DEBUG Manager: SoundManager"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "ERROR Cannot write the screenshot x.png: no folder"))) << lines[1];
}

TEST_F(LogFile, OpeningSetsAFullFileAsideAndKeepsTheLastFew) {
    // A file of 100 bytes or more is set aside on opening, and three older ones are kept. `full`
    // is exactly 100 bytes, which tests the limit itself.
    const engine::LogRotation rotation{100, 3};
    const std::string full(100, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> before;  // Contrail.log, .1, .2, .3 ("" for absent)
        std::vector<std::string> after;   // Contrail.log before the new line, then .1, .2, .3
    };
    // In the dropped case the full file becomes .1, "one" moves to .2 and "two" to .3, where it
    // replaces "three". With a gap, "two" still moves from .2 to .3 and .2 stays absent.
    const Case cases[] = {
        {"no file yet", {"", "", "", ""}, {"", "", "", ""}},
        {"under the size: appended", {"old\n", "", "", ""}, {"old\n", "", "", ""}},
        {"at the size: set aside", {full, "", "", ""}, {"", full, "", ""}},
        {"older ones move up", {full, "one", "two", ""}, {"", full, "one", "two"}},
        {"the oldest is dropped", {full, "one", "two", "three"}, {"", full, "one", "two"}},
        {"a gap is kept", {full, "", "two", ""}, {"", full, "", "two"}},
    };
    // regex_match has to cover the whole rest of the file, so exactly one new line may follow the
    // old content.
    const std::regex newLine(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z DEBUG new\n)");
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n <= 3; ++n) {
            fs::path file = n == 0 ? path_ : Numbered(n);
            // Clears what the case before left, since an empty entry stands for a file that must
            // not exist.
            fs::remove(file);
            if (!c.before[n].empty()) Write(file, c.before[n]);
        }
        ASSERT_TRUE(engine::Log::OpenFile(path_.string(), rotation));
        engine::Log::Debug("new");
        engine::Log::CloseFile();
        std::string current = Read(path_);
        // Fatal on purpose: if the file were shorter than the expected start, the substr below
        // would throw.
        ASSERT_EQ(current.substr(0, c.after[0].size()), c.after[0]);
        EXPECT_TRUE(std::regex_match(current.substr(c.after[0].size()), newLine)) << current;
        for (int n = 1; n <= 3; ++n) {
            if (c.after[n].empty())
                EXPECT_FALSE(fs::exists(Numbered(n))) << n;
            else
                EXPECT_EQ(Read(Numbered(n)), c.after[n]) << n;
        }
        EXPECT_FALSE(fs::exists(Numbered(4)));
    }
}

TEST_F(LogFile, AFileThatFillsDuringTheRunIsSetAsideAfterTheLineThatFillsIt) {
    engine::Log::SetQuiet(true);
    ASSERT_TRUE(engine::Log::OpenFile(path_.string(), engine::LogRotation{300, 2}));
    const std::string text(40, 'm');  // a line of 72 bytes with its time and level: 5 fill a file
    for (int i = 0; i < 42; ++i) engine::Log::Debug(text + std::to_string(i % 10));
    engine::Log::CloseFile();
    for (const fs::path& file : {path_, Numbered(1), Numbered(2)}) {
        // Fatal, because file_size throws on a missing file.
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LT(fs::file_size(file), 300u + 72u) << file;
    }
    EXPECT_FALSE(fs::exists(Numbered(3)));
    const std::string current = Read(path_), previous = Read(Numbered(1));
    EXPECT_EQ(std::count(current.begin(), current.end(), '\n'), 2) << current;
    // The 2 stands for the digit and the line break that follow the text.
    EXPECT_EQ(current.substr(current.size() - text.size() - 2), text + "1\n");
    EXPECT_EQ(previous.substr(previous.size() - text.size() - 2), text + "9\n") << "the line that filled it";
}

TEST_F(LogFile, AFileThatCannotBeOpenedLeavesStderrOnly) {
    EXPECT_FALSE(engine::Log::OpenFile((dir_ / "missing" / "Contrail.log").string()));
    EXPECT_EQ(engine::Log::FileError(), std::strerror(ENOENT));
    testing::internal::CaptureStderr();
    engine::Log::Debug("still heard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "still heard\n");
}

// A named pipe or a folder where the log goes is refused at once (a pipe is never waited on, a
// folder not emptied), and is left as it was.
TEST_F(LogFile, OnlyARegularFileIsTakenForTheLog) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    fs::create_directories(dir_ / "Folder.log" / "inside");
    for (auto [file, reason] : {std::pair{path_, "a named pipe, not a file"}, std::pair{dir_ / "Folder.log", "a folder, not a file"}}) {
        auto open = std::async(std::launch::async, [file = file] { return engine::Log::OpenFile(file.string()); });
        if (open.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << file << ": the open waits";
            int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);  // lets the open end
            open.wait();
            if (reader >= 0) ::close(reader);
        }
        EXPECT_FALSE(open.get()) << file;
        EXPECT_EQ(engine::Log::FileError(), reason);
    }
    EXPECT_TRUE(fs::is_fifo(path_));
    EXPECT_TRUE(fs::is_directory(dir_ / "Folder.log" / "inside"));
}

// A log file that refuses a line (here a file-size limit, as a full disk would) is given up after
// one error line that says so; every line still reaches stderr. Run in a child process of its own,
// where the limit is set.
TEST_F(LogFile, AFileThatFillsIsGivenUpWithOneLineOnStderr) {
    // The limit is the log's size: the child's stderr, a file the death test reads, stays far below it.
    static constexpr rlim_t kFull = 65536;
    Write(path_, std::string(kFull - 1, 'x') + "\n");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto fillingRun = [this] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{kFull, kFull};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool opened = engine::Log::OpenFile(path_.string());
        engine::Log::Debug("first line");
        engine::Log::Debug("second line");
        bool gaveUp = !engine::Log::FileError().empty();
        std::fprintf(stderr, "opened %d gave up %d\n", opened, gaveUp);
        std::_Exit(opened && gaveUp && Read(path_).size() == kFull ? 0 : 1);
    };
    EXPECT_EXIT(fillingRun(), ::testing::ExitedWithCode(0),
        "^first line\nCannot write the log file .*Contrail.log \\(File too large\\); the log goes on on stderr only\n"
        "second line\nopened 1 gave up 1\n$");
}

}  // namespace
