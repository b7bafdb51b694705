/*
 * Computes world position, rotation and scale from the local values by walking up the parent chain
 * on each call, so no cached result has to be refreshed after a change. Points go through affine
 * matrices multiplied from the root down, while angles are summed and scales multiplied
 * separately. The world setters work backwards from the current parent to a local value. The
 * hierarchy itself belongs to the owner object and its world, which reparenting and child lookup
 * go through.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// A 2D affine map (x' = a x + b y + tx, y' = c x + d y + ty) with a separate depth offset and scale.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;

    // The right-hand map is applied first: (m * o).Apply(p) equals m.Apply(o.Apply(p)), so a
    // parent stands to the left of its child.
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + b * o.c;
        r.b = a * o.b + b * o.d;
        r.c = c * o.a + d * o.c;
        r.d = c * o.b + d * o.d;
        r.tx = a * o.tx + b * o.ty + tx;
        r.ty = c * o.tx + d * o.ty + ty;
        r.tz = tz + sz * o.tz;
        r.sz = sz * o.sz;
        return r;
    }
    Vector3 Apply(Vector3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, tz + sz * p.z}; }
    Vector3 ApplyInverse(Vector3 p) const {
        float det = a * d - b * c;
        // Such a point collapses to the local origin, depth included, instead of dividing by zero.
        if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f};  // a zero scale has no inverse
        float x = p.x - tx, y = p.y - ty;
        float z = std::fabs(sz) < 1e-12f ? 0.0f : (p.z - tz) / sz;
        return {(d * x - b * y) / det, (-c * x + a * y) / det, z};
    }
};

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), a = 0 and c = 2,
// so the point (1, 0) lands at (0, 2) before the translation is added.
Affine LocalMatrix(Vector3 pos, float zDegrees, Vector3 scale) {
    float r = zDegrees * kDeg2Rad;
    float cs = 0.0f, sn = 0.0f;
    SinCos(r, sn, cs);
    Affine m;
    m.a = cs * scale.x;
    m.b = -sn * scale.y;
    m.c = sn * scale.x;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.tz = pos.z;
    m.sz = scale.z;
    return m;
}

Affine WorldMatrix(const Transform& t) {
    Affine local = LocalMatrix(t.localPosition(), t.localEulerAngles().z, t.localScale());
    Transform* p = t.parent();
    return p ? WorldMatrix(*p) * local : local;
}

Vector3 NormalizeEuler(Vector3 e) { return {NormalizeDegrees(e.x), NormalizeDegrees(e.y), NormalizeDegrees(e.z)}; }
}  // namespace

void Transform::SetLocalEulerAngles(Vector3 e) { localEuler_ = NormalizeEuler(e); }

Vector3 Transform::position() const { return WorldMatrix(*this).Apply({0.0f, 0.0f, 0.0f}); }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition_ = p ? WorldMatrix(*p).ApplyInverse(world) : world;
}

Vector3 Transform::eulerAngles() const {
    Vector3 sum = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) sum += p->localEuler_;
    return NormalizeEuler(sum);
}

// Inverts the sum in eulerAngles(): for a world z of 10 under parents totalling 350, 10 - 350 =
// -340 is stored as 20.
void Transform::SetEulerAngles(Vector3 world) {
    Vector3 parentSum{};
    for (Transform* p = parent(); p; p = p->parent()) parentSum += p->localEuler_;
    SetLocalEulerAngles(world - parentSum);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix(*this).Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix(*this).ApplyInverse(world); }

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Read before the move, since afterwards the same getters would go through the new parent.
    Vector3 worldPos{}, worldEuler{}, worldScale{};
    if (worldPositionStays) {
        worldPos = position();
        worldEuler = eulerAngles();
        worldScale = lossyScale();
    }
    owner_.world().SetParent(&owner_, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3; under a near-zero parent scale
        // the world value is kept as the local one.
        auto safeDiv = [](float v, float by) { return std::fabs(by) < 1e-12f ? v : v / by; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        // Both setters read parent(), so they must follow the move.
        SetEulerAngles(worldEuler);
        SetPosition(worldPos);
    }
}

// Takes one name per turn and descends a level; an empty path yields this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = &owner_;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        current = current->FindChild(name);
        if (!current) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&current->transform());
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = owner_.children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform();
}

}  // namespace engine
