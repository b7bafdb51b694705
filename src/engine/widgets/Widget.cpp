/*
 * Works out a widget's rectangle from its size and pivot, and reads its template fields. The pivot
 * is a share of the size, and the object's origin lies at that point of the rectangle.
 */
#include "engine/widgets/Widget.h"

#include "engine/scene/FieldReader.h"

namespace engine {

Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TOP_LEFT: return {0.0f, 1.0f};
        case Pivot::TOP: return {0.5f, 1.0f};
        case Pivot::TOP_RIGHT: return {1.0f, 1.0f};
        case Pivot::LEFT: return {0.0f, 0.5f};
        case Pivot::CENTER: return {0.5f, 0.5f};
        case Pivot::RIGHT: return {1.0f, 0.5f};
        case Pivot::BOTTOM_LEFT: return {0.0f, 0.0f};
        case Pivot::BOTTOM: return {0.5f, 0.0f};
        case Pivot::BOTTOM_RIGHT: return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum, which is treated as the centre.
    return {0.5f, 0.5f};
}

bool ReadPivot(FieldReader& fields, const char* key, Pivot& out) {
    return fields.ReadEnum(key, out,
                      {{"TopLeft", Pivot::TOP_LEFT}, {"Top", Pivot::TOP}, {"TopRight", Pivot::TOP_RIGHT},
                       {"Left", Pivot::LEFT}, {"Center", Pivot::CENTER}, {"Right", Pivot::RIGHT},
                       {"BottomLeft", Pivot::BOTTOM_LEFT}, {"Bottom", Pivot::BOTTOM}, {"BottomRight", Pivot::BOTTOM_RIGHT}});
}

Vector2 Widget::localMin() const {
    Vector2 p = PivotOffset(pivot_);
    // Calls the virtual width and height, so a subclass's own size rule applies. TOP_LEFT at 200
    // by 100 gives corners (0, -100) and (200, 0).
    return {-p.x * width(), -p.y * height()};
}

Vector2 Widget::localMax() const {
    Vector2 p = PivotOffset(pivot_);
    return {(1.0f - p.x) * width(), (1.0f - p.y) * height()};
}

void Widget::Read(FieldReader& fields) {
    Renderable::Read(fields);
    fields.Read("width", width_);
    fields.Read("height", height_);
    Vector2 size;
    // Read after width and height, so "size" overrides them both.
    if (fields.Read("size", size)) SetSize(size);
    ReadPivot(fields, "pivot", pivot_);
    fields.Read("color", color_);
    float alpha = color_.a;
    // Read after "color", so "alpha" replaces the colour's alpha and leaves its other channels
    // alone.
    if (fields.Read("alpha", alpha)) color_.a = alpha;
}

}  // namespace engine
