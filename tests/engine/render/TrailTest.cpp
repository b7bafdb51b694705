// Trail renderers laying points behind a moving object and letting them fade.

#include <gtest/gtest.h>

#include "engine/render/DrawFixture.h"
#include "engine/render/TrailRenderer.h"

namespace contrail::test {
namespace {

class TrailTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        jet_ = world().CreateObject("Jet");
        trail_ = jet_->AddComponent<engine::TrailRenderer>();
        trail_->SetTime(0.5f);
        // One frame runs with the jet at rest, so the trail component has been through its first
        // frame before a test moves anything.
        Step();
    }
    // Moves the jet along +x by `step` world units a frame.
    void Fly(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so the trail sees the new position in that same
            // frame. A step of 0 still lets time pass, which ages the points without adding
            // distance.
            jet_->transform().SetPosition(jet_->transform().position() + engine::Vector3{step, 0, 0});
            Step();
        }
    }
    engine::GameObject* jet_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailTest, LaysPointsWhileMovingAndForgetsThemAfterItsTime) {
    Fly(20, 0.02f);
    EXPECT_GE(trail_->positionCount(), 20);
    EXPECT_NEAR(trail_->GetPosition(0).x, jet_->transform().position().x, 1e-5f) << "newest first";
    EXPECT_LT(trail_->GetPosition(trail_->positionCount() - 1).x, trail_->GetPosition(0).x);

    Fly(30, 0.0f);  // hovering: nothing new, the old points age out after half a second
    EXPECT_LE(trail_->positionCount(), 1);
}

TEST_F(TrailTest, StopsEmittingAndClears) {
    Fly(10, 0.02f);
    trail_->SetEmitting(false);
    // Old points may expire during the next five frames, so the count may fall but must not rise
    // above this value.
    int laid = trail_->positionCount();
    Fly(5, 0.02f);
    EXPECT_LE(trail_->positionCount(), laid) << "no new points while not emitting";
    trail_->Clear();
    EXPECT_EQ(trail_->positionCount(), 0);
    // Emission was switched off above, so it has to be switched on again before new points can
    // appear after Clear.
    trail_->SetEmitting(true);
    Fly(3, 0.02f);
    EXPECT_GE(trail_->positionCount(), 3);
}

TEST_F(TrailTest, DrawsARibbonThatNarrowsAndFades) {
    engine::Screen::SetResolution(720, 1280, false);
    MakeRoot("Main Root", 0);
    trail_->SetWidth(0.1f, 0.0f);
    trail_->SetColors(engine::Color::White(), engine::Color{1, 1, 1, 0});
    Fly(10, 0.02f);
    const engine::DrawList& list = Build();
    // Ten moves lay at least ten points, and each point gives two vertices, one on either side of
    // the ribbon.
    ASSERT_GE(list.vertices().size(), 20u);
    const auto& v = list.vertices();
    // Vertices run from head to tail in pairs. The flight is along x, so the distance in y between
    // the two of a pair is the ribbon's width: 0.1 world units at 640 pixels a unit is 64 pixels
    // at the head.
    float headWidth = std::abs(v[0].y - v[1].y);
    float tailWidth = std::abs(v[v.size() - 2].y - v[v.size() - 1].y);
    EXPECT_NEAR(headWidth, 0.1f * 640.0f, 1.0f);
    EXPECT_LT(tailWidth, headWidth);
    EXPECT_EQ(v[0].color.a, 255);
    EXPECT_LT(v[v.size() - 1].color.a, v[0].color.a);
}

}  // namespace
}  // namespace contrail::test
