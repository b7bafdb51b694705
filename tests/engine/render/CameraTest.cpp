// Screen and world points through the orthographic camera, on the screens the game meets.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/DrawFixture.h"

namespace contrail::test {
namespace {

// Converts points between screen pixels and the world through an orthographic camera and checks
// that both directions agree, then checks which camera counts as the main one. The first test runs
// once for each listed screen: it sets the resolution, places the camera and steps a frame before
// converting anything. The second adds and removes cameras and asks for the main one after each
// change.
struct ScreenCase {
    int width, height;
    engine::Vector3 cameraAt;
};

class CameraTest : public DrawFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetResolution(c.width, c.height, false);
    engine::GameObject* root = MakeRoot("Main Root", 0);
    engine::Camera* camera = root->GetComponentInChildren<engine::Camera>();
    camera->transform().SetPosition(c.cameraAt);
    Step();

    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The screen's centre is the camera; its top edge one world unit above, whatever the aspect.
    engine::Vector3 center = camera->ScreenToWorldPoint({w / 2, h / 2, 0});
    EXPECT_NEAR(center.x, c.cameraAt.x, 1e-4f);
    EXPECT_NEAR(center.y, c.cameraAt.y, 1e-4f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({w / 2, h, 0}).y, c.cameraAt.y + 1.0f, 1e-4f);
    // Half the height is one world unit, so half the width is the aspect ratio: 0.5625 on a 720 x
    // 1280 screen.
    EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0, 0}).x, c.cameraAt.x - w / h, 1e-4f);

    // The last point lies off the screen, so the conversion must not clamp; the differing z values
    // must come back as well.
    for (engine::Vector3 p : {engine::Vector3{0, 0, 0.5f}, engine::Vector3{w, h, 0}, engine::Vector3{123.5f, 17.25f, 2},
                              engine::Vector3{-40, h + 60, 0}}) {
        engine::Vector3 world = camera->ScreenToWorldPoint(p);
        engine::Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // Drawing uses the same map with y down.
    engine::Vector2 px = camera->WorldToPixels(w, h).Apply(camera->ScreenToWorldPoint({10, 20, 0}).XY());
    EXPECT_NEAR(px.x, 10.0f, 1e-2f);
    // A point 20 pixels above the bottom is h - 20 below the top: 1260 on a screen 1280 high.
    EXPECT_NEAR(px.y, h - 20.0f, 1e-2f);
}

// Three aspect ratios, one of them at two sizes, with the camera off the origin in all but the
// first case.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(ScreenCase{720, 1280, {0, 0, -10}}, ScreenCase{720, 1560, {0.4f, -2.5f, 0}},
                                           ScreenCase{720, 1152, {-3, 7, 0}}, ScreenCase{1080, 1920, {12, 0.25f, 0}}));

TEST_F(CameraTest, MainIsTheCameraNamedMainCameraElseTheLowest) {
    engine::GameObject* ui = MakeRoot("UI Root", 5);
    // The lower depth is created second, so picking the first camera made would fail.
    engine::GameObject* play = MakeRoot("Main Root", 3);
    Step();
    EXPECT_EQ(engine::Camera::main(), play->GetComponentInChildren<engine::Camera>());
    engine::GameObject* named = world().CreateObject("MainCamera", ui);
    engine::Camera* main = named->AddComponent<engine::Camera>();
    // The highest depth of the three, so only its name can make this camera the main one.
    main->SetDepth(9);
    Step();
    EXPECT_EQ(engine::Camera::main(), main);
    // No step follows, so the main camera must fall back at once and not still be the destroyed
    // one.
    world().DestroyImmediate(named);
    EXPECT_EQ(engine::Camera::main(), play->GetComponentInChildren<engine::Camera>());
}

}  // namespace
}  // namespace contrail::test
