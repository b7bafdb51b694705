#pragma once
// One cell of a cloud layer's 3 × 3 grid: its centre and bounds in the cloud holder's space.

#include "engine/core/Vector.h"

namespace contrail {

struct CloudRange {
    engine::Vector2 center;
    float minWidth = 0.0f;
    float minHeight = 0.0f;
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;

    // The bounds of a cell of that size around the centre.
    void SortHeightAndWidth(engine::Vector2 interval) {
        minWidth = center.x - interval.x / 2.0f;
        maxWidth = center.x + interval.x / 2.0f;
        minHeight = center.y - interval.y / 2.0f;
        maxHeight = center.y + interval.y / 2.0f;
    }
};

}  // namespace contrail
