#include "engine/widgets/PointerRouter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {
// The point is taken into the box's own space, so rotation and scale need no extra care. Edges
// count as inside: centre 10 and width 100 accept x from -40 to 60.
bool Inside(const BoxCollider& box, Vector2 worldPoint) {
    Vector2 local = box.transform().InverseTransformPoint(worldPoint).XY() - box.center();
    Vector2 half = box.size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

// The first difference decides: panel depth, panel serial, widget depth, tree order. With equal
// panel depths, serial 2 beats serial 1 even if its widget depth is 0 against 50.
bool Above(int ad, int as, int a, int ao, int bd, int bs, int b, int bo) {
    if (ad != bd) return ad > bd;
    if (as != bs) return as > bs;
    if (a != b) return a > b;
    return ao > bo;
}
}  // namespace

template <typename F>
void PointerRouter::Send(GameObject* object, F&& call) {
    if (!object) return;
    // A handler that makes the router send again (it never does today) gets a list of its own.
    std::vector<PointerHandler*> nested;
    // Handlers are gathered before any is called, so one that adds components does not disturb the
    // walk over the object's component list.
    std::vector<PointerHandler*>& handlers = sending_ ? nested : handlers_;
    handlers.clear();
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    // Only the outermost call lowers the flag; otherwise a nested one would free handlers_ while
    // it is still being walked.
    bool outer = !sending_;
    sending_ = true;
    for (PointerHandler* h : handlers) call(*h);
    if (outer) sending_ = false;
}

// The drawing depth a collider's object is hit at: its own widget's, else the lowest below it (so
// the area of a scroll view never covers the buttons inside it).
int PointerRouter::WidgetDepth(const GameObject& object) {
    if (auto* w = object.GetComponent<Widget>()) return w->depth();
    widgets_.clear();
    object.GetComponentsInChildren(widgets_);
    if (widgets_.empty()) return 0;
    int depth = widgets_.front()->depth();
    // Widgets at depths 5, 3 and 8 below a plain collider give 3, so the button at 5 wins over the
    // area around it.
    for (Widget* w : widgets_) depth = std::min(depth, w->depth());
    return depth;
}

PointerRouter& PointerRouter::Instance() {
    static PointerRouter router;
    return router;
}

// Visits parents before children. The panel values are passed by value, so a group's depth reaches
// its own subtree but not its siblings.
void PointerRouter::Search(GameObject& object, Vector2 worldPoint, int panelDepth, int panelSerial, Hit& best) {
    if (auto* group = object.GetComponent<DrawGroup>(); group && group->enabled()) {
        panelDepth = group->depth();
        panelSerial = ++serial_;
        // What a clipping panel cuts away is not there to press: outside its window nothing of it is hit.
        Vector2 center, size;
        if (group->LocalClip(center, size)) {
            Vector2 local = object.transform().InverseTransformPoint(worldPoint).XY() - center;
            // Leaves before the children are visited, so the whole subtree is cut off, nested
            // panels included.
            if (std::fabs(local.x) > size.x * 0.5f || std::fabs(local.y) > size.y * 0.5f) return;
        }
    }
    // Counts every object reached, with or without a collider, so on a tie the one later in the
    // tree wins.
    int order = ++order_;
    auto* box = object.GetComponent<BoxCollider>();
    if (box && box->enabled() && object.layer() == Layer::UI && Inside(*box, worldPoint)) {
        int depth = WidgetDepth(object);
        // The null test is needed because an empty Hit holds zeros: a first hit with a negative
        // depth would lose against it.
        if (!best.object || Above(panelDepth, panelSerial, depth, order, best.panelDepth, best.panelSerial, best.depth, best.order))
            best = {&object, panelDepth, panelSerial, depth, order};
    }
    for (GameObject* child : object.children())
        if (child->activeSelf() && !child->isDestroyed()) Search(*child, worldPoint, panelDepth, panelSerial, best);
}

GameObject* PointerRouter::HitTest(World& world, Vector2 screenPoint) {
    std::vector<Camera*>& cameras = cameras_;
    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Deepest first, cameras of one depth in the order they were enabled: a sort would leave them in
    // an order of its library's own. Inserted one by one, as there are only a few.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j - 1]->depth() < cameras[j]->depth(); --j) std::swap(cameras[j - 1], cameras[j]);
    for (Camera* camera : cameras) {
        Vector2 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
        GameObject& root = camera->drawRoot();
        Hit best;
        order_ = serial_ = 0;
        if (root.activeInHierarchy()) Search(root, p, 0, 0, best);
        for (GameObject* other : world.roots()) {
            bool ownCamera = std::any_of(cameras.begin(), cameras.end(), [other](Camera* c) { return &c->drawRoot() == other; });
            if (other != &root && other->activeInHierarchy() && other->layer() == root.layer() && !ownCamera)
                Search(*other, p, 0, 0, best);
        }
        if (best.object) return best.object;
    }
    return nullptr;
}

void PointerRouter::Tick(World& world) {
    if (world_ == &world && lastFrame_ == Time::frameCount()) return;
    // Another world, or a new run in a world at the same address (the frame count starts over).
    if (world_ != &world || Time::frameCount() < lastFrame_) {
        pressed_ = {};
        scroll_.Reset();
        world_ = &world;
    }
    lastFrame_ = Time::frameCount();
    Vector2 point = Input::mousePosition().XY();
    if (Input::GetMouseButtonDown(0)) {
        if (Input::pointerInside()) Press(world, point);
    } else if (Input::GetMouseButton(0)) {
        Move(point);
    }
    // Not an else branch: a button that goes down and up within one frame gets its press and then
    // its release, so a quick tap still clicks.
    if (Input::GetMouseButtonUp(0)) Release(world, point);
}

void PointerRouter::Press(World& world, Vector2 point) {
    GameObject* hit = HitTest(world, point);
    // Kept as a handle, because the object may be gone by a later frame; Move and Release fetch it
    // again and accept null.
    pressed_ = hit ? hit->handle() : ObjectHandle{};
    pressPoint_ = lastPoint_ = point;
    dragging_ = false;
    scroll_ = hit ? hit->GetComponentInParent<ScrollView>() : nullptr;
    if (ScrollView* s = scroll_.Get()) s->Press(true);
    Send(hit, [](PointerHandler& h) { h.OnPointerPress(true); });
}

void PointerRouter::Move(Vector2 point) {
    GameObject* object = pressed_.Get();
    if (!object) return;
    Vector2 delta = point - lastPoint_;
    lastPoint_ = point;
    // Measured from the press point, so slow movement adds up. At the default of 12, exactly 12
    // pixels is still a press.
    if (!dragging_ && Vector2::Distance(point, pressPoint_) > dragThreshold) {
        dragging_ = true;
        // Inside a scroll view a drag scrolls: the press on the item ends without a click.
        if (scroll_) Send(object, [](PointerHandler& h) { h.OnPointerPress(false); });
    }
    // The frame that crosses the threshold passes on just its own delta, not the distance covered
    // before it.
    if (!dragging_ || (delta.x == 0.0f && delta.y == 0.0f)) return;
    if (ScrollView* s = scroll_.Get()) s->Drag(delta);
    Send(object, [delta](PointerHandler& h) { h.OnPointerDrag(delta); });
}

void PointerRouter::Release(World& world, Vector2 point) {
    GameObject* object = pressed_.Get();
    // Cleared before any handler runs, so pressed() is already null inside the callbacks. The
    // scroll view is released even if the object has gone.
    pressed_ = {};
    if (ScrollView* s = scroll_.Get()) s->Press(false);
    bool scrolled = dragging_ && scroll_;
    scroll_.Reset();
    if (!object || scrolled) return;
    Send(object, [](PointerHandler& h) { h.OnPointerPress(false); });
    // Checked after the release call, since a handler may have hidden the object or covered it.
    // Without a scroll view, a drag that ends back on the object still clicks.
    if (object->activeInHierarchy() && HitTest(world, point) == object) Send(object, [](PointerHandler& h) { h.OnPointerClick(); });
}

}  // namespace engine
