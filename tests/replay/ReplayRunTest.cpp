// What a run of the program asks of its replays, short of a whole scene.
#include "replay/ReplayRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/UrlOpener.h"
#include "replay/ReplayFile.h"
#include "support/EngineFixture.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

class ReplayRunTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = fs::temp_directory_path() / ("contrail-replay-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::UrlOpener::Reset();
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    fs::path dir;
};

// Whatever a replay makes the player press, it opens nothing outside the game: a window's replay
// notes the pages as a headless run does.
TEST_F(ReplayRunTest, AReplayOpensNoPageOutsideTheGame) {
    ReplayData data;
    data.frames = 1;
    std::ofstream(dir / "one.ctreplay", std::ios::binary) << ReplayFile::Encode(data);
    ReplayRun run;
    std::string error;
    ASSERT_TRUE(run.OpenReplay((dir / "one.ctreplay").string(), error)) << error;
    engine::UrlOpener::UseSystemBrowser(true);  // as a window run sets it
    run.Attach(engine(), nullptr, 0);
    EXPECT_FALSE(engine::UrlOpener::usesSystemBrowser());
    run.Detach();
}

}  // namespace
}  // namespace contrail::test
