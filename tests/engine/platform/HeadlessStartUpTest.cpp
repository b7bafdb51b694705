// A run's frames are those of its first scene: the frames before it becomes active (a loading scene
// handing over) count for nothing, and a first scene that never comes ends the run with an error.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/Loops.h"
#include "support/EngineFixture.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

class HeadlessStartUpTest : public EngineFixture {
protected:
    // Two empty scenes: 0 stands for the loading scene, 1 for the scene the run is for.
    std::string AssetsDir() const override { return dir_.string(); }
    void SetUp() override {
        fs::create_directories(dir_ / "Scenes");
        Write("Scenes/BuildList.json", R"({ "scenes": ["Scenes/Loading", "Scenes/Play"] })");
        Write("Scenes/Loading.json", R"({ "name": "Loading", "objects": [] })");
        Write("Scenes/Play.json", R"({ "name": "Play", "objects": [] })");
        EngineFixture::SetUp();
        engine().scenes().ReadBuildList();
        engine().scenes().LoadScene(0);
        // Each frame notes the scene it ran in; the fourth asks for the play scene.
        engine().AddAfterFrameStage([this] {
            seen_.push_back(engine().scenes().activeScene().buildIndex);
            if (engine::Time::frameCount() == 4) engine().scenes().LoadSceneAsync(1);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir_);
    }
    void Write(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }

    fs::path dir_ = fs::temp_directory_path() / ("contrail-startup-" + std::to_string(::getpid()));
    std::vector<int> seen_;
};

TEST_F(HeadlessStartUpTest, FramesCountFromTheFirstFrameOfTheFirstScene) {
    engine::LoopOptions options;
    options.frames = 3;
    options.firstScene = 1;
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(result.figures.frames, 3);
    ASSERT_GT(seen_.size(), 4u) << "the loading frames ran before the counted ones";
    std::vector<int> counted(seen_.end() - 3, seen_.end());
    EXPECT_EQ(counted, (std::vector<int>{1, 1, 1}));
    for (std::size_t i = 0; i + 3 < seen_.size(); ++i) EXPECT_EQ(seen_[i], 0) << "start-up frame " << i;
}

TEST_F(HeadlessStartUpTest, WithoutAFirstSceneEveryFrameCounts) {
    engine::LoopOptions options;
    options.frames = 3;
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(seen_, (std::vector<int>{0, 0, 0}));
}

TEST_F(HeadlessStartUpTest, AFirstSceneThatNeverComesEndsTheRunAfterTenSeconds) {
    engine::LoopOptions options;
    options.frames = 3;
    options.firstScene = 7;  // not in the build list
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    EXPECT_NE(result.error.find("was not running after 10 s"), std::string::npos) << result.error;
    EXPECT_EQ(result.frames, 0);
    EXPECT_EQ(result.figures.frames, 0);
    EXPECT_EQ(seen_.size(), 600u) << "ten seconds of start-up frames";
}

}  // namespace
}  // namespace contrail::test
