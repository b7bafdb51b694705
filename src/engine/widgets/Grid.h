#pragma once
// Lays its children out in cells of cellWidth x cellHeight UI units, in child order: along x first
// (horizontal) or along y first (vertical), maxPerLine to a line (0: one line). With the TopLeft pivot
// the first child sits at the origin and the grid grows right and down; other pivots place the whole
// block that way around the origin (Center centres it). Reposition runs at start, when repositionNow
// is set, or when called.
//
// Template fields ("type": "Grid"): "cellWidth" 200, "cellHeight" 200, "arrangement" "Horizontal" |
// "Vertical", "maxPerLine" 0, "pivot" "TopLeft", "hideInactive" true, "sorted" false (by name).

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Grid : public Component {
public:
    enum class Arrangement { HORIZONTAL, VERTICAL };

    float cellWidth() const { return cellWidth_; }
    float cellHeight() const { return cellHeight_; }
    void SetCellSize(float width, float height) { cellWidth_ = width, cellHeight_ = height; }
    void SetArrangement(Arrangement arrangement) { arrangement_ = arrangement; }
    void SetMaxPerLine(int count) { maxPerLine_ = count; }
    void SetPivot(Pivot pivot) { pivot_ = pivot; }
    // Places the children now.
    void Reposition();
    // Places the children in the next Update.
    bool repositionNow = false;
    // Raised after every Reposition.
    Event<> onReposition;

    void Read(FieldReader& fields) override;
    void Start() override;
    void Update() override;

private:
    float cellWidth_ = 200.0f, cellHeight_ = 200.0f;
    Arrangement arrangement_ = Arrangement::HORIZONTAL;
    int maxPerLine_ = 0;
    Pivot pivot_ = Pivot::TOP_LEFT;
    bool hideInactive_ = true;
    bool sorted_ = false;
};

}  // namespace engine
