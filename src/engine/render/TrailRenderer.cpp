/*
 * Keeps a ring of recent positions and draws them as a strip of quads. LateUpdate ages the points,
 * drops the expired ones and then may lay a new one; AddGeometry later reads the ring together
 * with the position stored by that step. Points are addressed from the newest, so the oldest is
 * removed by lowering the count, with no data moved. A point's age relative to the lifetime sets
 * its width, colour and place along the sprite.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The ring must never be empty, since At and Add divide by its size.
TrailRenderer::TrailRenderer() { points_.resize(256); }

TrailRenderer::Point& TrailRenderer::At(int newestFirst) {
    int n = static_cast<int>(points_.size());
    // The remainder of a negative number is negative in C++, hence the second step: with head_ 0
    // and 256 points, the newest is -1, which becomes 255.
    return points_[static_cast<std::size_t>(((head_ - 1 - newestFirst) % n + n) % n)];
}
const TrailRenderer::Point& TrailRenderer::At(int newestFirst) const { return const_cast<TrailRenderer*>(this)->At(newestFirst); }

Vector2 TrailRenderer::GetPosition(int index) const { return index >= 0 && index < count_ ? At(index).position : Vector2{}; }

void TrailRenderer::Add(Vector2 position) {
    points_[static_cast<std::size_t>(head_)] = {position, 0.0f};
    head_ = (head_ + 1) % static_cast<int>(points_.size());
    // Once the ring is full the count stays put, and each new point overwrites the oldest.
    count_ = std::min(count_ + 1, static_cast<int>(points_.size()));
}

void TrailRenderer::OnEnable() {
    Clear();
    current_ = transform().position().XY();
}

void TrailRenderer::LateUpdate() {
    float dt = unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Ageing comes before Add, so a new point starts at age 0. Ages rise from newest to oldest,
    // which lets the loop below stop at the first living point from the end.
    for (int i = 0; i < count_; ++i) At(i).age += dt;
    while (count_ > 0 && At(count_ - 1).age >= time_) --count_;
    current_ = transform().position().XY();
    if (!emitting_) return;
    if (count_ == 0 || Vector2::Distance(At(0).position, current_) >= minVertexDistance_) Add(current_);
}

void TrailRenderer::AddGeometry(DrawContext& context) {
    // The ribbon runs from the object (while emitting) through every laid point, newest first.
    bool head = emitting_ && count_ > 0 && Vector2::Distance(At(0).position, current_) > 1e-6f;
    int n = count_ + (head ? 1 : 0);
    if (n < 2) return;
    const Sprite* sprite = sprite_.Resolve(context.graphics);
    // White sends a missing page (nothing drawn yet) to the first.
    AtlasRegion region = sprite ? sprite->region : context.graphics.atlas().White(context.list.currentPage());
    int* idx = nullptr;
    int base = 0;
    // Two vertices per point and six indices per gap: three points take 6 vertices and 12 indices.
    Vertex* v = context.list.Reserve(region.page, BlendMode::ALPHA, 2 * n, 6 * (n - 1), &idx, &base);
    auto pointAt = [&](int i) -> Point { return head ? (i == 0 ? Point{current_, 0.0f} : At(i - 1)) : At(i); };
    for (int i = 0; i < n; ++i) {
        Point p = pointAt(i);
        // The ends have one neighbour, so the clamp makes them use their single segment; inner
        // points use the line between both neighbours, which smooths the bends.
        Vector2 prev = pointAt(std::max(0, i - 1)).position, next = pointAt(std::min(n - 1, i + 1)).position;
        Vector2 dir = (prev - next).Normalized();
        // The floor avoids a division by zero when the lifetime is 0.
        float t = Clamp01(p.age / std::max(1e-4f, time_));
        // The direction turned by a right angle, with half the width to each side of the path.
        Vector2 side = Vector2{-dir.y, dir.x} * (0.5f * Lerp(startWidth_, endWidth_, t));
        Color c = Color::Lerp(startColor_, endColor_, t) * tint_;
        c.a *= context.alpha;
        Color32 c32 = Color32::From(c);
        Vector2 a = context.worldToScreen.Apply(p.position + side), b = context.worldToScreen.Apply(p.position - side);
        // The sprite is stretched by age and not by distance, so it covers more ground where the
        // object moved faster.
        float u = region.u0 + (region.u1 - region.u0) * t;
        v[2 * i] = {a.x, a.y, c32, u, region.v0};
        v[2 * i + 1] = {b.x, b.y, c32, u, region.v1};
    }
    for (int i = 0; i + 1 < n; ++i) {
        int k = base + 2 * i;
        // Points i and i + 1 own vertices k, k + 1 and k + 2, k + 3; the two triangles share the
        // diagonal from k to k + 3.
        idx[6 * i + 0] = k, idx[6 * i + 1] = k + 1, idx[6 * i + 2] = k + 3;
        idx[6 * i + 3] = k, idx[6 * i + 4] = k + 3, idx[6 * i + 5] = k + 2;
    }
}

void TrailRenderer::Read(FieldReader& fields) {
    SpriteEffect::Read(fields);
    fields.Read("time", time_);
    fields.Read("startWidth", startWidth_);
    fields.Read("endWidth", endWidth_);
    fields.Read("startColor", startColor_);
    fields.Read("endColor", endColor_);
    fields.Read("minVertexDistance", minVertexDistance_);
    fields.Read("emitting", emitting_);
    int maxPoints = static_cast<int>(points_.size());
    if (fields.Read("maxPoints", maxPoints)) {
        // Resizing discards the ribbon, and head_ must return to 0 because it could lie beyond a
        // smaller ring. Two points are the least that can span a ribbon.
        points_.assign(static_cast<std::size_t>(std::max(2, maxPoints)), Point{});
        head_ = count_ = 0;
    }
    fields.Read("unscaledTime", unscaledTime_);
}

}  // namespace engine
