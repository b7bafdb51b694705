// "Save replay" on the pause form of a real play: the play so far goes to a new file in the data
// folder's Replays folder, which reads back as a replay of the frames played; the form says it is
// saving, then names the file under the button, or says why it could not be saved. A picture of the form is written next to the test program (pause_replay.png).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/DataPath.h"
#include "engine/widgets/Label.h"
#include "items/ItemFixture.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRun.h"
#include "screens/InGameMainUI.h"
#include "screens/PauseForm.h"
#include "ui/ChildPath.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;

class SaveReplay : public ItemFixture {
protected:
    void PlayAndPause() {
        StartPlay();
        MakeJetUntouchable();
        StepSeconds(InGameMainUI::kSlideSeconds + 0.2f);
        auto* hud = FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey);
        Tap(ChildAt(hud->UIObject(), "Top/Pause"));
        ASSERT_TRUE(Pause().IsOpen());
        StepSeconds(PauseForm::kZoomSeconds);
    }
    PauseForm& Pause() { return *FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey); }
    std::string Message() {
        auto* label = ComponentAt<engine::Label>(Pause().PauseMainUI(), "ReplayMessage");
        return label ? label->text() : "(no message label)";
    }
    fs::path Replays() const { return engine::DataPath::Get() / "Replays"; }
    // Frames go on (the form stands paused) until the message no longer says the save is under way.
    void AwaitSave() {
        for (int i = 0; i < 2000 && Message() == "Saving..."; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        if (fs::is_directory(Replays()))
            for (const auto& entry : fs::directory_iterator(Replays())) files.push_back(entry.path());
        return files;
    }
};

TEST_F(SaveReplay, ThePlaySoFarIsSavedInTheDataFolderAndTheFileNamed) {
    fs::remove_all(Replays());
    auto run = std::make_unique<ReplayRun>();
    run->Attach(engine(), engine::Input::source(), 77);
    PlayAndPause();
    const std::int64_t frames = engine::Time::frameCount() + 1;  // the press's frame is the last saved
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    EXPECT_EQ(Message(), "Saving...");
    AwaitSave();
    EXPECT_EQ(Message().rfind("Replay saved: Replay-", 0), 0u) << Message();
    WritePicture(fs::path(GAME_SCREENSHOT_DIR) / "pause_replay.png");
    run->Detach();
    run.reset();  // waits for the file

    ASSERT_TRUE(fs::is_directory(Replays()));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Replays())) {
        ++files;
        EXPECT_NE(Message().find(entry.path().filename().string()), std::string::npos) << Message();
        ReplayData data;
        std::string error;
        ASSERT_TRUE(ReplayFile::Load(entry.path().string(), data, error)) << error;
        EXPECT_EQ(data.seed, 77u);
        EXPECT_GE(data.frames, frames);
        EXPECT_LE(data.frames, frames + 1);
        EXPECT_EQ(data.hashes.size(), static_cast<std::size_t>((data.frames - 1) / ReplayFile::kFramesPerHash));
        EXPECT_GT(data.inputCount, 0u);  // the taps that started the play and paused it
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SaveReplay, TwoSavesInOneSecondKeepTwoFiles) {
    fs::remove_all(Replays());
    auto run = std::make_unique<ReplayRun>();
    run->Attach(engine(), engine::Input::source(), 78);
    PlayAndPause();
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    AwaitSave();
    EXPECT_EQ(Message().rfind("Replay saved: Replay-", 0), 0u) << Message();
    run->Detach();
    run.reset();
    const std::vector<fs::path> files = Saved();
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        ReplayData data;
        std::string error;
        EXPECT_TRUE(ReplayFile::Load(file.string(), data, error)) << error;
    }
}

// With --record, the saves are taken from the recording on its way to its file, which has the whole
// run at the end.
TEST_F(SaveReplay, ASaveAndTheRecordFileBothHoldThePlay) {
    fs::remove_all(Replays());
    const fs::path record = engine::DataPath::Get() / "whole.ctreplay";
    auto run = std::make_unique<ReplayRun>();
    run->Attach(engine(), engine::Input::source(), 80, record.string());
    PlayAndPause();
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    AwaitSave();
    EXPECT_EQ(Message().rfind("Replay saved: Replay-", 0), 0u) << Message();
    StepSeconds(1.5f);
    run->Detach();
    std::string error;
    ASSERT_TRUE(run->FinishRecording(error)) << error;
    run.reset();
    const std::vector<fs::path> saves = Saved();
    ASSERT_EQ(saves.size(), 1u);
    ReplayData saved, whole;
    ASSERT_TRUE(ReplayFile::Load(saves[0].string(), saved, error)) << error;
    ASSERT_TRUE(ReplayFile::Load(record.string(), whole, error)) << error;
    EXPECT_EQ(whole.seed, 80u);
    EXPECT_GE(whole.frames, saved.frames + 90);
    EXPECT_GT(whole.hashes.size(), saved.hashes.size());
    EXPECT_TRUE(std::equal(saved.hashes.begin(), saved.hashes.end(), whole.hashes.begin()));
    EXPECT_TRUE(std::equal(saved.inputs.begin(), saved.inputs.end(), whole.inputs.begin()));
    fs::remove(record);
}

TEST_F(SaveReplay, AFolderThatCannotBeWrittenShowsWhy) {
    fs::remove_all(Replays());
    std::ofstream(Replays()) << "a file where the folder should be";
    auto run = std::make_unique<ReplayRun>();
    run->Attach(engine(), engine::Input::source(), 79);
    PlayAndPause();
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    AwaitSave();
    EXPECT_EQ(Message().rfind("Replay not saved: ", 0), 0u) << Message();
    EXPECT_GT(Message().size(), std::string("Replay not saved: ").size()) << "the reason is given";
    run->Detach();
    run.reset();
    EXPECT_TRUE(fs::is_regular_file(Replays()));
    fs::remove(Replays());
}

TEST_F(SaveReplay, WithoutARecordingTheFormSaysSo) {
    fs::remove_all(Replays());
    PlayAndPause();
    Tap(ChildAt(Pause().PauseMainUI(), "SaveReplay"));
    EXPECT_EQ(Message().rfind("Replay not saved:", 0), 0u) << Message();
    EXPECT_FALSE(fs::exists(Replays()));
}

}  // namespace
}  // namespace contrail::test
