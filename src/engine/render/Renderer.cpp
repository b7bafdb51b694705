/*
 * Builds a frame in two phases per camera: a walk that flattens the object tree into items and
 * groups, then a sort that decides the order in which the items add their geometry. Both phases
 * share items_, groups_ and view_, which Collect refills for each camera, so a camera must be
 * drawn before the next is collected. When the atlas generation has changed, an extra collecting
 * pass over the cameras gathers sprite names first, and its results are thrown away before drawing
 * starts.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give size 0, not a negative one: x 0 to 10 against x 20 to 25
    // gives x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The whole-pixel bounds of a local rectangle on the screen.
ScreenRect Bounds(const Affine2D& toScreen, Vector2 center, Vector2 size) {
    Vector2 h = size * 0.5f;
    // All four corners are needed because a rotation can make any of them the outermost.
    Vector2 corners[4] = {toScreen.Apply(center + Vector2{-h.x, -h.y}), toScreen.Apply(center + Vector2{h.x, -h.y}),
                          toScreen.Apply(center + Vector2{h.x, h.y}), toScreen.Apply(center + Vector2{-h.x, h.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Rounds outwards so partly covered pixels stay inside: 10.2 to 19.5 becomes x = 10, width 10.
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

// A signed value and an unsigned one as one number that orders by the first, then by the second.
std::uint64_t Pair(int first, std::uint32_t second) {
    // Flipping the sign bit makes negative values sort first as unsigned: -1 becomes 0x7FFFFFFF, 0
    // becomes 0x80000000.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first) ^ 0x80000000u) << 32) | second;
}
}  // namespace

void Renderer::Build(World& world, Graphics& graphics, float width, float height) {
    list_.Clear();
    itemCount_ = 0;
    cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // FirstOfLayer and the clear colour both rely on this order.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    clearColor_ = cameras_.empty() ? Color::Black() : cameras_.front()->backgroundColor();
    if (prefetched_ != graphics.generation()) Prefetch(world, graphics, width, height);
    for (std::size_t i = 0; i < cameras_.size(); ++i) DrawCamera(world, *cameras_[i], graphics, width, height, FirstOfLayer(i));
}

bool Renderer::FirstOfLayer(std::size_t camera) const {
    Layer layer = cameras_[camera]->drawRoot().layer();
    // Looks only at earlier cameras: for layers 1, 2, 1 the answers are true, true, false, so the
    // camera-less roots of layer 1 are walked once.
    for (std::size_t j = 0; j < camera; ++j)
        if (cameras_[j]->drawRoot().layer() == layer) return false;
    return true;
}

void Renderer::Prefetch(World& world, Graphics& graphics, float width, float height) {
    // Noted before loading, so if Preload itself changes the generation, the next Build prefetches
    // again.
    prefetched_ = graphics.generation();
    names_.clear();
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        Collect(world, *cameras_[i], width, height, FirstOfLayer(i));
        // Names are taken inside the loop because the next Collect empties items_.
        for (const Item& item : items_) item.renderable->ListSprites(names_);
    }
    graphics.sprites().Preload(names_);
    list_.Clear();  // clip rectangles the collection added
}

bool Renderer::HasCamera(const GameObject& root) const {
    for (const Camera* c : cameras_)
        if (&c->drawRoot() == &root) return true;
    return false;
}

void Renderer::Collect(World& world, Camera& camera, float width, float height, bool firstOfLayer) {
    items_.clear();
    groups_.clear();
    // Group 0 holds whatever lies under no DrawGroup: depth 0, unclipped. Groups of negative depth
    // therefore draw beneath it.
    groups_.push_back({0, 0, -1, {}});
    order_ = 0;
    // Must be set before Walk, since OpenGroup uses it to place clip rectangles on the screen.
    view_ = camera.WorldToPixels(width, height);
    GameObject& root = camera.drawRoot();
    if (root.activeInHierarchy()) Walk(root, Affine2D{}, 1.0f, 0);
    // Roots with a camera of their own are skipped here, as that camera draws them.
    if (firstOfLayer)
        for (GameObject* other : world.roots())
            if (other != &root && other->activeInHierarchy() && other->layer() == root.layer() && !HasCamera(*other))
                Walk(*other, Affine2D{}, 1.0f, 0);
}

void Renderer::DrawCamera(World& world, Camera& camera, Graphics& graphics, float width, float height, bool firstOfLayer) {
    Collect(world, camera, width, height, firstOfLayer);

    // Sorts small keys, not the items. The key orders by group depth, group, own depth and tree order:
    // an item's order is its index in items_, and a group's serial is its index, so groups of equal
    // depth keep their first-seen order.
    keys_.clear();
    for (const Item& item : items_) {
        const Group& group = groups_[static_cast<std::size_t>(item.group)];
        keys_.push_back({Pair(group.depth, static_cast<std::uint32_t>(item.group)),
                         Pair(item.depth, static_cast<std::uint32_t>(item.order))});
    }
    // No two keys are equal, because each item has its own order, so an unstable sort still gives
    // a fixed result.
    std::sort(keys_.begin(), keys_.end(),
              [](const SortKey& a, const SortKey& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; });
    for (const SortKey& key : keys_) {
        // The low half of the key is the item's index, so nothing else is needed to find it.
        const Item& item = items_[static_cast<std::size_t>(key.low & 0xffffffffu)];
        list_.SetClip(groups_[static_cast<std::size_t>(item.group)].clip);
        DrawContext context{list_, graphics, view_ * item.localToWorld, view_, item.alpha, graphics.pixelScale()};
        item.renderable->AddGeometry(context);
    }
    // Adds up over the cameras, so an object drawn by two of them counts twice.
    itemCount_ += static_cast<int>(items_.size());
    list_.SetClip(-1);
}

int Renderer::OpenGroup(const DrawGroup& drawGroup, const Affine2D& localToWorld, int parentGroup) {
    // This reference is only good until the push_back below, which may move the groups.
    const Group& parent = groups_[static_cast<std::size_t>(parentGroup)];
    // The depth is the group's own and is not added to its parent's, so a nested group can sort
    // below the one around it. The clip is inherited unless replaced below.
    Group group{drawGroup.depth(), static_cast<int>(groups_.size()), parent.clip, parent.rect};
    Vector2 center, size;
    if (drawGroup.LocalClip(center, size)) {
        ScreenRect rect = Bounds(view_ * localToWorld, center, size);
        if (parent.clip >= 0) rect = Intersect(rect, parent.rect);
        group.rect = rect;
        group.clip = list_.AddClip(rect);
    }
    groups_.push_back(group);
    return static_cast<int>(groups_.size()) - 1;
}

// Alpha and group are passed by value, so what a branch changes reaches its descendants but not
// its siblings.
void Renderer::Walk(GameObject& object, const Affine2D& parent, float alpha, int group) {
    const Transform& t = object.transform();
    Affine2D m = parent * Affine2D::Local(t.localPosition(), t.localEulerAngles().z, t.localScale());
    // Groups are handled before Renderables so that the object's own drawing also falls under its
    // group, wherever the component stands in the list. Only the first enabled one counts.
    for (const auto& c : object.components()) {
        if (c->drawRole() != Component::DrawRole::GROUP || !c->enabled()) continue;
        const auto& dg = static_cast<const DrawGroup&>(*c);
        group = OpenGroup(dg, m, group);
        alpha *= dg.alpha();
        break;
    }
    float childAlpha = alpha;
    for (const auto& c : object.components()) {
        if (c->drawRole() != Component::DrawRole::RENDERABLE || !c->enabled()) continue;
        auto* r = static_cast<Renderable*>(c.get());
        // Taking order_ here keeps it equal to the item's index, which DrawCamera depends on.
        items_.push_back({r, m, alpha, group, r->depth(), order_++});
        // Goes to the children only: with alpha 0.8 and a ChildAlpha of 0.5, the item keeps 0.8
        // and its children start at 0.4.
        childAlpha *= r->ChildAlpha();
    }
    for (GameObject* child : object.children())
        if (child->activeSelf() && !child->isDestroyed()) Walk(*child, m, childAlpha, group);
}

}  // namespace engine
