#include "replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/input/InputRecord.h"

namespace contrail {
namespace {

// Keeps the bit pattern of each char, also where char is signed: '\x96' becomes 0x96.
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
    d.settings = "{\"ads\":{\"load\":\"fail\"},\"desktop\":{\"shake\":\"off\"}}";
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

// For tests that care about the verdict and its message; what was parsed is thrown away.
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

// Replays of the earlier versions, whole and with their checksums right, are refused by their
// version: their plays ran with other maths (version 2, this layout) or other draws (version 1, the
// frame count and then one part without marks).
TEST(ReplayFileTest, FilesOfEarlierVersionsAreRefusedByTheirVersion) {
    const ReplayData d = Sample();
    auto sealed = [](std::vector<std::uint8_t> bytes) {
        const std::uint32_t crc = ReplayFile::Crc32(bytes);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * b)));
        return bytes;
    };
    std::vector<std::uint8_t> v1;
    ReplayFile::EncodeStart(d, v1);
    v1[8] = 1;
    engine::InputRecord::PutVarint(static_cast<std::uint64_t>(d.frames), v1);
    std::int64_t eventFrame = 0;
    std::vector<std::uint8_t> part;
    ReplayFile::EncodePart(d.inputCount, d.inputs, d.appEvents, d.hashes, eventFrame, part);
    v1.insert(v1.end(), part.begin() + 1, part.end());  // without the part's mark
    const std::string current = ReplayFile::Encode(d);
    std::vector<std::uint8_t> v2(current.begin(), current.end() - 4);
    v2[8] = 2;
    for (const auto& [version, bytes] : {std::pair{1, sealed(v1)}, std::pair{2, sealed(v2)}}) {
        ReplayData back;
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(bytes, back, error)) << "version " << version;
        EXPECT_NE(error.find("format version " + std::to_string(version) + "; this game reads version 3 only"), std::string::npos)
            << error;
    }
}

// Any damaged byte is caught: by the mark, the version or the checksum.
TEST(ReplayFileTest, EveryFlippedByteIsRefused) {
    const std::string good = ReplayFile::Encode(Sample());
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Flipping one bit makes the byte differ whatever it held, 0x43 becoming 0x53, and keeps
        // the length.
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        std::string error;
        EXPECT_FALSE(Parses(bad, error)) << "byte " << i;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The length has to fit exactly: a missing last byte and an extra one are both refused.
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
        {"more hashes than seconds", [](ReplayData& d) { d.hashes.resize(3); }, "more than its 150 frames have seconds"},
        // A few hundred bytes claiming 2^40 frames would play for ever, unchecked after its last hash.
        {"frames its hashes do not cover", [](ReplayData& d) { d.frames = std::int64_t{1} << 40; }, "more than its 2 state hashes account for"},
        {"a second past its last hash", [](ReplayData& d) { d.frames = 181; }, "(at most 180)"},
        {"no hashes for its seconds", [](ReplayData& d) { d.hashes.clear(); }, "more than its 0 state hashes"},
        {"a window event of no kind", [](ReplayData& d) { d.appEvents[0].kind = static_cast<AppEvent::KIND>(9); }, "no known kind"},
        {"a screen too small", [](ReplayData& d) { d.screenWidth = 2; }, "its sides must be 16 to 8192 pixels"},
        {"a screen that a screenshot of would take gigabytes", [](ReplayData& d) { d.screenWidth = 16, d.screenHeight = 8192; },
         "one side is more than 8 times the other"},
        // The name is told with its control bytes escaped, so it cannot drive the terminal.
        {"a start file named with control bytes", [](ReplayData& d) { d.startFiles[0].first = "\x1b]0;owned\x07.json"; },
         "start file \"\\x1b]0;owned\\x07.json\" that the game never keeps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayData d = Sample();
        c.spoil(d);
        std::string error;
        EXPECT_FALSE(Parses(ReplayFile::Encode(d), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Parses("{\"coin\":5}", error));
    EXPECT_NE(error.find("not a Contrail replay"), std::string::npos) << error;
    std::string newer = ReplayFile::Encode(Sample());
    newer[8] = 9;
    EXPECT_FALSE(Parses(newer, error));
    EXPECT_NE(error.find("version 9"), std::string::npos) << error;
}

// A replay is shared: of the settings it carries only those a play needs are read, so an address
// (the terms page a click on "Read" opens), a key or the player's name in one is dropped, whether it
// comes in the settings or in the player's settings file that older replays carried.
TEST(ReplayFileTest, SettingsAPlayDoesNotNeedAreDroppedAsTheFileIsRead) {
    ReplayData d = Sample();
    d.settings = R"({"terms": {"english": "file:///etc/passwd"}, "ads": {"load": "fail", "appId": "x"},
                     "gameServices": {"playerName": "Secret Pilot", "signIn": "fail"}, "rewards": {"aesKey": "0123"},
                     "desktop": {"soundVolume": 0.5, "shake": "reduced"}, "version": "9.9"})";
    d.startFiles.emplace_back("Settings.json", R"({"terms": {"serviceKo": "file:///etc/shadow"}, "desktop": {"controlsHintShown": true}})");
    ReplayData back;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(AsBytes(ReplayFile::Encode(d)), back, error)) << error;
    EXPECT_EQ(nlohmann::json::parse(back.settings),
              nlohmann::json::parse(R"({"ads": {"load": "fail"}, "gameServices": {"signIn": "fail"}, "desktop": {"shake": "reduced"}})"));
    ASSERT_EQ(back.startFiles.size(), 3u);
    EXPECT_EQ(back.startFiles[2].first, "Settings.json");
    EXPECT_EQ(nlohmann::json::parse(back.startFiles[2].second), nlohmann::json::parse(R"({"desktop": {"controlsHintShown": true}})"));

    // A player's settings file the recorded run could not read was not used by it, and is left out.
    d.startFiles.back().second = "{\"terms\": ";
    ASSERT_TRUE(ReplayFile::Parse(AsBytes(ReplayFile::Encode(d)), back, error)) << error;
    EXPECT_EQ(back.startFiles.size(), 2u);

    // Settings no run was given are refused.
    const struct {
        const char* settings;
        const char* reason;
    } refused[] = {{"{\"ads\": ", "its settings cannot be read"}, {"[1, 2]", "not one object"},
                   {R"({"ads": {"load": "ok", "load": "fail"}})", "/ads/load twice"}};
    for (const auto& c : refused) {
        d.settings = c.settings;
        EXPECT_FALSE(Parses(ReplayFile::Encode(d), error)) << c.settings;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A file of a few hundred bytes whose checksum is right may claim 200 MB of unpacked inputs: it is
// refused before anything of that size is set aside.
TEST(ReplayFileTest, AnInputLengthItsPackedBytesCannotHoldIsRefused) {
    const ReplayData d = Sample();
    std::vector<std::uint8_t> bytes;
    ReplayFile::EncodeStart(d, bytes);
    std::vector<std::uint8_t> part;
    std::int64_t eventFrame = 0;
    ReplayFile::EncodePart(d.inputCount, d.inputs, {}, {}, eventFrame, part);
    // The part's mark, its count of changes (2), then the unpacked length (one byte here).
    ASSERT_EQ(part[2], d.inputs.size());
    const std::uint8_t huge[] = {0x80, 0x80, 0x80, 0x64};  // 100 << 21 bytes
    part.erase(part.begin() + 2);
    part.insert(part.begin() + 2, std::begin(huge), std::end(huge));
    bytes.insert(bytes.end(), part.begin(), part.end());
    ReplayFile::EncodeEnd(d.frames, ReplayFile::Crc32(bytes), bytes);
    ReplayData out;
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(bytes, out, error));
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

    // A named pipe is refused without being opened: opening it would wait for a writer for ever. (The
    // writer here lets a reader that did open it go on, so the test ends either way.)
    const std::string pipe = (dir / "pipe.ctreplay").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { ::close(::open(pipe.c_str(), O_WRONLY)); });
    EXPECT_FALSE(ReplayFile::Load(pipe, d, error));
    EXPECT_NE(error.find("a named pipe, not a file"), std::string::npos) << error;
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // held until the writer has been let in
    writer.join();
    ::close(reader);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace contrail
