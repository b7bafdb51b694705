// The play's opening banner through the real loop and its shipped template: the opening, the hold
// and the fold run on real time, so a frozen game does not stop them, each opening starts over, and
// on screens of several shapes neither the ribbon nor the title ever covers the jet. Pictures of the
// banner during its hold and at a play's first frame are written next to the test program
// (intro_banner.png, intro_over_play.png).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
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

// A rectangle in screen pixels.
struct ScreenBox {
    engine::Vector2 min, max;
    // A box of no width or height (the ribbon before it stretches) covers nothing.
    bool Overlaps(const ScreenBox& o) const {
        return min.x < max.x && min.y < max.y && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The screen box around a rectangle of an object's local space, as the camera shows it.
ScreenBox OnScreen(const engine::GameObject& object, engine::Vector2 lo, engine::Vector2 hi, const engine::Camera& camera) {
    ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (engine::Vector2 corner : {lo, hi, engine::Vector2{lo.x, hi.y}, engine::Vector2{hi.x, lo.y}}) {
        engine::Vector3 at = camera.WorldToScreenPoint(object.transform().TransformPoint({corner.x, corner.y, 0.0f}));
        box.min = {std::min(box.min.x, at.x), std::min(box.min.y, at.y)};
        box.max = {std::max(box.max.x, at.x), std::max(box.max.y, at.y)};
    }
    return box;
}

// A play's opening on screens of several shapes (the device's size, fitted to 720 wide).
class IntroOverThePlay : public Intro, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void BeforeScene() override { engine::Screen::SetDeviceSize(GetParam().first, GetParam().second); }
    void TearDown() override {
        Intro::TearDown();
        engine::Screen::Reset();
    }
};

TEST_P(IntroOverThePlay, NeitherTheRibbonNorTheBouncingTitleEverLiesOverTheJet) {
    // From the first frame the camera follows the jet: in the two before, the jet still stands where the
    // menu showed it.
    StartPlay();
    IntroLogo& intro = *FormManager::Instance().GetWindow<IntroLogo>(IntroLogo::kKey);
    ASSERT_TRUE(intro.IsOpen());
    Picture("intro_over_play.png");  // a first drawing lays the title's text out
    engine::GameObject& ribbon = intro.UIObject()->transform().Find("Banner")->gameObject();
    engine::GameObject& title = intro.UIObject()->transform().Find("Label")->gameObject();
    const engine::Widget& ribbonWidget = *ribbon.GetComponent<engine::SpriteWidget>();
    const engine::Vector2 printed = title.GetComponent<engine::Label>()->printedSize();
    ASSERT_GT(printed.x * printed.y, 0.0f);
    const engine::Widget& jetSprite = *Jet().Sprite();
    const engine::Camera& ui = *FormManager::Instance().CurrentCamera();
    const engine::Camera& play = *Game().MainCamera();
    EXPECT_GT(title.transform().localScale().y, 4.0f) << "the title is still at its largest";
    int frames = 0;
    for (; intro.IsOpen() && frames < 600; ++frames) {
        ScreenBox jet = OnScreen(jetSprite.gameObject(), jetSprite.localMin(), jetSprite.localMax(), play);
        ScreenBox band = OnScreen(ribbon, ribbonWidget.localMin(), ribbonWidget.localMax(), ui);
        ScreenBox text = OnScreen(title, printed * -0.5f, printed * 0.5f, ui);
        ASSERT_FALSE(band.Overlaps(jet)) << "the ribbon covers the jet in frame " << frames << " of the intro";
        ASSERT_FALSE(text.Overlaps(jet)) << "the title covers the jet in frame " << frames << " of the intro, at scale "
                                         << title.transform().localScale().y;
        Step();
    }
    EXPECT_GT(frames, 100) << "the whole intro was watched";
}

INSTANTIATE_TEST_SUITE_P(Shapes, IntroOverThePlay,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{768, 1024}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace contrail::test
