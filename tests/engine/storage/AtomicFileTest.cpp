// Whole-file rewrites: the content is replaced at once, a failed step leaves the old file, and files
// that cannot be read are moved aside rather than lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/storage/AtomicFile.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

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
        std::string bytes, error;
        EXPECT_EQ(AtomicFile::Read(p, bytes, error), AtomicFile::READ_RESULT::OK) << error;
        return bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(AtomicFileTest, WritesAndReplacesWithOwnerOnlyAccess) {
    fs::path file = dir_ / "Records.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, std::string("sec\0nd", 6), error)) << error;
    EXPECT_EQ(Read(file), std::string("sec\0nd", 6));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(), std::vector<std::string>{"Records.json"});
}

TEST_F(AtomicFileTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
    fs::path file = dir_ / "Records.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "old", error));
    for (auto fault : {AtomicFile::FAULT::CREATE, AtomicFile::FAULT::WRITE, AtomicFile::FAULT::SYNC, AtomicFile::FAULT::RENAME}) {
        AtomicFile::InjectFault(fault);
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
    fs::path first = AtomicFile::KeepAside(file, "broken", error);
    ASSERT_TRUE(AtomicFile::Write(file, "bad two", error));
    fs::path second = AtomicFile::KeepAside(file, "broken", error);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a second file kept aside in the same second gets its own name";
    EXPECT_EQ(first.filename().string().rfind("Records.json.broken-", 0), 0u) << first;
    EXPECT_EQ(Read(first), "bad one");
    EXPECT_EQ(Read(second), "bad two");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(AtomicFileTest, OnlyOurOwnTemporariesAreRemoved) {
    for (const char* name : {"Records.json.tmp-AbC123", "Records.json.tmp-toolong1", "Other.json.tmp-AbC123", "Records.json"})
        std::ofstream(dir_ / name) << "x";
    AtomicFile::RemoveStaleTemporaries(dir_ / "Records.json");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other.json.tmp-AbC123", "Records.json", "Records.json.tmp-toolong1"}));
}

}  // namespace
