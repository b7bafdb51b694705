// Grids placing their cells, and scroll views dragged, thrown, sprung back and snapped.

#include <gtest/gtest.h>

#include "engine/render/DrawFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"

namespace contrail::test {
namespace {

using engine::Vector2;

// Checks where a grid puts its cells and how a scroll view follows the pointer, the throw, the
// spring and the snap. Grid cases are data: each one sets up a fresh grid, runs one frame and
// compares local positions with a list. Scroll tests build a clipped view with a grid of items
// inside, then feed pointer input frame by frame and read the result from the view's own local
// position. Layout and motion happen inside Step, so positions are read after the frames that
// produce them, while ResetPosition and SetDragAmount are checked without a frame in between.
struct GridCase {
    engine::Grid::Arrangement arrangement;
    int maxPerLine;
    engine::Pivot pivot;
    std::vector<Vector2> expected;  // the active children, in order
};

class GridTest : public DrawFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, PlacesTheActiveChildrenInCells) {
    const GridCase& c = GetParam();
    engine::GameObject* holder = world().CreateObject("Grid");
    auto* grid = holder->AddComponent<engine::Grid>();
    grid->SetCellSize(100, 50);
    grid->SetArrangement(c.arrangement);
    grid->SetMaxPerLine(c.maxPerLine);
    grid->SetPivot(c.pivot);
    std::vector<engine::GameObject*> cells;
    // The <= makes one cell more than there are expected positions, to make up for the one hidden
    // below: three positions need four cells, of which 0, 2 and 3 are placed.
    for (std::size_t i = 0; i <= c.expected.size(); ++i) cells.push_back(world().CreateObject("Cell", holder));
    cells[1]->SetActive(false);  // hidden cells take no place
    Step();
    // k runs over the expected positions and falls one behind i after the hidden cell, so cell 2
    // is compared with expected[1].
    std::size_t k = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 1) continue;
        EXPECT_EQ(cells[i]->transform().localPosition().XY(), c.expected[k]) << "cell " << i;
        ++k;
    }
}

using A = engine::Grid::Arrangement;
using P = engine::Pivot;
// The pivot shifts the finished block as a whole. Three cells filled downwards, two per column,
// start at (0, 0), (0, -50) and (100, 0); BOTTOM_RIGHT moves the block by (-100, 50), which gives
// (-100, 50), (-100, 0) and (0, 50).
INSTANTIATE_TEST_SUITE_P(Layouts, GridTest,
                         ::testing::Values(GridCase{A::HORIZONTAL, 0, P::TOP_LEFT, {{0, 0}, {100, 0}, {200, 0}}},
                                           GridCase{A::HORIZONTAL, 2, P::TOP_LEFT, {{0, 0}, {100, 0}, {0, -50}}},
                                           GridCase{A::VERTICAL, 0, P::TOP_LEFT, {{0, 0}, {0, -50}, {0, -100}}},
                                           GridCase{A::HORIZONTAL, 0, P::CENTER, {{-100, 0}, {0, 0}, {100, 0}}},
                                           GridCase{A::HORIZONTAL, 2, P::CENTER, {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}},
                                           GridCase{A::VERTICAL, 2, P::BOTTOM_RIGHT, {{-100, 50}, {-100, 0}, {0, 50}}}));

class ScrollTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        engine::Screen::SetResolution(720, 1280, false);
        root_ = MakeRoot("UI Root", 1, engine::Layer::UI);
    }
    // A view 400 x 600 at the centre with `count` items of 380 x 140 in a grid of 150-unit cells.
    engine::ScrollView* MakeList(engine::ScrollView::Movement movement, int count, bool snap = false) {
        engine::GameObject* view = world().CreateObject("Scroll View", root_);
        auto* panel = view->AddComponent<engine::UIPanel>();
        panel->SetClipping(engine::UIPanel::Clipping::CLIP);
        panel->SetBaseClipRegion({0, 0, 400, 600});
        panel->SetDepth(1);
        auto* scroll = view->AddComponent<engine::ScrollView>();
        scroll->SetMovement(movement);
        engine::GameObject* holder = world().CreateObject("Grid", view);
        auto* grid = holder->AddComponent<engine::Grid>();
        bool vertical = movement == engine::ScrollView::Movement::VERTICAL;
        grid->SetArrangement(vertical ? engine::Grid::Arrangement::VERTICAL : engine::Grid::Arrangement::HORIZONTAL);
        // The cell is larger than the item along the scroll axis, which leaves gaps: 10 units
        // between rows of 140, and 40 between cards of 360. The expected end positions in the
        // tests depend on these numbers.
        grid->SetCellSize(vertical ? 380 : 400, 150);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* item = world().CreateObject("Item", holder);
            item->AddComponent<engine::SpriteWidget>()->SetSize(vertical ? Vector2{380, 140} : Vector2{360, 500});
            items_.push_back(item);
        }
        // The grid is looked up by name, so this must match the name given to the holder above.
        if (snap) scroll->SetCenterOnChild("Grid");
        // The grid places its items during this frame; before it, they have no positions worth
        // measuring.
        Step();
        return scroll;
    }
    // The root's centre is pixel (360, 640) on the 720 x 1280 screen and one unit is one pixel, so
    // (0, -200) becomes (360, 440).
    static Vector2 Px(float x, float y) { return {360.0f + x, 640.0f + y}; }
    // Presses at `from`, moves to `to` in `steps` frames, and lets go.
    void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
        // The press gets a frame of its own, so the pointer is already down at the start point
        // when the first move arrives.
        input_.Press(Px(from.x, from.y));
        Step();
        for (int i = 1; i <= steps; ++i) {
            input_.MoveTo(Px(from.x + (to.x - from.x) * static_cast<float>(i) / static_cast<float>(steps),
                             from.y + (to.y - from.y) * static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        // Without a release the pointer stays down after the call, and the caller has to let go
        // itself.
        if (!release) return;
        input_.Release();
        Step();
    }
    float Y(engine::ScrollView* s) { return s->transform().localPosition().y; }
    engine::GameObject* root_ = nullptr;
    std::vector<engine::GameObject*> items_;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndTheClipTheOtherWay) {
    engine::ScrollView* list = MakeList(engine::ScrollView::Movement::VERTICAL, 10);
    list->ResetPosition();
    // The first item is centred on the grid's origin and reaches up 70 units, while the view's top
    // is at 300: 300 - 70 = 230.
    EXPECT_NEAR(Y(list), 230.0f, 0.01f) << "the first item's top meets the view's top";
    float y0 = Y(list);
    Drag({0, 0}, {30, 200}, 20, false);
    float moved = Y(list) - y0;
    // The list may lag the 200 units of pointer travel by less than 20, but must not run ahead of
    // it.
    EXPECT_GT(moved, 180.0f);
    EXPECT_LE(moved, 200.0f);
    EXPECT_NEAR(list->transform().localPosition().x, 0.0f, 1e-5f) << "a vertical list does not move sideways";
    auto* panel = list->panel();
    // The clip region moves with the view, so an equal and opposite offset is what holds the
    // window in place.
    EXPECT_NEAR(panel->clipOffset().y, -(Y(list)), 0.01f) << "the window stays where it was on the screen";
    EXPECT_TRUE(list->isDragging());
    input_.Release();
    Step();
    EXPECT_FALSE(list->isDragging());
}

TEST_F(ScrollTest, AThrowKeepsGoingAndContentPulledPastItsEndSpringsBack) {
    engine::ScrollView* list = MakeList(engine::ScrollView::Movement::VERTICAL, 10);
    list->ResetPosition();
    // 300 units in five frames is 60 a frame. From 230 the list gets to about 530, well short of
    // its far end at 1120, so the motion measured next is the throw and not a spring back.
    Drag({0, -200}, {0, 100}, 5);  // a quick flick upward
    float released = Y(list);
    Step(10);
    EXPECT_GT(Y(list), released + 20.0f) << "momentum after the release";
    StepSeconds(3.0f);
    float settled = Y(list);
    StepSeconds(0.5f);
    EXPECT_NEAR(Y(list), settled, 0.01f) << "and then it stops";

    list->ResetPosition();
    Drag({0, 100}, {0, -200}, 20);  // pull the top of the list down into the view
    EXPECT_LT(Y(list), 230.0f - 100.0f);
    StepSeconds(1.5f);
    EXPECT_NEAR(Y(list), 230.0f, 0.1f) << "sprung back to the top";
}

TEST_F(ScrollTest, SpringsToAPositionAndTakesDragAmounts) {
    engine::ScrollView* list = MakeList(engine::ScrollView::Movement::VERTICAL, 10);
    int finished = 0;
    list->onSpringFinished.Add([&] { ++finished; });
    // 500 lies between the ends of the list, 230 and 1120, so the limits do not interfere with the
    // target.
    list->SpringTo({0, 500, 0}, 10);
    Step(5);
    EXPECT_GT(Y(list), 0.0f);
    EXPECT_LT(Y(list), 500.0f) << "eases, does not jump";
    StepSeconds(2.0f);
    EXPECT_NEAR(Y(list), 500.0f, 1e-3f);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(list->panel()->clipOffset().y, -500.0f, 1e-3f);

    list->SetDragAmount(0.0f, 1.0f);  // the bottom: the last item's bottom meets the view's bottom
    // Ten rows of 150 less the last gap of 10 make 1490 units of content. Taking away the 600 that
    // are in view leaves 890 to scroll, and 230 + 890 = 1120.
    EXPECT_NEAR(Y(list), 230.0f + 1500.0f - 10.0f - 600.0f, 0.01f);
    list->SetDragAmount(0.0f, 0.0f);
    EXPECT_NEAR(Y(list), 230.0f, 0.01f);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsATapClicks) {
    engine::ScrollView* list = MakeList(engine::ScrollView::Movement::VERTICAL, 10);
    list->ResetPosition();
    int clicks = 0;
    items_[1]->GetComponent<engine::SpriteWidget>()->SetDepth(2);
    items_[2]->GetComponent<engine::SpriteWidget>()->SetDepth(5);  // the list reaches over the button's depth
    auto* button = items_[1]->AddComponent<engine::Button>();
    button->onClick.Add([&] { ++clicks; });
    Step();
    // Item positions are in world space; the root turns them back into the UI units that Px
    // expects. Item 1 starts at 230 - 150 = 80.
    engine::Vector3 at = root_->transform().InverseTransformPoint(items_[1]->transform().position());
    float y0 = Y(list);
    Drag({at.x, at.y}, {at.x, at.y + 150}, 10);
    EXPECT_GT(Y(list), y0 + 100.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    StepSeconds(2.0f);
    auto tap = [&] {
        // The position is read again at each tap because the list has moved in the meantime.
        at = root_->transform().InverseTransformPoint(items_[1]->transform().position());
        input_.Press(Px(at.x, at.y));
        Step();
        input_.Release();
        Step();
    };
    // `at` still holds the place from before the drag, so adding the distance scrolled gives where
    // the button is now. Unless that is above the view's top at 300, the next tap would prove
    // nothing about clipping.
    ASSERT_GT(at.y + (Y(list) - y0), 300.0f) << "the throw carried the button out of the window";
    tap();
    EXPECT_EQ(clicks, 0) << "a button the panel clips away takes no tap";
    list->ResetPosition();
    Step();
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AStripSnapsTheNearestCardToTheCentre) {
    engine::ScrollView* strip = MakeList(engine::ScrollView::Movement::HORIZONTAL, 5, true);
    auto x = [&] { return strip->transform().localPosition().x; };
    EXPECT_NEAR(x(), 0.0f, 1e-5f) << "card 0 in the middle";
    // The drag covers -270 of the 400 units between cards, which leaves card 1 only 130 from the
    // centre and card 0 already 270 away.
    Drag({100, 0}, {-170, 30}, 15);  // most of a card to the left
    StepSeconds(2.0f);
    EXPECT_NEAR(x(), -400.0f, 0.1f) << "card 1 in the middle";
    EXPECT_NEAR(strip->transform().localPosition().y, 0.0f, 1e-5f);
    // From -400 this reaches about -370: card 1 is 30 units off the centre and card 0 is 370 off,
    // so the strip returns to card 1.
    Drag({0, 0}, {30, 0}, 10);  // a little to the right: not far enough for card 0
    StepSeconds(2.0f);
    EXPECT_NEAR(x(), -400.0f, 0.1f);
}

}  // namespace
}  // namespace contrail::test
