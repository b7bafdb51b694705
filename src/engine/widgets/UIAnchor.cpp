/*
 * Places an object at a point of a rectangle, which Area takes from the container or, without one,
 * from the camera's view. UpdateAnchor turns the side and the relative offset into a world
 * position and adds the pixel offset. Start, OnEnable and Update all lead there; with runOnlyOnce_
 * set, the first Update is the last automatic placement.
 */
#include "engine/widgets/UIAnchor.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"

namespace engine {

void UIAnchor::SetCamera(Camera* camera) { camera_ = camera; }

void UIAnchor::SetContainer(GameObject* container) {
    container_ = container && !container->GetComponent<UIRoot>() ? container->handle() : ObjectHandle{};
}

// The camera found is remembered, and searched for again once the reference yields none.
Camera* UIAnchor::ResolveCamera() {
    if (Camera* c = camera_.Get()) return c;
    Camera* found = Camera::Of(gameObject());
    camera_ = found;
    return found;
}

bool UIAnchor::Area(Vector2& min, Vector2& max) {
    if (GameObject* box = container_.Get()) {
        Vector2 lo, hi;
        if (auto* w = box->GetComponent<Widget>()) {
            lo = w->localMin();
            hi = w->localMax();
        } else if (auto* p = box->GetComponent<UIPanel>()) {
            ClipRegion r = p->finalClipRegion();
            Vector2 size = p->GetViewSize();
            lo = {r.x - size.x * 0.5f, r.y - size.y * 0.5f};
            hi = {r.x + size.x * 0.5f, r.y + size.y * 0.5f};
        } else {
            // A container with neither a widget nor a panel gives no rectangle, so the object
            // stays where it is.
            return false;
        }
        min = box->transform().TransformPoint(lo).XY();
        max = box->transform().TransformPoint(hi).XY();
        return true;
    }
    Camera* camera = ResolveCamera();
    if (!camera) return false;
    Vector2 c = camera->transform().position().XY(), half = camera->viewSize() * 0.5f;
    min = c - half;
    max = c + half;
    return true;
}

void UIAnchor::UpdateAnchor() {
    Vector2 min, max;
    if (!Area(min, max)) return;
    Vector2 at = PivotOffset(side_) + relativeOffset_;
    // The point is a share of each side: from -360 to 360, a share of 0.75 gives 180.
    Vector2 world{min.x + (max.x - min.x) * at.x, min.y + (max.y - min.y) * at.y};
    Transform& t = transform();
    t.SetPosition({world.x, world.y, t.position().z});
    // Added in local space, so the parent's scale applies to it. The position was just set afresh,
    // so the offset does not add up from frame to frame.
    Vector3 local = t.localPosition();
    t.SetLocalPosition({local.x + pixelOffset_.x, local.y + pixelOffset_.y, local.z});
}

void UIAnchor::Start() { UpdateAnchor(); }

void UIAnchor::OnEnable() {
    if (!(runOnlyOnce_ && done_)) UpdateAnchor();
}

void UIAnchor::Update() {
    if (runOnlyOnce_ && done_) return;
    UpdateAnchor();
    done_ = true;
}

void UIAnchor::Read(FieldReader& fields) {
    ReadPivot(fields, "side", side_);
    fields.Read("relativeOffset", relativeOffset_);
    fields.Read("pixelOffset", pixelOffset_);
    fields.Read("runOnlyOnce", runOnlyOnce_);
}

}  // namespace engine
