/*
 * Keeps nine cloud tiles around the jet by moving tiles from behind it to the front. Start must
 * come first, as Update does nothing without the holder it creates. Update shifts the holder if
 * asked, then compares the jet with the centre cell and wraps each axis that was left. The tile
 * and cell arrays run in parallel, so a tile and its cell must always change places together.
 */
#include "flight/BackgroundConductor.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

BackgroundConductor::BackgroundConductor(engine::Vector2 interval) : interval(interval) {}

engine::Vector2 BackgroundConductor::PlayerPosition() const {
    PlayField* field = PlayField::Current();
    PlayerFighter* player = field ? field->Player() : nullptr;
    return player ? player->transform().localPosition().XY() : engine::Vector2{};
}

void BackgroundConductor::Start(const std::vector<std::string>& cloudTemplates) {
    // Taken now so that the first shift measures motion from here and not from the origin.
    prevPlayerPos = PlayerPosition();
    PlayField* field = PlayField::Current();
    engine::GameObject* root = field ? field->MainRootObject() : nullptr;
    cloudParent = engine::World::Current()->CreateObject("Clouds", root);
    cloudParent->transform().SetLocalScale(engine::Vector3::One());
    // The cells come first because placing a tile reads its cell's centre.
    RangeInitialize();
    TemplateLoad(cloudTemplates);
}

void BackgroundConductor::RangeInitialize() {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            CloudRange& cell = cloudRanges[i][j];
            // An interval of (100, 80) puts row 0, column 0 at (-100, 80), the middle cell at (0,
            // 0) and row 2, column 2 at (100, -80).
            cell.center = {interval.x * static_cast<float>(j) - interval.x, interval.y - interval.y * static_cast<float>(i)};
            cell.SortHeightAndWidth(interval);
        }
}

void BackgroundConductor::TemplateLoad(const std::vector<std::string>& cloudTemplates) {
    // With no templates the tiles stay null; the cells still wrap, and PlaceTile skips the empty
    // places.
    if (cloudTemplates.empty()) return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The pick is used as an index, so this relies on the upper bound being excluded: four
            // templates give 0 to 3.
            int pick = engine::Random::Range(0, static_cast<int>(cloudTemplates.size()));
            clouds[i][j] = engine::Instantiate(cloudTemplates[static_cast<std::size_t>(pick)], cloudParent);
            PlaceTile(i, j);
        }
}

void BackgroundConductor::PlaceTile(int row, int column) {
    engine::GameObject* tile = clouds[row][column];
    if (!tile) return;
    engine::Vector2 c = cloudRanges[row][column].center;
    engine::Vector3 p = tile->transform().localPosition();
    tile->transform().SetLocalPosition({c.x, c.y, p.z});
}

void BackgroundConductor::Update(bool isSlowMove, bool isBackMove, float ratio) {
    if (!cloudParent) return;
    engine::Vector2 p = PlayerPosition();
    engine::Transform& holder = cloudParent->transform();
    if (isSlowMove) {
        // With isBackMove and a ratio of 0.2, a jet that moves 10 to the right shifts the holder 2
        // to the left.
        engine::Vector2 d = isBackMove ? prevPlayerPos - p : p - prevPlayerPos;
        holder.SetLocalPosition(holder.localPosition() + engine::Vector3(d * ratio));
        // Updated only when shifting, so motion during calls without isSlowMove is added to the
        // next shift.
        prevPlayerPos = p;
    }
    // Each test reads the centre cell as the previous wrap left it.
    auto origin = [&holder] { return holder.localPosition().XY(); };
    // Cell bounds are relative to the holder, so its position is added before comparing with the
    // jet. Each test wraps one step at most, so a jump over several cells takes several calls to
    // catch up.
    if (p.x > cloudRanges[1][1].maxWidth + origin().x) MoveToHorizontal(true);
    if (p.x < cloudRanges[1][1].minWidth + origin().x) MoveToHorizontal(false);
    // Row 0 is the top, so flying up wraps toward the first row.
    if (p.y > cloudRanges[1][1].maxHeight + origin().y) MoveToVertical(false);
    if (p.y < cloudRanges[1][1].minHeight + origin().y) MoveToVertical(true);
}

void BackgroundConductor::MoveToHorizontal(bool isRight) { WrapAxis(true, isRight, isRight ? interval.x : -interval.x); }

void BackgroundConductor::MoveToVertical(bool isDown) { WrapAxis(false, isDown, isDown ? -interval.y : interval.y); }

void BackgroundConductor::WrapAxis(bool horizontal, bool towardLast, float step) {
    // Cell k (0..2 along the axis) of line `line` (a row when horizontal, else a column).
    auto rowOf = [horizontal](int line, int k) { return horizontal ? line : k; };
    auto columnOf = [horizontal](int line, int k) { return horizontal ? k : line; };
    auto range = [&](int line, int k) -> CloudRange& { return cloudRanges[rowOf(line, k)][columnOf(line, k)]; };
    auto tile = [&](int line, int k) -> engine::GameObject*& { return clouds[rowOf(line, k)][columnOf(line, k)]; };
    const int trailing = towardLast ? 0 : 2, leading = towardLast ? 2 : 0;
    for (int line = 0; line < 3; ++line) {
        CloudRange& cell = range(line, trailing);
        engine::Vector2 lead = range(line, leading).center;
        // Only the wrapped axis changes. Centres -100, 0, 100 with step 100 send the first cell to
        // 200, and the line becomes 0, 100, 200 once re-ordered.
        cell.center = horizontal ? engine::Vector2{lead.x + step, cell.center.y} : engine::Vector2{cell.center.x, lead.y + step};
        // The bounds depend on the centre, so they are set again after it moves; Update reads
        // them.
        cell.SortHeightAndWidth(interval);
        // Done before the swaps, while the tile still has the same index as the cell just moved.
        PlaceTile(rowOf(line, trailing), columnOf(line, trailing));
        auto swap = [&](int a, int b) {
            std::swap(range(line, a), range(line, b));
            std::swap(tile(line, a), tile(line, b));
        };
        // Two neighbour swaps rotate the line: A, B, C becomes B, A, C and then B, C, A. The other
        // branch gives C, A, B.
        if (towardLast) {
            swap(0, 1);
            swap(1, 2);
        } else {
            swap(2, 1);
            swap(1, 0);
        }
    }
}

}  // namespace contrail
