/*
 * Places the live children by their index in two passes: the first gives each a raw cell position
 * and records the furthest column and row, the second shifts the whole block to suit the pivot.
 * Start runs this once and Update only when repositionNow is set, so a setting changed later shows
 * at the next Reposition.
 */
#include "engine/widgets/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Grid::Reposition() {
    // Cleared first, so an onReposition handler that sets it again gets another pass in the next
    // Update.
    repositionNow = false;
    std::vector<Transform*> cells;
    for (GameObject* child : gameObject().children())
        if (!child->isDestroyed() && (!hideInactive_ || child->activeSelf())) cells.push_back(&child->transform());
    if (sorted_)
        std::stable_sort(cells.begin(), cells.end(),
                         [](Transform* a, Transform* b) { return a->gameObject().name() < b->gameObject().name(); });

    int lastX = 0, lastY = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int n = static_cast<int>(i);
        // With maxPerLine_ 3, index 7 gives along 1 and across 2. Zero or less means one line and
        // also avoids dividing by zero.
        int along = maxPerLine_ > 0 ? n % maxPerLine_ : n;
        int across = maxPerLine_ > 0 ? n / maxPerLine_ : 0;
        int x = arrangement_ == Arrangement::HORIZONTAL ? along : across;
        int y = arrangement_ == Arrangement::HORIZONTAL ? across : along;
        lastX = std::max(lastX, x);
        lastY = std::max(lastY, y);
        Vector3 p = cells[i]->localPosition();
        cells[i]->SetLocalPosition({static_cast<float>(x) * cellWidth_, -static_cast<float>(y) * cellHeight_, p.z});
    }
    // Move the block so its pivot lies at the origin (cell centres span 0..last in each direction).
    Vector2 po = PivotOffset(pivot_);
    // Three columns of 200 under a centre pivot: lastX is 2, fx is 200, and the columns end at
    // -200, 0 and 200.
    float fx = static_cast<float>(lastX) * cellWidth_ * po.x;
    float fy = -static_cast<float>(lastY) * cellHeight_ * (1.0f - po.y);
    for (Transform* t : cells) {
        Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x - fx, p.y - fy, p.z});
    }
    onReposition.Invoke();
}

void Grid::Start() { Reposition(); }

void Grid::Update() {
    if (repositionNow) Reposition();
}

void Grid::Read(FieldReader& fields) {
    fields.Read("cellWidth", cellWidth_);
    fields.Read("cellHeight", cellHeight_);
    fields.ReadEnum("arrangement", arrangement_, {{"Horizontal", Arrangement::HORIZONTAL}, {"Vertical", Arrangement::VERTICAL}});
    fields.Read("maxPerLine", maxPerLine_);
    ReadPivot(fields, "pivot", pivot_);
    fields.Read("hideInactive", hideInactive_);
    fields.Read("sorted", sorted_);
}

}  // namespace engine
