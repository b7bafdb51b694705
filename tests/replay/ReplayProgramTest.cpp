// --record and --replay as a user meets them: the file on disk, the exit status and the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include "replay/ReplayFile.h"
#include "support/ProgramRun.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

class ReplayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("contrail-replay-program-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Appended rather than "'" + p.string(): GCC 12 at -O3 takes that insertion at the front for an
    // overlapping copy and warns (-Wrestrict).
    std::string Q(const fs::path& p) const { return std::string("'").append(p.string()).append("'"); }
    // Twenty seconds of the autopilot, recorded.
    fs::path Record() {
        const fs::path file = dir / "run.ctreplay";
        Outcome o = RunProgram("--headless --bot --seed 5 --seconds 20 --data-dir " + Q(dir / "data") + " --record " + Q(file));
        EXPECT_EQ(o.status, 0) << o.out;
        // The recording went to a temporary beside the file as the run went, now in the file's place,
        // and the data folder keeps nothing of it.
        EXPECT_EQ(Names(dir), (std::set<std::string>{"data", "run.ctreplay"}));
        for (const std::string& name : Names(dir / "data")) EXPECT_EQ(name.find("Recording"), std::string::npos) << name;
        return file;
    }
    static std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    fs::path dir;
};

TEST_F(ReplayProgram, ARecordingPlaysBackAndAChangedHashIsFoundAtItsSecond) {
    const fs::path file = Record();
    Outcome good = RunProgram("--headless --replay " + Q(file));
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find("matched the recording at every one of its 20 seconds"), std::string::npos) << good.out;
    EXPECT_NE(good.out.find("\"replayMatched\":20"), std::string::npos) << good.out;

    ReplayData data;
    std::string error;
    std::string bytes = Bytes(file);
    ASSERT_TRUE(ReplayFile::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), data, error)) << error;
    data.hashes[6] ^= 1;  // as if the game had gone another way in its seventh second
    data.gameVersion = "0.9\x1b[2J";  // told with its control bytes escaped
    Write(dir / "changed.ctreplay", ReplayFile::Encode(data));
    Outcome changed = RunProgram("--headless --replay " + Q(dir / "changed.ctreplay"));
    EXPECT_EQ(changed.status, 1) << changed.out;
    EXPECT_NE(changed.out.find("differs from the recording at second 7"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("19 of 20 seconds matched"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("recorded by version 0.9\\x1b[2J, this is"), std::string::npos) << changed.out;
    EXPECT_EQ(changed.out.find('\x1b'), std::string::npos) << changed.out;
}

// Only the settings a play needs reach a replay, which is meant to be shared: the reward-points
// service's keys and servers, the terms pages' addresses and the player's name stay on the player's
// machine, and playing a replay back never turns the service on, whatever settings the file carries.
TEST_F(ReplayProgram, OnlyPlaySettingsReachTheReplayAndAReplayKeepsTheServiceOff) {
    const char* secrets[] = {"https://127.0.0.1:9/backend/", "https://127.0.0.1:9/front/", "0123456789ABCDEF0123456789ABCDEF",
                             "FEDCBA9876543210", "file:///etc/passwd", "Secret Pilot"};
    const std::string rewards = std::string("\"rewards\": {\"backendServer\": \"") + secrets[0] + "\", \"frontendServer\": \"" +
                                secrets[1] + "\", \"aesKey\": \"" + secrets[2] + "\", \"aesIv\": \"" + secrets[3] + "\"}";
    const std::string settings = "{\"desktop\": {\"shake\": \"reduced\"}, \"terms\": {\"english\": \"" + std::string(secrets[4]) +
                                 "\"}, \"gameServices\": {\"playerName\": \"" + secrets[5] + "\"}, " + rewards + "}\n";
    fs::create_directories(dir / "data");
    Write(dir / "data" / "Settings.json", settings);
    Write(dir / "given.json", settings);
    const fs::path file = dir / "run.ctreplay";
    Outcome rec = RunProgram("--headless --bot --seed 5 --seconds 20 --data-dir " + Q(dir / "data") + " --settings " +
                             Q(dir / "given.json") + " --record " + Q(file));
    ASSERT_EQ(rec.status, 0) << rec.out;

    const std::string bytes = Bytes(file);
    ReplayData data;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), data, error)) << error;
    ASSERT_TRUE(data.hasSettings);
    std::string carried = data.settings;
    for (const auto& [name, content] : data.startFiles) carried += content;
    EXPECT_NE(carried.find("reduced"), std::string::npos) << "the play settings are kept";
    for (const char* secret : secrets) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
        EXPECT_EQ(carried.find(secret), std::string::npos) << secret;
    }
    Outcome good = RunProgram("--headless --replay " + Q(file));
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find("matched the recording at every one of its 20 seconds"), std::string::npos) << good.out;

    // A file made elsewhere that does carry a server is played with the service off all the same.
    data.settings = settings;
    Write(dir / "served.ctreplay", ReplayFile::Encode(data));
    Outcome served = RunProgram("--headless --replay " + Q(dir / "served.ctreplay") + " --log " + Q(dir / "served.log"));
    EXPECT_EQ(served.status, 0) << served.out;
    const std::string log = Bytes(dir / "served.log");
    EXPECT_NE(log.find("no backend server is set; reward points are off"), std::string::npos) << log;
}

TEST_F(ReplayProgram, DamagedOrForeignFilesAreRefusedByName) {
    const std::string bytes = Bytes(Record());
    std::string flipped = bytes;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    // A replay of another format version, whole and with its checksum right, is refused, never played
    // with draws or a layout other than its own.
    // Version 2 had this layout, but its plays ran on the C library's trigonometry.
    auto asVersion = [&bytes](char version) {
        std::string other = bytes;
        other[8] = version;
        const std::uint32_t crc = ReplayFile::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(other.data()), other.size() - 4));
        for (int b = 0; b < 4; ++b) other[other.size() - 4 + static_cast<std::size_t>(b)] = static_cast<char>(crc >> (8 * b));
        return other;
    };
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"damaged.ctreplay", flipped, "damaged"},
        {"cut.ctreplay", bytes.substr(0, bytes.size() / 3), "damaged"},
        {"version9.ctreplay", asVersion(9), "is refused: it is a replay of format version 9; this game reads version 3 only"},
        {"version2.ctreplay", asVersion(2), "is refused: it is a replay of format version 2; this game reads version 3 only"},
        {"save.json", "{\"coin\":3}", "not a Contrail replay"},
        {"empty.ctreplay", "", "not a Contrail replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir / c.name, c.content);
        Outcome o = RunProgram("--headless --replay " + Q(dir / c.name));
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_NE(o.out.find((dir / c.name).string()), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(c.reason), std::string::npos) << o.out;
    }
    Outcome missing = RunProgram("--headless --replay " + Q(dir / "none.ctreplay"));
    EXPECT_EQ(missing.status, 1) << missing.out;
    EXPECT_NE(missing.out.find("none.ctreplay"), std::string::npos) << missing.out;
    Outcome nowhere = RunProgram("--headless --bot --seconds 1 --data-dir " + Q(dir / "data") + " --record " + Q(dir / "gone" / "r.ctreplay"));
    EXPECT_EQ(nowhere.status, 1) << nowhere.out;
    EXPECT_NE(nowhere.out.find("cannot write the replay " + (dir / "gone" / "r.ctreplay").string()), std::string::npos) << nowhere.out;
    Outcome mixed = RunProgram("--headless --bot --replay " + Q(dir / "cut.ctreplay"));
    EXPECT_EQ(mixed.status, 2) << mixed.out;
    EXPECT_NE(mixed.out.find("--bot cannot be given with --replay"), std::string::npos) << mixed.out;
}

}  // namespace
}  // namespace contrail::test
