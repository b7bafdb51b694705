#include "replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputRecord.h"

namespace contrail {
namespace {

std::vector<std::uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

// A short run: two input changes, a window event and two seconds of hashes.
ReplayData Sample() {
    ReplayData d;
    d.seed = 4242;
    d.screenWidth = 360;
    d.screenHeight = 640;
    d.language = "Korean";
    d.gameVersion = "1.0.7";
    d.startFiles = {{"Data/SaveData.json", "{\"coin\":5}"}, {"GameServices.json", "{}"}};
    d.hasSettings = true;
    d.settings = "{\"ads\":{}}";
    d.frames = 150;
    engine::InputState a, b;
    b.pointer = {100, 200};
    b.button0 = true;
    engine::InputRecord::PutVarint(3, d.inputs);
    engine::InputRecord::Encode(a, b, d.inputs);
    engine::InputRecord::PutVarint(97, d.inputs);
    engine::InputRecord::Encode(b, a, d.inputs);
    d.inputCount = 2;
    d.appEvents = {{40, AppEvent::KIND::FOCUS_LOST}, {41, AppEvent::KIND::FOCUS_GAINED}};
    d.hashes = {0x0123456789abcdefull, 0xfedcba9876543210ull};
    return d;
}

bool Parses(const std::string& bytes, std::string& error) {
    ReplayData out;
    return ReplayFile::Parse(AsBytes(bytes), out, error);
}

TEST(ReplayFileTest, WhatIsWrittenIsReadBack) {
    const ReplayData d = Sample();
    ReplayData back;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(AsBytes(ReplayFile::Encode(d)), back, error)) << error;
    EXPECT_EQ(back.seed, d.seed);
    EXPECT_EQ(back.screenWidth, 360);
    EXPECT_EQ(back.screenHeight, 640);
    EXPECT_EQ(back.language, "Korean");
    EXPECT_EQ(back.gameVersion, "1.0.7");
    EXPECT_EQ(back.startFiles, d.startFiles);
    EXPECT_TRUE(back.hasSettings);
    EXPECT_EQ(back.settings, d.settings);
    EXPECT_EQ(back.frames, 150);
    EXPECT_EQ(back.inputCount, 2u);
    EXPECT_EQ(back.inputs, d.inputs);
    EXPECT_EQ(back.appEvents, d.appEvents);
    EXPECT_EQ(back.hashes, d.hashes);
}

// Any damaged byte is caught: by the mark, the version or the checksum.
TEST(ReplayFileTest, EveryFlippedByteIsRefused) {
    const std::string good = ReplayFile::Encode(Sample());
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        std::string error;
        EXPECT_FALSE(Parses(bad, error)) << "byte " << i;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Parses(good.substr(0, good.size() - 1), error));
    EXPECT_FALSE(Parses(good + "x", error));
}

// Files whose checksum is right but whose content is not what a recording holds say what is wrong.
TEST(ReplayFileTest, ForeignContentIsRefusedWithItsReason) {
    const struct {
        const char* name;
        void (*spoil)(ReplayData&);
        const char* reason;
    } cases[] = {
        {"a start file outside the data folder's own", [](ReplayData& d) { d.startFiles[0].first = "../../.bashrc"; }, "never keeps"},
        {"a start file twice", [](ReplayData& d) { d.startFiles[1].first = d.startFiles[0].first; }, "twice"},
        {"an input after the last frame", [](ReplayData& d) { d.frames = 50; }, "falls outside"},
        {"more changes than the bytes hold", [](ReplayData& d) { d.inputCount = 3; }, "change 3"},
        {"fewer changes than the bytes hold", [](ReplayData& d) { d.inputCount = 1; }, "after the last change"},
        {"more hashes than seconds", [](ReplayData& d) { d.hashes.resize(3); }, "state hashes"},
        {"a window event of no kind", [](ReplayData& d) { d.appEvents[0].kind = static_cast<AppEvent::KIND>(9); }, "no known kind"},
        {"a screen too small", [](ReplayData& d) { d.screenWidth = 2; }, "its sides must be 16 to 8192 pixels"},
        {"a screen that a screenshot of would take gigabytes", [](ReplayData& d) { d.screenWidth = 16, d.screenHeight = 8192; },
         "one side is more than 8 times the other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayData d = Sample();
        c.spoil(d);
        std::string error;
        EXPECT_FALSE(Parses(ReplayFile::Encode(d), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Parses("{\"coin\":5}", error));
    EXPECT_NE(error.find("not a Contrail replay"), std::string::npos) << error;
    std::string newer = ReplayFile::Encode(Sample());
    newer[8] = 9;
    EXPECT_FALSE(Parses(newer, error));
    EXPECT_NE(error.find("version 9"), std::string::npos) << error;
}

// A file of a few hundred bytes whose checksum is right may claim 200 MB of unpacked inputs: it is
// refused before anything of that size is set aside.
TEST(ReplayFileTest, AnInputLengthItsPackedBytesCannotHoldIsRefused) {
    const ReplayData d = Sample();
    std::string bytes = ReplayFile::Encode(d);
    // frames (150: 0x96 0x01), the count of changes (2), then the unpacked length (one byte here).
    const std::string mark = {'\x96', '\x01', '\x02', static_cast<char>(d.inputs.size())};
    const std::size_t at = bytes.find(mark);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 3, 1, std::string{'\x80', '\x80', '\x80', '\x64'});  // 100 << 21 bytes
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = ReplayFile::Crc32(AsBytes(bytes));
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(crc >> (8 * b)));
    std::string error;
    EXPECT_FALSE(Parses(bytes, error));
    EXPECT_NE(error.find("more than its packed inputs can hold"), std::string::npos) << error;
}

TEST(ReplayFileTest, LoadNamesTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "contrail-replay-file-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cut.ctreplay").string();
    std::ofstream(path, std::ios::binary) << ReplayFile::Encode(Sample()).substr(0, 30);
    ReplayData d;
    std::string error;
    EXPECT_FALSE(ReplayFile::Load(path, d, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(ReplayFile::Load((dir / "missing").string(), d, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace contrail
