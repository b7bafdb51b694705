// The autopilot with keys only, in the real in-game scene from a first start: it gets through the
// terms window, the menus, the store and shop visits and whole plays by the keyboard alone, and the
// pointer never goes down.
#include <string>

#include "bot/Autopilot.h"
#include "bot/BotKeys.h"
#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/FocusNavigator.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

using engine::Key;
using engine::KeyBit;

TEST(BotKeys, ArrowsTowardAHeadingAreTheNearestOfTheEightDirections) {
    struct Case {
        engine::Vector2 heading;
        std::uint32_t keys;
    };
    const std::uint32_t up = KeyBit(Key::UP), down = KeyBit(Key::DOWN), left = KeyBit(Key::LEFT), right = KeyBit(Key::RIGHT);
    const Case cases[] = {
        {{0.0f, 1.0f}, up},         {{0.3f, 1.0f}, up},           {{0.7f, 0.7f}, up | right}, {{1.0f, 0.35f}, right},
        {{1.0f, -0.5f}, down | right}, {{0.0f, -2.0f}, down},     {{-0.9f, -0.8f}, down | left}, {{-1.0f, 0.1f}, left},
        {{-0.5f, 1.0f}, up | left}, {{0.0f, 0.0f}, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bot::BotKeys::ArrowsToward(c.heading), c.keys) << c.heading.x << ", " << c.heading.y;
}

class AutopilotKeys : public PlayFieldFixture {
protected:
    bool TermsAccepted() const override { return false; }
    void SetUp() override {
        PlayFieldFixture::SetUp();
        engine::FocusNavigator::Instance().Reset();
        pilot.Wrap(&input_);  // the fixture's scripted input stands for a window's own source
        engine::Input::SetSource(&pilot);
    }
    void TearDown() override {
        engine::Input::SetSource(&input_);
        PlayFieldFixture::TearDown();
    }

    // Every menu looks into the store or the shop before its play.
    bot::Autopilot pilot{bot::Autopilot::Habits{0.5f, 0.5f, 0.0f, 0.5f}, true};
};

TEST_F(AutopilotKeys, PlaysFromTheTermsThroughTheMenusAndWholePlaysWithoutThePointer) {
    bool pointerDown = false, ringSeen = false, steered = false;
    for (int frame = 0; frame < 60 * 900 && DataManager::Instance().CurrentData().playTime < 2; ++frame) {
        Step();
        pointerDown = pointerDown || engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
        ringSeen = ringSeen || engine::FocusNavigator::Instance().ringShown();
        steered = steered || (pilot.Screen() == bot::Autopilot::SCREEN::PLAY && pilot.Keys().Held() != 0);
    }
    const SaveData save = DataManager::Instance().CurrentData();
    EXPECT_TRUE(save.isAgreement) << "the terms' boxes were ticked by Enter";
    EXPECT_GE(save.playTime, 2) << "two plays over";
    EXPECT_GT(save.score, 0);
    EXPECT_FALSE(pointerDown);
    EXPECT_TRUE(ringSeen);
    EXPECT_TRUE(steered);
    EXPECT_GT(pilot.FlaresUsed() + pilot.EmpsUsed(), 0) << "the beginner's gift was fired by its keys";
    EXPECT_GT(pilot.StoreVisits() + pilot.ShopVisits(), 0);
}

}  // namespace
}  // namespace contrail::test
