#pragma once
// A group of Renderables drawn together: everything below the object up to the next group. Groups
// draw in order of their depth; a group may clip what it draws to a rectangle of its own. The widget
// toolkit's UIPanel is one.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawGroup : public Component {
public:
    DrawGroup() : Component(DrawRole::GROUP) {}

    // Groups with a higher depth draw later (on top).
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Multiplies the alpha of everything in the group.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    // The clip rectangle in the object's local units, as centre and size; false when not clipping.
    virtual bool LocalClip(Vector2& center, Vector2& size) const;

    // Reads "depth" and "alpha".
    void Read(FieldReader& fields) override;

private:
    int depth_ = 0;
    float alpha_ = 1.0f;
};

}  // namespace engine
