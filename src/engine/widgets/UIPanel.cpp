/*
 * Gives a panel's view size and clip rectangle, and reads both from a template. Clipping decides
 * the source: a clipping panel answers from its own region, while another has no clip rectangle
 * and takes the screen's size in UI units.
 */
#include "engine/widgets/UIPanel.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

Vector2 UIPanel::GetViewSize() const {
    if (clipping_ == Clipping::CLIP) return {base_.w, base_.h};
    UIRoot* root = UIRoot::Find(gameObject());
    // Without a root above, the width falls back to 720, the same as a root's default.
    float w = root ? root->activeWidth() : 720.0f;
    return {w, UIRoot::ScreenHeightUnits(w)};
}

UIPanel* UIPanel::Find(const GameObject& object) { return object.GetComponentInParent<UIPanel>(); }

bool UIPanel::LocalClip(Vector2& center, Vector2& size) const {
    if (clipping_ != Clipping::CLIP) return false;
    ClipRegion r = finalClipRegion();
    center = {r.x, r.y};
    size = {r.w, r.h};
    return true;
}

void UIPanel::Read(FieldReader& fields) {
    DrawGroup::Read(fields);
    fields.ReadEnum("clipping", clipping_, {{"None", Clipping::NONE}, {"Clip", Clipping::CLIP}, {"SoftClip", Clipping::CLIP}});
    // Both keys fill the same region, and clipRegion is read second, so it wins when both are
    // present.
    for (const char* key : {"baseClipRegion", "clipRegion"}) {
        std::vector<float> v;
        if (!fields.Read(key, v)) continue;
        if (v.size() != 4) fields.Fail(key, "expected [x, y, width, height]");
        base_ = {v[0], v[1], v[2], v[3]};
    }
    fields.Read("clipOffset", clipOffset_);
}

}  // namespace engine
