/*
 * Turns a collider and its chain of parent transforms into Box2D geometry for overlap and point
 * tests. Update gets the placement from Place in one walk up the parents, then refreshes the
 * transform, depth, active primitive and AABB. The tests read that stored state, so they see the
 * object as of the last Update, and they leave checking valid() to the caller.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Degenerate (zero-scaled) shapes keep a tiny size so Box2D's distance test stays well defined.
constexpr float kMinExtent = 1e-3f;

// Where a collider sits in the world: its centre (composed up the parent chain exactly as
// Transform::TransformPoint does), its world rotation (the sum of the z angles, as
// Transform::rotationZ) and the product of the scales (Transform::lossyScale), in one walk.
struct Placement {
    Vector3 centre;
    b2Rot rotation;
    Vector2 scale{1.0f, 1.0f};
};

Placement Place(const Collider& collider) {
    Placement at;
    Vector3 p(collider.center());
    float c = 1.0f, s = 0.0f;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const Vector3 ls = t->localScale();
        const Vector3 lp = t->localPosition();
        const float angle = t->localEulerAngles().z;
        float lc = 1.0f, lsn = 0.0f;
        if (angle != 0.0f) {
            SinCos(angle * kDeg2Rad, lsn, lc);
        }
        const float x = p.x * ls.x, y = p.y * ls.y;
        // Scale, rotate, then translate, so each parent acts on the finished result of the level
        // below.
        p = {lc * x - lsn * y + lp.x, lsn * x + lc * y + lp.y, lp.z + ls.z * p.z};
        // Angle-sum formulas; nc waits because the sine line still needs the old cosine.
        const float nc = lc * c - lsn * s;
        s = lsn * c + lc * s;
        c = nc;
        at.scale = {at.scale.x * ls.x, at.scale.y * ls.y};
    }
    at.centre = p;
    at.rotation.c = c;
    at.rotation.s = s;
    return at;
}
}  // namespace

ColliderShape::ColliderShape() : xf_(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)) {
    aabb_.lowerBound.SetZero();
    aabb_.upperBound.SetZero();
}

void ColliderShape::Update(const Collider& collider, float unitsPerWorldUnit) {
    const float u = unitsPerWorldUnit;
    const Placement at = Place(collider);
    xf_.p.Set(at.centre.x * u, at.centre.y * u);
    xf_.q = at.rotation;
    depth_ = at.centre.z;
    kind_ = collider.shape();
    if (kind_ == Collider::Shape::Box) {
        Vector2 size = static_cast<const BoxCollider&>(collider).size();
        // Width 0.1 at scale -2 and 640 units gives 0.2 * 640 * 0.5 = 64; fabs keeps mirrored
        // sizes positive.
        float hx = std::max(std::fabs(size.x * at.scale.x) * u * 0.5f, kMinExtent);
        float hy = std::max(std::fabs(size.y * at.scale.y) * u * 0.5f, kMinExtent);
        // Moving or turning changes only xf_, so the polygon is rebuilt on a size change alone.
        // The initial -1 never equals a clamped extent, which forces the first build.
        if (hx != halfX_ || hy != halfY_) {
            box_.SetAsBox(hx, hy);
            halfX_ = hx;
            halfY_ = hy;
        }
        box_.ComputeAABB(&aabb_, xf_, 0);
    } else {
        float r = static_cast<const SphereCollider&>(collider).radius();
        float scale = std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
        // The collider's centre offset is already in xf_; repeating it here would apply it twice.
        circle_.m_p.SetZero();
        circle_.m_radius = std::max(std::fabs(r) * scale * u, kMinExtent);
        circle_.ComputeAABB(&aabb_, xf_, 0);
    }
    valid_ = xf_.p.IsValid() && std::isfinite(xf_.q.s) && std::isfinite(xf_.q.c) && aabb_.IsValid();
}

const b2Shape& ColliderShape::shape() const {
    if (kind_ == Collider::Shape::Box) return box_;
    return circle_;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, xf_, other.xf_);
}

bool ColliderShape::Contains(b2Vec2 point) const { return shape().TestPoint(xf_, point); }

}  // namespace engine
