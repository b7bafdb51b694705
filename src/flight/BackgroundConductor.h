#pragma once
// A cloud layer: a 3 × 3 grid of cloud tiles around the jet. When the jet leaves the centre cell, the
// trailing row or column of tiles moves to the leading edge, so a few tiles cover an endless sky. The
// rear layer stays fixed in the play root's space; the front layer also shifts against the jet's
// motion for parallax. Positions are UI units of the play root.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "flight/CloudRange.h"

namespace engine {
class GameObject;
}

namespace contrail {

class BackgroundConductor {
public:
    using Grid = std::array<std::array<engine::GameObject*, 3>, 3>;
    using Ranges = std::array<std::array<CloudRange, 3>, 3>;

    // A layer whose cells are `interval` UI units in size; nothing is made until Start.
    explicit BackgroundConductor(engine::Vector2 interval);

    // Builds the holder "Clouds" under the play root and one tile per cell, each a random one of the
    // templates, centred on the holder's origin.
    void Start(const std::vector<std::string>& cloudTemplates);
    // Shifts the holder (isSlowMove: by ratio of the jet's motion, against it when isBackMove), then
    // wraps the grid when the jet has left the centre cell.
    void Update(bool isSlowMove, bool isBackMove, float ratio);
    void FixedUpdate() {}
    void LateUpdate() {}

    // Tiles and cells by [row][column]; row 0 is the top, column 0 the left.
    const Grid& Clouds() const { return clouds; }
    const Ranges& CloudRanges() const { return cloudRanges; }
    engine::GameObject* CloudParent() const { return cloudParent; }
    engine::Vector2 Interval() const { return interval; }

private:
    void RangeInitialize();
    void TemplateLoad(const std::vector<std::string>& cloudTemplates);
    void MoveToHorizontal(bool isRight);
    void MoveToVertical(bool isDown);
    // Moves the trailing cell of each line along one axis past the leading one, by step on that axis,
    // and re-orders the line; towardLast wraps the first cell (column 0 or row 0) to the far end.
    void WrapAxis(bool horizontal, bool towardLast, float step);
    void PlaceTile(int row, int column);
    engine::Vector2 PlayerPosition() const;

    Grid clouds{};                       // the cloud tiles
    Ranges cloudRanges{};                // the cells
    engine::Vector2 interval;            // cell size
    engine::GameObject* cloudParent = nullptr;  // the holder "Clouds"
    engine::Vector2 prevPlayerPos;       // the jet's local position at the last shift
};

}  // namespace contrail
