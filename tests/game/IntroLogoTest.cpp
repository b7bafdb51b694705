// The play's opening banner through the real loop and its shipped template: the opening, the hold
// and the fold run on real time, so a frozen game does not stop them, and each opening starts over.
// A picture of the banner during its hold is written next to the test program (intro_banner.png).
#include <filesystem>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "game/PlayFieldFixture.h"
#include "ui/FormManager.h"
#include "ui/IntroLogo.h"

namespace contrail::test {
namespace {

class Intro : public PlayFieldFixture {
protected:
    IntroLogo& Open() {
        FormManager::Instance().OpenWindow(IntroLogo::kKey);
        return *FormManager::Instance().GetWindow<IntroLogo>(IntroLogo::kKey);
    }
    static engine::Vector3 ScaleOf(IntroLogo& intro, const char* child) {
        return intro.UIObject()->transform().Find(child)->localScale();
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
    // Frames until the banner has closed (or `limit` frames).
    int FramesUntilClosed(IntroLogo& intro, int limit = 600) {
        int frames = 0;
        while (intro.IsOpen() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Intro, ItOpensHoldsASecondAndFoldsAwayOnRealTimeWhileTheGameStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    IntroLogo& intro = Open();
    EXPECT_EQ(ScaleOf(intro, "Banner"), engine::Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ScaleOf(intro, "Label"), engine::Vector3(5.0f, 5.0f, 1.0f));
    Step(51);  // 0.85 s
    EXPECT_FALSE(intro.IsLogoEnd()) << "the title is still bouncing";
    EXPECT_NEAR(ScaleOf(intro, "Banner").x, 1.0f, 1e-4f);
    Step(6);  // 0.95 s
    ASSERT_TRUE(intro.IsLogoEnd());
    EXPECT_EQ(ScaleOf(intro, "Label"), engine::Vector3(1.0f, 1.0f, 1.0f));
    Step(54);  // 1.85 s
    EXPECT_EQ(ScaleOf(intro, "Banner").y, 1.0f) << "still holding";
    Picture("intro_banner.png");
    Step(9);  // 2.0 s
    EXPECT_LT(ScaleOf(intro, "Banner").y, 1.0f) << "folding";
    EXPECT_TRUE(intro.IsOpen());
    int frames = 120 + FramesUntilClosed(intro);
    EXPECT_FALSE(intro.IsOpen());
    // 0.9 s opening, 1 s hold, 0.6 s fold: about 2.5 s at 60 frames a second.
    EXPECT_NEAR(frames / 60.0f, 2.5f, 0.05f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Intro, OpeningAgainRestartsFromTheFirstScalesEvenInTheMiddleOfAFold) {
    IntroLogo& intro = Open();
    StepSeconds(2.1f);  // into the fold
    ASSERT_LT(ScaleOf(intro, "Label").y, 1.0f);
    Open();
    EXPECT_FALSE(intro.IsLogoEnd());
    EXPECT_EQ(ScaleOf(intro, "Banner"), engine::Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ScaleOf(intro, "Label"), engine::Vector3(5.0f, 5.0f, 1.0f));
    int frames = FramesUntilClosed(intro);
    EXPECT_NEAR(frames / 60.0f, 2.5f, 0.05f) << "the whole show again, and the old fold closed nothing";
}

}  // namespace
}  // namespace contrail::test
