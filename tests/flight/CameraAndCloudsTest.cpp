// The play camera's states and shake, the cloud layers' wrap through the real loop, and what the
// layers and the sky draw.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

// Runs the play field frame by frame and checks where the camera stands relative to the jet, how
// cloud tiles move around it, and what the clouds and sky are made of. Tests place the jet, run a
// frame, and then read the camera or the cloud grid. The rear clouds keep their holder still and
// move whole rows or columns of tiles to the other side, while the front clouds shift their holder
// against the jet. The last test loads the real sprites and examines their texels.
class CameraAndClouds : public PlayFieldFixture {
protected:
    engine::Vector2 CameraPosition() { return Game().MainCamera()->transform().position().XY(); }
    engine::Vector2 JetPosition() { return Jet().transform().position().XY(); }
    void MoveJetLocal(float x, float y) { Jet().transform().SetLocalPosition({x, y, 0.0f}); }
};

TEST_F(CameraAndClouds, SwitchingTakesExactlyOneFrameAndThenTheCameraTracksBelowTheJet) {
    Game().ChangeGameMode(std::make_shared<GameNormalMode>());
    // The state changes within the call, before any frame has run.
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::INGAME_SWITCHING);
    engine::Vector2 before = CameraPosition();
    Step();
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::INGAME_TRACKING);
    EXPECT_EQ(CameraPosition(), before);  // the switch frame does not move the camera
    Step();
    EXPECT_NEAR(CameraPosition().x, JetPosition().x, 1e-5f);
    // The second frame puts the camera straight at its place 0.3 below the jet, with no easing.
    EXPECT_NEAR(CameraPosition().y, JetPosition().y - 0.3f, 1e-5f);
    Game().GameRelease();
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::MAIN_MENU);
}

TEST_F(CameraAndClouds, TheFirstShakeJoltsATenthOfASecondLateThenShrinksAndStops) {
    StartPlay();
    // The checks below depend on two of these values: 0.8 is how long the shake lasts in seconds,
    // and 0.03 is the size of its first jolt.
    CameraControl().CameraShake(0.8f, 0.015f, 0.03f);
    std::vector<float> jolts;  // horizontal offset from the jet each frame
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // While tracking, the camera has the same x as the jet, so any difference here comes from
        // the shake.
        jolts.push_back(CameraPosition().x - JetPosition().x);
    }
    auto first = std::find_if(jolts.begin(), jolts.end(), [](float d) { return std::fabs(d) > 1e-6f; });
    ASSERT_NE(first, jolts.end());
    // Index 0 is the first frame, so one is added. A tenth of a second is six frames at 60 a
    // second, and the range leaves one frame for rounding.
    int firstFrame = static_cast<int>(first - jolts.begin()) + 1;
    EXPECT_GE(firstFrame, 6);
    EXPECT_LE(firstFrame, 7);
    EXPECT_NEAR(std::fabs(*first), 0.03f, 1e-5f);
    EXPECT_LT(std::fabs(jolts[20]), 0.03f);   // shrinking
    EXPECT_GT(std::fabs(jolts[20]), 1e-6f);   // every frame while the shake runs
    // At 60 frames a second, six frames of delay and 48 of shaking end at frame 54; index 55 is
    // frame 56.
    EXPECT_NEAR(jolts[55], 0.0f, 1e-6f);      // over after 0.8 s
    EXPECT_FALSE(CameraControl().isCameraShaking);
}

TEST_F(CameraAndClouds, InTheMenuTheCameraKeepsTheJetWhereTheFighterButtonIs) {
    Step();
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::MAIN_MENU);
    engine::Vector3 camera = Game().MainCamera()->transform().localPosition();
    engine::Vector3 jet = Jet().transform().localPosition();
    EXPECT_NEAR(camera.x, jet.x, 1e-3f);
    // The same rule as in play, but with the menu's own distance in place of 0.3.
    EXPECT_NEAR(camera.y, jet.y - CameraControl().menuPlayerDistance, 1e-3f);
}

TEST_F(CameraAndClouds, TheRearLayerWrapsARightCrossingAndBackAgain) {
    BackgroundConductor& rear = Game().RearClouds();
    // A copy of the grid of pointers, so it keeps the first arrangement while the tiles themselves
    // move.
    const BackgroundConductor::Grid original = rear.Clouds();
    MoveJetLocal(601.0f, 0.0f);  // past the centre cell's right edge at 600
    Step();
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rear.Clouds()[r][0], original[r][1]);
        EXPECT_EQ(rear.Clouds()[r][1], original[r][2]);
        // The left column, at x = -1200, jumps three cells of 1200 to 2400 and becomes the right
        // column. The other two only change their index and stay where they are.
        EXPECT_EQ(rear.Clouds()[r][2], original[r][0]);
        EXPECT_FLOAT_EQ(original[r][0]->transform().localPosition().x, 2400.0f);
    }
    // The ranges shift along with the tiles: the new centre cell begins at 600, where the old one
    // ended.
    EXPECT_FLOAT_EQ(rear.CloudRanges()[1][1].minWidth, 600.0f);
    // Just back over the same edge, which must undo the wrap completely.
    MoveJetLocal(599.0f, 0.0f);
    Step();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(rear.Clouds()[r][c], original[r][c]);
            EXPECT_FLOAT_EQ(original[r][c]->transform().localPosition().x, 1200.0f * static_cast<float>(c) - 1200.0f);
        }
}

TEST_F(CameraAndClouds, ADiagonalCrossingWrapsOnceEachWay) {
    BackgroundConductor& rear = Game().RearClouds();
    const BackgroundConductor::Grid original = rear.Clouds();
    // The centre cell ends at -600 and -720, so both edges are crossed in the same frame. The 20
    // units beyond the lower edge leave room for the climb.
    MoveJetLocal(-601.0f, -740.0f);  // the jet climbs a few units during the frame
    Step();
    // Rows count downwards, so row 2, column 0 is the lower left.
    EXPECT_EQ(rear.Clouds()[1][1], original[2][0]);  // the lower-left tile is now the centre
    EXPECT_FLOAT_EQ(rear.CloudRanges()[1][1].center.x, -1200.0f);
    EXPECT_FLOAT_EQ(rear.CloudRanges()[1][1].center.y, -1440.0f);
}

TEST_F(CameraAndClouds, TheFrontLayerShiftsHalfTheJetsMotionBackwardAndRestsWhenItDoes) {
    engine::GameObject* holder = Game().FrontClouds().CloudParent();
    Jet().gameObject().SetActive(false);  // the jet holds still
    Step();
    // Taken after a frame, so a shift left over from the jet's earlier motion is already in it.
    engine::Vector3 still = holder->transform().localPosition();
    Step(10);
    EXPECT_EQ(holder->transform().localPosition(), still);
    MoveJetLocal(Jet().transform().localPosition().x + 100.0f, Jet().transform().localPosition().y);
    Step();
    // The jet moved 100 to the right, so the holder moves half of that to the left.
    EXPECT_NEAR(holder->transform().localPosition().x, still.x - 50.0f, 1e-3f);
    EXPECT_EQ(Game().RearClouds().CloudParent()->transform().localPosition(), engine::Vector3{});
}

}  // namespace
}  // namespace contrail::test

namespace contrail::test {
namespace {

// What each layer puts on the screen: every cloud tile draws its clouds one sprite each, cut to the
// cloud (so no quad of clear texels is blended), inside the tile's own cell; the sky is one strip.
TEST_F(CameraAndClouds, EachCloudIsASpriteCutToItsCloudInsideItsCellAndTheSkyIsOneStrip) {
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    // The atlas belongs to the graphics object, which therefore has to stay alive for the whole
    // test.
    const engine::TextureAtlas& atlas = graphics->atlas();
    struct Layer {
        BackgroundConductor* clouds;
        // Cloud positions and sizes are stored before the layer's scale is applied, while the cell
        // size includes it, so they are multiplied by this before they are compared.
        float scale;
    };
    int sprites = 0;
    for (Layer layer : {Layer{&Game().RearClouds(), 1.0f}, Layer{&Game().FrontClouds(), 4.0f}}) {
        const engine::Vector2 cell = layer.clouds->Interval();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                engine::GameObject* tile = layer.clouds->Clouds()[row][column];
                ASSERT_EQ(tile->GetComponent<engine::SpriteWidget>(), nullptr) << "the tile itself draws nothing";
                ASSERT_FALSE(tile->children().empty());
                for (engine::GameObject* cloud : tile->children()) {
                    auto* widget = cloud->GetComponent<engine::SpriteWidget>();
                    ASSERT_NE(widget, nullptr);
                    const engine::Sprite* sprite = graphics->sprites().Find(widget->spriteName());
                    ASSERT_NE(sprite, nullptr) << widget->spriteName();
                    ++sprites;
                    // Opaque texels within a few pixels of every edge: the sprite is cut to its cloud.
                    const engine::AtlasRegion& r = sprite->region;
                    const std::uint32_t* page = atlas.pagePixels(r.page);
                    // The box of opaque texels starts inside out. If no texel counts as opaque, it
                    // stays that way, and the edge checks fail for any region wider and taller
                    // than 4.
                    int left = r.w, right = -1, top = r.h, bottom = -1;
                    for (int y = 0; y < r.h; ++y)
                        for (int x = 0; x < r.w; ++x)
                            if ((page[static_cast<std::size_t>((r.y + y) * atlas.pageWidth(r.page) + r.x + x)] >> 24) > 128) {
                                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                            }
                    EXPECT_LE(left, 4) << widget->spriteName();
                    // The last column is r.w - 1, so this allows four faint columns on the right,
                    // as the check before it does on the left. In a region 100 wide, left may be 0
                    // to 4 and right 95 to 99.
                    EXPECT_GE(right, r.w - 5) << widget->spriteName();
                    EXPECT_LE(top, 4) << widget->spriteName();
                    EXPECT_GE(bottom, r.h - 5) << widget->spriteName();
                    // The cloud lies in its tile's cell.
                    engine::Vector2 at = cloud->transform().localPosition().XY() * layer.scale;
                    engine::Vector2 half = sprite->size * (0.5f * layer.scale);
                    // The distance from the tile's centre to the cloud's far edge must stay within
                    // half a cell, which is 600 across in the rear layer.
                    EXPECT_LE(std::fabs(at.x) + half.x, cell.x / 2) << widget->spriteName();
                    EXPECT_LE(std::fabs(at.y) + half.y, cell.y / 2) << widget->spriteName();
                }
            }
    }
    // Two layers of nine tiles, with at least one cloud in each.
    EXPECT_GE(sprites, 18);
    const engine::Sprite* sky = graphics->sprites().Find(Game().Background()->spriteName());
    ASSERT_NE(sky, nullptr);
    // A single column of texels is stretched over the full width, so the sky can change only from
    // top to bottom.
    EXPECT_EQ(sky->region.w, 1) << "every row of the stretched sky is one colour";
}

}  // namespace
}  // namespace contrail::test
