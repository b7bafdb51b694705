// Whole-file rewrites: the content is replaced at once, a failed step leaves the old file, and files
// that cannot be read are moved aside rather than lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/storage/AtomicFile.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

// Runs whole-file reads, writes and moves aside against a real folder on disk. Each test gets a
// fresh folder, fills it with files, links or pipes, calls the static functions of AtomicFile,
// then checks the result, the wording of the message and the names left behind. An injected fault
// is set through a static call and not held by the fixture, so tearing down resets it before the
// next test. Checking the names is how a forgotten temporary or a wrongly moved file shows up.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "contrail-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        AtomicFile::InjectFault(AtomicFile::FAULT::NONE);
        fs::remove_all(dir_);
    }
    std::string Read(const fs::path& p) const {
        // A result other than OK is reported without ending the test, so the caller's comparison
        // still runs on whatever bytes came back.
        std::string bytes, error;
        EXPECT_EQ(AtomicFile::Read(p, bytes, error), AtomicFile::READ_RESULT::OK) << error;
        return bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted and the expected lists
        // below are written in that byte order. Links, pipes and subfolders are listed too.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(AtomicFileTest, WritesAndReplacesWithOwnerOnlyAccess) {
    fs::path file = dir_ / "Records.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", error)) << error;
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would end after "sec".
    ASSERT_TRUE(AtomicFile::Write(file, std::string("sec\0nd", 6), error)) << error;
    EXPECT_EQ(Read(file), std::string("sec\0nd", 6));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file-type bits, leaving the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(), std::vector<std::string>{"Records.json"});
}

TEST_F(AtomicFileTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
    fs::path file = dir_ / "Records.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "old", error));
    // Fails the write at four separate steps in turn. After each one the old bytes must still be
    // readable and the folder must hold the single original name.
    for (auto fault : {AtomicFile::FAULT::CREATE, AtomicFile::FAULT::WRITE, AtomicFile::FAULT::SYNC, AtomicFile::FAULT::RENAME}) {
        AtomicFile::InjectFault(fault);
        // Cleared so that the file name looked for below must come from this round's message, not
        // from the round before.
        error.clear();
        EXPECT_FALSE(AtomicFile::Write(file, "new", error));
        EXPECT_NE(error.find("Records.json"), std::string::npos) << error;
        EXPECT_EQ(Read(file), "old");
        EXPECT_EQ(Names(), std::vector<std::string>{"Records.json"});
    }
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(dir_ / "no-folder" / "x.json", "new", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AtomicFileTest, MissingAndKeptAsideFiles) {
    std::string bytes, error;
    EXPECT_EQ(AtomicFile::Read(dir_ / "none.json", bytes, error), AtomicFile::READ_RESULT::MISSING);
    fs::path file = dir_ / "Records.json";
    ASSERT_TRUE(AtomicFile::Write(file, "bad one", error));
    // Moving the file aside frees its name, so the next write creates it anew and the second move
    // has to find a name different from the first.
    fs::path first = AtomicFile::KeepAside(file, "broken", error);
    ASSERT_TRUE(AtomicFile::Write(file, "bad two", error));
    fs::path second = AtomicFile::KeepAside(file, "broken", error);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a second file kept aside in the same second gets its own name";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(first.filename().string().rfind("Records.json.broken-", 0), 0u) << first;
    EXPECT_EQ(Read(first), "bad one");
    EXPECT_EQ(Read(second), "bad two");
    EXPECT_FALSE(fs::exists(file));
}

// Sets a file's modification time `seconds` into the past.
void Age(const fs::path& file, int seconds) {
    // Takes the present from the file clock itself, as its epoch need not be that of the system
    // clock.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// All four files are made an hour old, so age cannot be what spares three of them. The one removed
// has this file's name and a six-character ending; an eight-character ending, another file's
// temporary and the file itself stay.
TEST_F(AtomicFileTest, OnlyOurOwnStaleTemporariesAreRemoved) {
    for (const char* name : {"Records.json.tmp-AbC123", "Records.json.tmp-toolong1", "Other.json.tmp-AbC123", "Records.json"}) {
        std::ofstream(dir_ / name) << "x";
        Age(dir_ / name, 3600);
    }
    AtomicFile::RemoveStaleTemporaries(dir_ / "Records.json");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other.json.tmp-AbC123", "Records.json", "Records.json.tmp-toolong1"}));
}

// All three endings have the accepted length, so age alone decides. The two aged files lie five
// seconds to either side of the limit, which leaves a slow run some slack before the younger one
// would cross it.
TEST_F(AtomicFileTest, AnotherWritersTemporaryInFlightIsLeftAlone) {
    std::ofstream(dir_ / "Records.json.tmp-Fresh1") << "being written";
    std::ofstream(dir_ / "Records.json.tmp-Recnt1") << "being written";
    Age(dir_ / "Records.json.tmp-Recnt1", AtomicFile::kStaleTemporarySeconds - 5);
    std::ofstream(dir_ / "Records.json.tmp-OldOne") << "left by a killed writer";
    Age(dir_ / "Records.json.tmp-OldOne", AtomicFile::kStaleTemporarySeconds + 5);
    AtomicFile::RemoveStaleTemporaries(dir_ / "Records.json");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Records.json.tmp-Fresh1", "Records.json.tmp-Recnt1"}));
}

// Reads `file` on another thread; a read still waiting after a few seconds is a failure (the named
// pipe is then opened for writing so that the read can end).
AtomicFile::READ_RESULT ReadWithoutWaiting(const fs::path& file, std::string& error) {
    std::string bytes;
    // Needs a thread of its own: a deferred call would not start until asked for its result, and
    // the timeout could not be noticed.
    auto read = std::async(std::launch::async, [&] { return AtomicFile::Read(file, bytes, error); });
    if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the read of " << file << " waits";
        // Opening the write end lets a reader blocked on the pipe go on, and closing it gives that
        // reader the end of the data. Without the non-blocking flag this open could itself wait
        // when no reader is there.
        int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // Waits for the thread to end, which is why a stuck read has to be released first.
    return read.get();
}

TEST_F(AtomicFileTest, AnythingButARegularFileIsRefusedWithoutWaitingOrReadingIt) {
    // Although this lies below the test's folder, it is outside the folder that holds the link,
    // and that is what counts for the refusal.
    fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "Good.json") << "{}";
    fs::create_directory(dir_ / "Folder.json");
    ASSERT_EQ(::mkfifo((dir_ / "Pipe.json").c_str(), 0600), 0);
    // This device never runs out of bytes, so reading it to the end would not finish.
    fs::create_symlink("/dev/zero", dir_ / "Zero.json");
    fs::create_symlink(outside / "Good.json", dir_ / "Outside.json");
    fs::create_symlink("Gone.json", dir_ / "Dangling.json");
    fs::create_symlink("LoopB.json", dir_ / "LoopA.json");
    fs::create_symlink("LoopA.json", dir_ / "LoopB.json");
    std::ofstream(dir_ / "Large.json").close();
    // Grows the empty file to one byte past the limit without writing the content: 1048576 + 1
    // gives the 1048577 in the expected message.
    fs::resize_file(dir_ / "Large.json", AtomicFile::kMaxReadBytes + 1);
    struct Case {
        const char* name;
        const char* reason;
    };
    for (Case c : {Case{"Folder.json", "a folder, not a file"}, Case{"Pipe.json", "a named pipe, not a file"},
                   Case{"Zero.json", "a link to /dev/zero, outside its folder"}, Case{"Outside.json", "Good.json, outside its folder"},
                   Case{"Dangling.json", "a link to Gone.json, which does not exist"}, Case{"LoopA.json", "a link loop"},
                   Case{"Large.json", "larger than a file of ours can be (1048577 bytes, at most 1048576)"}}) {
        std::string error;
        EXPECT_EQ(ReadWithoutWaiting(dir_ / c.name, error), AtomicFile::READ_RESULT::UNREADABLE) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // The refused entry itself is moved, whatever its kind; for a link that means the link and
        // not its target.
        fs::path aside = AtomicFile::KeepAside(dir_ / c.name, "broken", error);
        EXPECT_FALSE(aside.empty()) << c.name << ": " << error;
        // Looks at the entry without following it. Following a dangling link would report it as
        // absent even while it was still in place.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / c.name))) << c.name;
    }
    EXPECT_EQ(Read(outside / "Good.json"), "{}") << "the target of a refused link is untouched";
}

// The limit is inclusive: a file of exactly the largest size is read whole, directly and through a
// link beside it. An empty file is a good read of no bytes, not a missing one.
TEST_F(AtomicFileTest, ALinkWithinItsFolderAndAFileAtTheSizeLimitAreRead) {
    std::string full(AtomicFile::kMaxReadBytes, 'x');
    std::ofstream(dir_ / "Full.json", std::ios::binary) << full;
    fs::create_symlink("Full.json", dir_ / "Link.json");
    EXPECT_EQ(Read(dir_ / "Full.json"), full);
    EXPECT_EQ(Read(dir_ / "Link.json"), full);
    std::ofstream(dir_ / "Empty.json").close();
    EXPECT_EQ(Read(dir_ / "Empty.json"), "");
}

// A rewrite renames only over a regular file: a named pipe, a folder or a socket in its place (or at
// the end of its link) is refused before anything is written, and stays as it was.
TEST_F(AtomicFileTest, ARewriteNeverReplacesAnythingButARegularFile) {
    ASSERT_EQ(::mkfifo((dir_ / "Pipe.json").c_str(), 0600), 0);
    // The inner folder gives something to look for afterwards, showing that the contents stayed
    // too.
    fs::create_directories(dir_ / "Folder.json" / "inside");
    fs::create_symlink("Pipe.json", dir_ / "LinkToPipe.json");
    fs::create_symlink("Gone.json", dir_ / "Dangling.json");
    struct Case {
        const char* name;
        const char* reason;
    };
    for (Case c : {Case{"Pipe.json", "a named pipe, not a file"}, Case{"Folder.json", "a folder, not a file"},
                   Case{"LinkToPipe.json", "a named pipe, not a file"}, Case{"Dangling.json", "a link to Gone.json, which does not exist"}}) {
        // Both link modes must refuse alike, because the links here stay within their folder and
        // it is the kind or absence of the target that counts.
        for (auto links : {AtomicFile::LINKS::WITHIN_FOLDER, AtomicFile::LINKS::ANYWHERE}) {
            std::string error, early;
            // The early check has to foretell the write: both fail, and their messages are
            // compared word for word.
            EXPECT_FALSE(AtomicFile::CheckWritable(dir_ / c.name, early, links)) << c.name;
            EXPECT_FALSE(AtomicFile::Write(dir_ / c.name, "{}", error, links)) << c.name;
            EXPECT_EQ(error, "cannot replace " + (dir_ / c.name).string() + ": " + c.reason);
            EXPECT_EQ(early, error);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir_ / "Pipe.json")));
    EXPECT_TRUE(fs::is_directory(dir_ / "Folder.json" / "inside"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "LinkToPipe.json"));
    // The list also shows that writing through the dangling link did not create Gone.json.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dangling.json", "Folder.json", "LinkToPipe.json", "Pipe.json"})) << "no temporary left";
}

// A link is written through: the file it leads to gets the new bytes and the link stays a link. A
// link out of its folder is followed only where the player named the file.
TEST_F(AtomicFileTest, ARewriteGoesThroughALinkToTheFileItLeadsTo) {
    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "Mine.json") << "old";
    std::ofstream(dir_ / "elsewhere" / "Theirs.json") << "theirs";
    fs::create_symlink("Mine.json", dir_ / "Near.json");
    fs::create_symlink(dir_ / "elsewhere" / "Theirs.json", dir_ / "Far.json");
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir_ / "Near.json", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "Near.json"));
    EXPECT_EQ(Read(dir_ / "Mine.json"), "new");
    // The default mode refuses this link and leaves its target alone; the same link is written
    // through below once links to anywhere are allowed.
    EXPECT_FALSE(AtomicFile::Write(dir_ / "Far.json", "new", error));
    EXPECT_NE(error.find("outside its folder"), std::string::npos) << error;
    EXPECT_EQ(Read(dir_ / "elsewhere" / "Theirs.json"), "theirs");
    ASSERT_TRUE(AtomicFile::Write(dir_ / "Far.json", "given", error, AtomicFile::LINKS::ANYWHERE)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "Far.json"));
    EXPECT_EQ(Read(dir_ / "elsewhere" / "Theirs.json"), "given");
}

TEST_F(AtomicFileTest, AFileNamedByThePlayerMayBeALinkAnywhereToARegularFile) {
    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "elsewhere" / "Mine.json") << "{}";
    fs::create_symlink(dir_ / "elsewhere" / "Mine.json", dir_ / "Mine.json");
    fs::create_symlink("/dev/zero", dir_ / "Zero.json");
    std::string bytes, error;
    EXPECT_EQ(AtomicFile::Read(dir_ / "Mine.json", bytes, error, AtomicFile::LINKS::ANYWHERE), AtomicFile::READ_RESULT::OK) << error;
    EXPECT_EQ(bytes, "{}");
    EXPECT_EQ(AtomicFile::Read(dir_ / "Mine.json", bytes, error), AtomicFile::READ_RESULT::UNREADABLE);
    // Allowing links to anywhere lifts the rule on place, not the one on kind. The reason
    // therefore changes from lying outside the folder to being a device.
    EXPECT_EQ(AtomicFile::Read(dir_ / "Zero.json", bytes, error, AtomicFile::LINKS::ANYWHERE), AtomicFile::READ_RESULT::UNREADABLE);
    EXPECT_EQ(error, "a device, not a file");
}

}  // namespace
