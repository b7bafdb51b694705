// Files opened by a path from outside: only a regular file is read or written, and nothing else in
// its place is waited on, emptied or changed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "engine/core/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using engine::FILE_ACCESS;

// Yields an empty string for a file that cannot be opened, so a missing file and an empty one look
// alike here.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a folder of its own. Descriptors that must outlive a helper or a loop are kept in
// the fixture, so TearDown closes them even after an ASSERT has ended the test early.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // modifiable string, and dir_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "contrail-regular-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (reader_ >= 0) ::close(reader_);
        if (socket_ >= 0) ::close(socket_);
        fs::remove_all(dir_);
    }
    // A Unix socket bound at `file`.
    void BindSocket(const fs::path& file) {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, because strcpy also writes the closing null byte into this fixed-size
        // array.
        ASSERT_LT(file.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, file.c_str());
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // Opens `file` on another thread; an open still waiting after a few seconds is a failure.
    int OpenWithoutWaiting(const fs::path& file, FILE_ACCESS access, std::string& error) {
        // The async policy forces a real thread; a deferred task would start only at get() and the
        // timeout could never be seen. The captured references stay valid because get() is reached
        // before this returns, and it also makes the text in error visible to the caller.
        auto open = std::async(std::launch::async, [&] { return engine::OpenRegularFile(file, access, error); });
        if (open.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << file << " waits";
            // Opening for both reading and writing supplies whichever end the stuck open waits
            // for. Without it, get() below would block forever and hang the run.
            int unblock = ::open(file.c_str(), O_RDWR | O_NONBLOCK);  // lets a pipe's open end
            if (unblock >= 0) ::close(unblock);
        }
        return open.get();
    }
    fs::path dir_;
    int reader_ = -1;  // a reader held open on the pipe that has one
    int socket_ = -1;
};

TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedForEveryAccessAndLeftAsItWas) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir_ / "read pipe").c_str(), 0600), 0);
    // With no reader, a non-blocking open for writing fails by itself with ENXIO. With one it
    // succeeds, so here a refusal has to come from looking at the file's type.
    reader_ = ::open((dir_ / "read pipe").c_str(), O_RDONLY | O_NONBLOCK);  // a writer's open would not fail
    ASSERT_GE(reader_, 0);
    // The inner folder would show if the outer one had been emptied.
    fs::create_directories(dir_ / "folder" / "inside");
    BindSocket(dir_ / "socket");
    fs::create_symlink("pipe", dir_ / "link to a pipe");
    struct Case {
        const char* name;
        const char* reason;
    };
    for (Case c : {Case{"pipe", "a named pipe, not a file"}, Case{"read pipe", "a named pipe, not a file"},
                   Case{"folder", "a folder, not a file"}, Case{"socket", "a socket, not a file"},
                   Case{"link to a pipe", "a named pipe, not a file"}}) {
        for (FILE_ACCESS access : {FILE_ACCESS::READ, FILE_ACCESS::REPLACE, FILE_ACCESS::APPEND}) {
            SCOPED_TRACE(std::string(c.name) + ", access " + std::to_string(static_cast<int>(access)));
            std::string error;
            int fd = OpenWithoutWaiting(dir_ / c.name, access, error);
            // Closed before the checks, so an open that wrongly succeeds leaks no descriptor into
            // the next cases.
            if (fd >= 0) ::close(fd);
            EXPECT_LT(fd, 0);
            EXPECT_EQ(error, c.reason);
        }
    }
    // symlink_status looks at the entry itself, so a link put in the pipe's place would not pass.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir_ / "pipe")));
    EXPECT_TRUE(fs::is_fifo(dir_ / "read pipe"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
    EXPECT_TRUE(fs::is_socket(dir_ / "socket"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link to a pipe"));
    std::string bytes, error;
    // Reading this device never reaches an end, and the reason checked next shows it was refused
    // for its kind, not for passing the 100 bytes.
    EXPECT_FALSE(engine::ReadRegularFile("/dev/zero", 100, bytes, error)) << "a device is never read";
    EXPECT_EQ(error, "a device, not a file");
}

TEST_F(RegularFileTest, ARegularFileIsReadReplacedOrAppendedToAndAMissingOneCreated) {
    const fs::path file = dir_ / "notes.txt";
    std::string error;
    EXPECT_LT(engine::OpenRegularFile(file, FILE_ACCESS::READ, error), 0);
    EXPECT_EQ(error, std::strerror(ENOENT));
    // The order matters, as each step starts from the file the last one left: the first creates
    // it, the second brings it to 13 bytes, and the third must cut it to 6, or old text would
    // follow "third".
    for (auto [access, text, expected] : {std::tuple{FILE_ACCESS::REPLACE, "first\n", "first\n"},
                                          std::tuple{FILE_ACCESS::APPEND, "second\n", "first\nsecond\n"},
                                          std::tuple{FILE_ACCESS::REPLACE, "third\n", "third\n"}}) {
        int fd = engine::OpenRegularFile(file, access, error, true, 0640);
        ASSERT_GE(fd, 0) << error;
        ASSERT_EQ(::write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
        ::close(fd);
        EXPECT_EQ(Read(file), expected);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0040u & ~static_cast<unsigned>(::umask(::umask(0)))) << "created with the mode asked for";

    fs::create_symlink("notes.txt", dir_ / "link");
    std::string bytes;
    // The limit is inclusive: 6 bytes pass a limit of 6, and a limit of 5 refuses them below.
    ASSERT_TRUE(engine::ReadRegularFile(dir_ / "link", 6, bytes, error)) << error;
    EXPECT_EQ(bytes, "third\n");
    EXPECT_FALSE(engine::ReadRegularFile(file, 5, bytes, error));
    EXPECT_EQ(error, "larger than a file of ours can be (6 bytes, at most 5)");
    EXPECT_LT(engine::OpenRegularFile(dir_ / "link", FILE_ACCESS::READ, error, false), 0) << "a link, when links are not followed";
}

TEST_F(RegularFileTest, APathIsPrintedWithItsControlBytesEscaped) {
    // The escape byte becomes four visible characters, while the three bytes of the Hangul letter
    // pass unchanged.
    EXPECT_EQ(engine::PrintablePath("/tmp/a\x1b[2Jb/\xED\x95\x9C.log"), "/tmp/a\\x1b[2Jb/\xED\x95\x9C.log");
    const std::string deep = "/" + std::string(1000, 'd') + "/file";
    EXPECT_EQ(engine::PrintablePath(deep), deep) << "a long path is printed whole";
}

}  // namespace
