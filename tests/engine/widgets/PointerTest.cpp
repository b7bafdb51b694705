// The pointer reaching widgets through the frame loop: the topmost button takes the click, presses
// dip the button, listeners hear presses, and ray casts on the UI layer see buttons.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawFixture.h"
#include "engine/scene/FieldReader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"

namespace contrail::test {
namespace {

// Sends pointer presses through the real frame loop and checks which button or listener answers.
// MakeButton builds a sprite with a button and records each click in clicked_, so the order and
// number of clicks can be read afterwards. Input is only set between frames and takes effect in
// the next Step, which is why a click is a press, a frame, a release and another frame. New
// widgets also get a Step before the first press or ray cast, so that they are in place when the
// pointer looks for them.
class PointerTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        engine::Screen::SetResolution(720, 1280, false);
        root_ = MakeRoot("UI Root", 1, engine::Layer::UI);
    }
    // A button with a square sprite of its own natural size (32) unless a size is given.
    engine::Button* MakeButton(engine::GameObject* parent, engine::Vector2 at, int depth, engine::Vector2 size = {}) {
        engine::GameObject* o = world().CreateObject("Button", parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        auto* sprite = o->AddComponent<engine::SpriteWidget>();
        sprite->SetSpriteName("Square");
        sprite->SetDepth(depth);
        // The default size is zero, which leaves the sprite at its natural size.
        if (size.x > 0) sprite->SetSize(size);
        auto* button = o->AddComponent<engine::Button>();
        button->onClick.Add([this, button] { clicked_.push_back(button); });
        return button;
    }
    // A UI-unit position under the root as a screen pixel (720 wide: one unit is one pixel).
    static engine::Vector2 Px(float x, float y) { return {360.0f + x, 640.0f + y}; }
    void Click(engine::Vector2 px) {
        // Press and release are in separate frames, so the loop sees the pointer held once before
        // it goes up.
        input_.Press(px);
        Step();
        input_.Release();
        Step();
    }
    engine::GameObject* root_ = nullptr;
    std::vector<engine::Button*> clicked_;
};

TEST_F(PointerTest, TheTopButtonOfTwoOverlappingTakesTheClick) {
    engine::Button* under = MakeButton(root_, {0, 0}, 1, {200, 100});
    // The lower button spans x from -100 to 100 and the upper one from -20 to 180. So 40 hits
    // both, -80 only the lower and 170 only the upper.
    engine::Button* over = MakeButton(root_, {80, 0}, 5, {200, 100});
    Step();
    Click(Px(40, 0));  // where both are
    ASSERT_EQ(clicked_.size(), 1u);
    EXPECT_EQ(clicked_[0], over);
    Click(Px(-80, 0));  // only the lower one
    ASSERT_EQ(clicked_.size(), 2u);
    EXPECT_EQ(clicked_[1], under);

    over->SetIsEnabled(false);
    Click(Px(40, 0));
    ASSERT_EQ(clicked_.size(), 3u);
    EXPECT_EQ(clicked_[2], under) << "a disabled button lets the pointer through";
    Click(Px(170, 0));  // only the disabled one
    EXPECT_EQ(clicked_.size(), 3u);
}

TEST_F(PointerTest, APanelOfHigherDepthIsOnTopWhateverTheWidgetDepths) {
    engine::GameObject* front = world().CreateObject("Popup", root_);
    front->AddComponent<engine::UIPanel>()->SetDepth(3);
    // The menu is created later and its button has depth 50 against 0, so only the panel's depth
    // can put the popup on top.
    engine::GameObject* back = world().CreateObject("Menu", root_);
    back->AddComponent<engine::UIPanel>()->SetDepth(1);
    engine::Button* popup = MakeButton(front, {0, 0}, 0, {300, 300});
    MakeButton(back, {0, 0}, 50, {300, 300});
    Step();
    Click(Px(0, 0));
    ASSERT_EQ(clicked_.size(), 1u);
    EXPECT_EQ(clicked_[0], popup);
}

TEST_F(PointerTest, APressDipsTheButtonAndAReleaseElsewhereIsNoClick) {
    engine::Button* button = MakeButton(root_, {0, 0}, 0, {200, 100});
    Step();
    input_.Press(Px(0, 0));
    // Ten frames, so the dip has reached its full size before it is measured.
    Step(10);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-4f);
    EXPECT_NEAR(button->target()->color().r, 0.85f, 1e-4f) << "the pressed colour";
    // The button reaches only 100 units sideways and 50 up, so this point is well outside it.
    input_.MoveTo(Px(300, 300));
    Step();
    input_.Release();
    Step(10);
    EXPECT_TRUE(clicked_.empty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(button->target()->color().r, 1.0f, 1e-4f);
}

TEST_F(PointerTest, ButtonsTakeTheSizeOfTheirSpriteWithoutAnyDrawing) {
    engine::Button* button = MakeButton(root_, {0, 0}, 0);  // the Square sprite is 32 x 32
    Step();
    // The sprite reaches 16 units from its centre: (15, -15) is just inside a corner, and 20 is
    // just past the edge.
    Click(Px(15, -15));
    EXPECT_EQ(clicked_.size(), 1u);
    Click(Px(20, 0));
    EXPECT_EQ(clicked_.size(), 1u) << "outside the sprite";
    // MakeButton adds no collider, so finding one here shows that the widgets brought it along,
    // fitted to the sprite's 32 x 32.
    auto* box = button->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (engine::Vector2{32, 32}));
    EXPECT_EQ(button->gameObject().layer(), engine::Layer::UI);
}

TEST_F(PointerTest, ListenersHearPressesAndRayCastsSeeUiColliders) {
    engine::GameObject* bounds = world().CreateObject("StickBounds", root_);
    // Only a sprite and no button: the listener alone has to make the object answer to the
    // pointer.
    bounds->AddComponent<engine::SpriteWidget>()->SetSize({240, 240});
    std::vector<bool> presses;
    int clicks = 0;
    engine::EventListener& listener = engine::EventListener::Get(*bounds);
    listener.onPress.Add([&](engine::GameObject* o, bool pressed) {
        EXPECT_EQ(o, bounds);
        presses.push_back(pressed);
    });
    listener.onClick.Add([&](engine::GameObject*) { ++clicks; });
    // Asking again gives the same listener, so handlers added from different places end up on one
    // object.
    EXPECT_EQ(&engine::EventListener::Get(*bounds), &listener);
    Step();
    Click(Px(100, 100));
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1);

    // Spans y from 452 to 548, clear of the bounds above that end at 120, so the ray can hit only
    // this button.
    engine::Button* pause = MakeButton(root_, {0, 500}, 0, {96, 96});
    Step();
    engine::Camera* camera = root_->GetComponentInChildren<engine::Camera>();
    // Ray casts take world positions, so the pixel goes through the UI camera first. From here on
    // this name hides the fixture's world() inside the test.
    engine::Vector2 world = camera->ScreenToWorldPoint({Px(10, 510).x, Px(10, 510).y, 0}).XY();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine().physics().Raycast(world, engine::Layer::UI, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &pause->gameObject());
    // The same point on another layer hits nothing, so the layer really filters.
    EXPECT_FALSE(engine().physics().Raycast(world, engine::Layer::Play, hit));
}

TEST_F(PointerTest, AClickPlaysItsSoundThroughTheInstalledPlayerBeforeItsHandlersRun) {
    std::vector<std::string> played;  // each key with the number of clicks handled before it
    // The player is shared by all buttons and holds references to this test's locals, so it has to
    // be removed before the test ends.
    engine::Button::SetClickSoundPlayer([&](const std::string& key) { played.push_back(key + "@" + std::to_string(clicked_.size())); });
    engine::Button* plain = MakeButton(root_, {-200, 0}, 0, {100, 100});
    engine::Button* named = MakeButton(root_, {0, 0}, 0, {100, 100});
    engine::Button* silent = MakeButton(root_, {200, 0}, 0, {100, 100});
    // Each object sets just one field.
    const nlohmann::json namedJson = {{"clickSound", "Pop"}}, silentJson = {{"clickSoundOn", false}};
    engine::FieldReader namedFields(namedJson, "test", "");
    named->Read(namedFields);
    engine::FieldReader silentFields(silentJson, "test", "");
    silent->Read(silentFields);
    Step();
    Click(Px(-200, 0));
    Click(Px(0, 0));
    Click(Px(200, 0));
    plain->SetIsEnabled(false);
    Click(Px(-200, 0));
    engine::Button::SetClickSoundPlayer(nullptr);
    // Three clicks from four presses: silencing a button stops its sound but not its click, while
    // disabling it stops both.
    EXPECT_EQ(clicked_.size(), 3u);
    // Pop@1 carries the count before its own click was recorded; if the handlers ran first, it
    // would read Pop@2.
    EXPECT_EQ(played, (std::vector<std::string>{"@0", "Pop@1"})) << "the usual sound, a named one; none when silenced or disabled";
}

}  // namespace
}  // namespace contrail::test
