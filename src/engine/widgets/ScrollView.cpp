/*
 * Moves a scroll view's content and keeps its window still, in local units of the object. Each
 * movement goes through MoveRelative, which shifts the object one way and the panel's clip offset
 * the other. A gesture is Press(true), some Drag calls that also measure velocity_, then
 * Press(false). After that LateUpdate does one thing a frame: it follows a running spring, else
 * spends the momentum, else makes the pending bounds check. A press cancels all three, so the
 * content stops under the finger.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FloatMath.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {
constexpr float kReturnStrength = 13.0f;  // spring back from past the bounds
constexpr float kSnapStrength = 8.0f;     // spring onto the nearest child

void Include(Vector2 p, Vector2& min, Vector2& max, bool& any) {
    if (!any) {
        min = max = p;
        any = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

// Walks the tree with toScroll mapping the current object's child space to the scroll view's
// space. An inactive child hides its whole subtree, while a disabled widget is left out but its
// children still count.
void CollectBounds(const GameObject& object, const Affine2D& toScroll, Vector2& min, Vector2& max, bool& any) {
    for (GameObject* child : object.children()) {
        if (!child->activeSelf() || child->isDestroyed()) continue;
        const Transform& t = child->transform();
        Affine2D m = toScroll * Affine2D::Local(t.localPosition(), t.localEulerAngles().z, t.localScale());
        if (auto* w = child->GetComponent<Widget>(); w && w->enabled()) {
            // All four corners are mapped, since a rotated child may have its extremes at any of
            // them.
            Vector2 lo = w->localMin(), hi = w->localMax();
            for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) Include(m.Apply(corner), min, max, any);
        }
        CollectBounds(*child, m, min, max, any);
    }
}
}  // namespace

UIPanel* ScrollView::panel() const { return gameObject().GetComponent<UIPanel>(); }

// The collider on the UI layer is what lets the pointer router find the view between its items;
// one already on the object is reused and refitted.
void ScrollView::Awake() {
    gameObject().SetLayer(Layer::UI);
    if (!gameObject().GetComponent<BoxCollider>()) gameObject().AddComponent<BoxCollider>();
    FitArea();
}

bool ScrollView::Bounds(Vector2& min, Vector2& max) const {
    bool any = false;
    CollectBounds(gameObject(), Affine2D{}, min, max, any);
    return any;
}

void ScrollView::ViewRect(Vector2& min, Vector2& max) const {
    UIPanel* p = panel();
    ClipRegion r = p ? p->finalClipRegion() : ClipRegion{};
    Vector2 size = p ? p->GetViewSize() : Vector2{720.0f, UIRoot::ScreenHeightUnits()};
    min = {r.x - size.x * 0.5f, r.y - size.y * 0.5f};
    max = {r.x + size.x * 0.5f, r.y + size.y * 0.5f};
}

Vector2 ScrollView::Allowed(Vector2 offset) const {
    if (movement_ == Movement::HORIZONTAL) offset.y = 0.0f;
    if (movement_ == Movement::VERTICAL) offset.x = 0.0f;
    return offset;
}

// Each axis is solved on its own, and zero means nothing to correct. With a view from -100 to 100
// and content from -80 to 300, the left edge has come in by 20, so offset.x is -20. Without any
// widgets there is nothing to bring back.
Vector2 ScrollView::ConstrainOffset() const {
    Vector2 cmin, cmax, vmin, vmax;
    if (!Bounds(cmin, cmax)) return {};
    ViewRect(vmin, vmax);
    Vector2 offset;
    // Content smaller than the view keeps to its left and top edges.
    if (cmax.x - cmin.x <= vmax.x - vmin.x) offset.x = vmin.x - cmin.x;
    else if (cmin.x > vmin.x) offset.x = vmin.x - cmin.x;
    else if (cmax.x < vmax.x) offset.x = vmax.x - cmax.x;
    if (cmax.y - cmin.y <= vmax.y - vmin.y) offset.y = vmax.y - cmax.y;
    else if (cmax.y < vmax.y) offset.y = vmax.y - cmax.y;
    else if (cmin.y > vmin.y) offset.y = vmin.y - cmin.y;
    return Allowed(offset);
}

// The clip offset is in the moving object's space, so it must change by the exact opposite or the
// window would travel with the content. The collider sits in that space too and is refitted for
// the same reason.
void ScrollView::MoveRelative(Vector2 offset) {
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    if (UIPanel* pn = panel()) pn->SetClipOffset(pn->clipOffset() - offset);
    FitArea();
}

void ScrollView::Press(bool pressed) {
    pressed_ = pressed;
    if (pressed) {
        springing_ = false;
        restrictPending_ = false;
        velocity_ = {};
        sinceDrag_ = 0.0f;
        return;
    }
    if (sinceDrag_ > 0.1f || dragEffect_ == DragEffect::NONE) velocity_ = {};  // held still before letting go
    // Only noted here: LateUpdate makes the check after a snap or the momentum has ended.
    restrictPending_ = restrictWithinPanel_;
    if (!centerOnChild_.empty()) SnapToChild();
    onDragFinished.Invoke();
}

void ScrollView::Drag(Vector2 screenDelta) {
    Camera* camera = Camera::Of(gameObject());
    float unitsPerPixel = camera ? camera->unitsPerPixel() : 1.0f;
    Vector3 world{screenDelta.x * unitsPerPixel, screenDelta.y * unitsPerPixel, 0.0f};
    Transform* parent = transform().parent();
    // Subtracting the parent's image of the origin cancels its position, leaving only the movement
    // in the parent's units.
    Vector2 local = parent ? (parent->InverseTransformPoint(world) - parent->InverseTransformPoint({})).XY() : world.XY();
    Vector2 offset = Allowed(local);
    if (restrictWithinPanel_ && dragEffect_ == DragEffect::MOMENTUM_AND_SPRING) {
        // Past the bounds the content follows the finger at half speed.
        Vector2 back = ConstrainOffset();
        // Opposite signs mean the drag leads further out: with back.x at -30, a move of 10 becomes
        // 5, while a move of -10 stays whole.
        if (back.x * offset.x < 0.0f) offset.x *= 0.5f;
        if (back.y * offset.y < 0.0f) offset.y *= 0.5f;
    }
    MoveRelative(offset);
    float dt = std::max(1e-3f, Time::unscaledDeltaTime());
    // Quick successive moves are averaged to smooth jitter: 200 followed by 10 units in 0.02 s
    // (500) gives 350. After a pause the old speed no longer counts.
    velocity_ = sinceDrag_ > 0.1f ? offset / dt : Vector2::Lerp(velocity_, offset / dt, 0.5f);
    sinceDrag_ = 0.0f;
}

void ScrollView::SpringTo(Vector3 localPosition, float strength) {
    springTarget_ = localPosition;
    // The clamp keeps the base of the power in LateUpdate between 0.001 and 0.9999, so the spring
    // always advances and never overshoots.
    springStrength_ = std::clamp(strength, 0.1f, 999.0f);
    springing_ = true;
    velocity_ = {};
}

void ScrollView::SetDragAmount(float x, float y) {
    Vector2 cmin, cmax, vmin, vmax;
    springing_ = false;
    velocity_ = {};
    if (!Bounds(cmin, cmax)) return;
    ViewRect(vmin, vmax);
    Vector2 offset;
    float spareX = std::max(0.0f, (cmax.x - cmin.x) - (vmax.x - vmin.x));
    float spareY = std::max(0.0f, (cmax.y - cmin.y) - (vmax.y - vmin.y));
    // With a view from -100 to 100 and content 500 wide, spareX is 300; x = 1 puts the left edge
    // at -400 and so the right edge at 100. Content that fits has no spare and stays at the left
    // and top.
    offset.x = (vmin.x - spareX * x) - cmin.x;
    offset.y = (vmax.y + spareY * y) - cmax.y;
    MoveRelative(Allowed(offset));
}

void ScrollView::ResetPosition() { SetDragAmount(0.0f, 0.0f); }

bool ScrollView::RestrictWithinBounds(bool instant) {
    Vector2 back = ConstrainOffset();
    if (back.SqrMagnitude() < 1e-6f) return false;
    if (instant) {
        MoveRelative(back);
        velocity_ = {};
    } else {
        SpringTo(transform().localPosition() + Vector3(back), kReturnStrength);
    }
    return true;
}

void ScrollView::SnapToChild() {
    Transform* holder = transform().Find(centerOnChild_);
    if (!holder) return;
    Vector2 vmin, vmax;
    ViewRect(vmin, vmax);
    // Content moving left at -400 shifts the view's centre by +100 within it, so a flick favours a
    // child further along.
    Vector2 center = (vmin + vmax) * 0.5f - velocity_ * 0.25f;  // where the view will be once momentum is spent
    Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < holder->childCount(); ++i) {
        Transform* child = holder->GetChild(i);
        if (!child->gameObject().activeSelf()) continue;
        Vector2 p = transform().InverseTransformPoint(child->position()).XY();
        // Allowed drops the locked axis, so only distance along the scrolling direction counts; on
        // a tie the earlier child stays.
        float d = Allowed(p - center).SqrMagnitude();
        if (!best || d < bestDistance) best = child, bestDistance = d;
    }
    if (!best) return;
    Vector2 p = transform().InverseTransformPoint(best->position()).XY();
    // The target uses the view's real centre; the predicted one only served to choose the child.
    SpringTo(transform().localPosition() + Vector3(Allowed((vmin + vmax) * 0.5f - p)), kSnapStrength);
}

void ScrollView::FitArea() {
    // The drag area is the view, which stays put on the screen while the object moves.
    if (auto* box = gameObject().GetComponent<BoxCollider>()) {
        Vector2 vmin, vmax;
        ViewRect(vmin, vmax);
        box->SetCenter((vmin + vmax) * 0.5f);
        box->SetSize(vmax - vmin);
    }
}

void ScrollView::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    sinceDrag_ += dt;
    FitArea();
    if (pressed_) return;
    if (springing_) {
        Vector3 p = transform().localPosition();
        // The share of the remaining way is compounded per millisecond, so the motion does not
        // depend on the frame rate: strength 8 covers about 12% in 16 ms.
        float f = 1.0f - Pow(1.0f - 0.001f * springStrength_, dt * 1000.0f);
        Vector2 step = (springTarget_.XY() - p.XY()) * f;
        bool done = (springTarget_.XY() - p.XY() - step).Magnitude() < 0.05f;
        MoveRelative(done ? springTarget_.XY() - p.XY() : step);
        if (done) {
            // Cleared before the event, so a subscriber can start another spring from it.
            springing_ = false;
            onSpringFinished.Invoke();
        }
        return;
    }
    if (velocity_.Magnitude() > 1.0f) {
        MoveRelative(velocity_ * dt);
        // At the default amount of 35 this is Exp(-6 * dt), about 90% of the speed kept after 1/60
        // s. The lower limit of 1 avoids dividing by zero.
        velocity_ *= Exp(-dt * 210.0f / std::max(1.0f, momentumAmount_));
        if (restrictPending_ && ConstrainOffset().SqrMagnitude() > 1e-6f) velocity_ = {};  // ran into an edge
        return;
    }
    velocity_ = {};
    // After a release (once the momentum is spent) content left past its bounds goes back.
    if (restrictPending_) RestrictWithinBounds(dragEffect_ != DragEffect::MOMENTUM_AND_SPRING);
    restrictPending_ = false;
}

void ScrollView::Read(FieldReader& fields) {
    fields.ReadEnum("movement", movement_,
               {{"Horizontal", Movement::HORIZONTAL}, {"Vertical", Movement::VERTICAL}, {"Unrestricted", Movement::UNRESTRICTED}});
    fields.ReadEnum("dragEffect", dragEffect_,
               {{"None", DragEffect::NONE}, {"Momentum", DragEffect::MOMENTUM}, {"MomentumAndSpring", DragEffect::MOMENTUM_AND_SPRING}});
    fields.Read("momentumAmount", momentumAmount_);
    fields.Read("restrictWithinPanel", restrictWithinPanel_);
    fields.Read("centerOnChild", centerOnChild_);
}

}  // namespace engine
