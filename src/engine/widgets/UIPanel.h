#pragma once
// A group of widgets drawn together (see DrawGroup): panels draw in order of depth, the widgets of a
// panel in order of their own depth. A clipping panel draws only inside its clip region: the base
// clip region moved by the clip offset (a scroll view moves its panel's object and offsets the clip
// the other way, so the window stays put while the content moves).
//
// Template fields ("type": "UIPanel"): "depth" 0, "alpha" 1, "clipping" "None" | "Clip" (also
// "SoftClip"), "baseClipRegion" [x, y, w, h] (centre and size in UI units; "clipRegion" is the same),
// "clipOffset" [x, y].

#include "engine/core/Vector.h"
#include "engine/render/DrawGroup.h"

namespace engine {

// A rectangle as centre and size.
struct ClipRegion {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool operator==(const ClipRegion&) const = default;
};

class UIPanel : public DrawGroup {
public:
    enum class Clipping { NONE, CLIP };

    Clipping clipping() const { return clipping_; }
    void SetClipping(Clipping clipping) { clipping_ = clipping; }
    ClipRegion baseClipRegion() const { return base_; }
    void SetBaseClipRegion(ClipRegion region) { base_ = region; }
    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset) { clipOffset_ = offset; }
    // The region drawn: the base region moved by the clip offset.
    ClipRegion finalClipRegion() const { return {base_.x + clipOffset_.x, base_.y + clipOffset_.y, base_.w, base_.h}; }
    // The size of the panel's view in UI units: the clip region's when clipping, else the screen's.
    Vector2 GetViewSize() const;
    // The panel above an object (itself included), or null.
    static UIPanel* Find(const GameObject& object);

    bool LocalClip(Vector2& center, Vector2& size) const override;
    void Read(FieldReader& fields) override;

private:
    Clipping clipping_ = Clipping::NONE;
    ClipRegion base_;
    Vector2 clipOffset_;
};

}  // namespace engine
