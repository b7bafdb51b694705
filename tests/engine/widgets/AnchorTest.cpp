// Screen anchors on the tall and the short screens the game meets.

#include <gtest/gtest.h>

#include "engine/render/DrawFixture.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIPanel.h"

namespace contrail::test {
namespace {

using Side = engine::UIAnchor::Side;

struct AnchorCase {
    int screenHeight;
    Side side;
    float x, y;  // expected position in the root's UI units, as shares of the half width and half height
};

class AnchorTest : public DrawFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, SitsOnItsSideOfTheScreen) {
    const AnchorCase& c = GetParam();
    engine::Screen::SetResolution(720, c.screenHeight, false);
    engine::GameObject* root = MakeRoot("UI Root", 1, engine::Layer::UI);
    engine::GameObject* form = world().CreateObject("InGameMainUI", root);
    form->transform().SetLocalPosition({40, -25, 0});  // the form itself is not at the centre
    engine::GameObject* anchor = world().CreateObject("Anchor", form);
    anchor->AddComponent<engine::UIAnchor>()->SetSide(c.side);
    engine::GameObject* child = world().CreateObject("Pause", anchor);
    child->transform().SetLocalPosition({0, -80, 0});
    Step();

    const float halfH = static_cast<float>(c.screenHeight) / 2.0f;  // 720 wide: a UI unit is a pixel
    engine::Vector3 at = root->transform().InverseTransformPoint(anchor->transform().position());
    EXPECT_NEAR(at.x, c.x * 360.0f, 0.01f);
    EXPECT_NEAR(at.y, c.y * halfH, 0.01f);
    // The child keeps its offset: 80 units below the anchor on any screen.
    engine::Vector3 childAt = root->transform().InverseTransformPoint(child->transform().position());
    EXPECT_NEAR(childAt.y, c.y * halfH - 80.0f, 0.01f);
    // And on the screen the anchor is at the matching pixel.
    engine::Vector3 px = root->GetComponentInChildren<engine::Camera>()->WorldToScreenPoint(anchor->transform().position());
    EXPECT_NEAR(px.x, 360.0f + c.x * 360.0f, 0.05f);
    EXPECT_NEAR(px.y, halfH + c.y * halfH, 0.05f);
}

std::vector<AnchorCase> Cases() {
    std::vector<AnchorCase> cases;
    for (int h : {1560, 1152})
        for (auto [side, x, y] : {std::tuple{Side::TOP, 0.f, 1.f}, {Side::TOP_LEFT, -1.f, 1.f}, {Side::TOP_RIGHT, 1.f, 1.f},
                                   {Side::BOTTOM, 0.f, -1.f}, {Side::BOTTOM_LEFT, -1.f, -1.f}, {Side::BOTTOM_RIGHT, 1.f, -1.f},
                                   {Side::CENTER, 0.f, 0.f}, {Side::LEFT, -1.f, 0.f}, {Side::RIGHT, 1.f, 0.f}})
            cases.push_back({h, side, x, y});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, AnchorTest, ::testing::ValuesIn(Cases()));

TEST_F(AnchorTest, FollowsTheScreenAndItsContainer) {
    engine::Screen::SetResolution(720, 1280, false);
    engine::GameObject* root = MakeRoot("UI Root", 1, engine::Layer::UI);
    engine::GameObject* box = world().CreateObject("Window", root);
    box->transform().SetLocalPosition({100, 200, 0});
    auto* frame = box->AddComponent<engine::SpriteWidget>();
    frame->SetSize({300, 200});
    engine::GameObject* corner = world().CreateObject("Close", root);
    auto* anchor = corner->AddComponent<engine::UIAnchor>();
    anchor->SetSide(Side::TOP_RIGHT);
    anchor->SetPixelOffset({-10, -10});
    anchor->SetContainer(box);
    Step();
    EXPECT_NEAR(corner->transform().localPosition().x, 100 + 150 - 10, 0.01f);
    EXPECT_NEAR(corner->transform().localPosition().y, 200 + 100 - 10, 0.01f);

    // With the screen as container, a change of resolution moves the anchor on the next frame.
    anchor->SetContainer(nullptr);
    engine::Screen::SetResolution(720, 1560, false);
    Step();
    EXPECT_NEAR(corner->transform().localPosition().y, 780 - 10, 0.01f);
    EXPECT_NEAR(root->transform().localScale().x, 2.0f / 1560.0f, 1e-7f) << "the root keeps the screen 2 units tall";
}

// Shows a hidden object from inside a frame's update pass, as a form opened by a game manager is.
class ShowInUpdate : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    void Update() override {
        if (target) target->SetActive(true);
        target = nullptr;
    }
};

TEST_F(AnchorTest, AnObjectShownDuringAFrameIsAtItsPlaceWhenThatFrameIsDrawn) {
    engine::Screen::SetResolution(720, 1280, false);
    engine::GameObject* root = MakeRoot("UI Root", 1, engine::Layer::UI);
    engine::GameObject* toast = world().CreateObject("Toast", root);
    toast->AddComponent<engine::UIAnchor>()->SetSide(Side::TOP);
    toast->SetActive(false);
    Step();
    world().CreateObject("Opener", root)->AddComponent<ShowInUpdate>()->target = toast;
    Step();  // the opener starts and shows the toast in its update; the frame is drawn as it ends
    ASSERT_TRUE(toast->activeInHierarchy());
    EXPECT_NEAR(root->transform().InverseTransformPoint(toast->transform().position()).y, 640.0f, 0.01f)
        << "drawn at the top in its first frame, not at the middle first";
}

}  // namespace
}  // namespace contrail::test
