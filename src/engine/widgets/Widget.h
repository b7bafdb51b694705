#pragma once
// The base of the toolkit's drawn pieces: a rectangle of width x height UI units placed on the object
// by its pivot, with a colour whose alpha the children inherit (fading a widget fades everything under
// it). A plain Widget draws nothing and serves as a container to fade or size.
//
// Template fields ("type": "Widget"): "width" 100, "height" 100 (or "size" [w, h]), "pivot" "Center"
// (TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight), "color" white,
// "alpha" (the colour's alpha alone), "depth" 0.

#include "engine/core/Color.h"
#include "engine/core/Tintable.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderable.h"

namespace engine {

enum class Pivot { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

// Where the pivot sits in the rectangle: (0, 0) bottom-left, (1, 1) top-right.
Vector2 PivotOffset(Pivot pivot);
// Reads a pivot field by name.
bool ReadPivot(FieldReader& fields, const char* key, Pivot& out);

class Widget : public Renderable, public Tintable {
public:
    virtual float width() const { return width_; }
    virtual float height() const { return height_; }
    Vector2 size() const { return {width(), height()}; }
    void SetWidth(float width) { width_ = width; }
    void SetHeight(float height) { height_ = height; }
    void SetSize(Vector2 size) { width_ = size.x, height_ = size.y; }
    Pivot pivot() const { return pivot_; }
    void SetPivot(Pivot pivot) { pivot_ = pivot; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Color tint() const override { return color_; }
    void SetTint(Color color) override { SetColor(color); }

    // The rectangle in local units: bottom-left and top-right corners.
    Vector2 localMin() const;
    Vector2 localMax() const;
    // The rectangle's centre in local units.
    Vector2 localCenter() const { return (localMin() + localMax()) * 0.5f; }

    float ChildAlpha() const override { return color_.a; }
    void AddGeometry(DrawContext&) override {}
    void Read(FieldReader& fields) override;

protected:
    float width_ = 100.0f;
    float height_ = 100.0f;

private:
    Pivot pivot_ = Pivot::CENTER;
    Color color_;
};

}  // namespace engine
