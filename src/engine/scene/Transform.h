#pragma once
// Position, rotation and scale of a scene object relative to its parent. Rotation is Euler angles in
// degrees; the 2D picture uses z only (x and y are carried for effects that keep them). World values
// are composed through the parent chain on demand.

#include <string_view>

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    // Euler angles, each in [0, 360).
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World Euler angles: the local ones plus every parent's, z in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    // World z rotation in degrees, [0, 360).
    float rotationZ() const { return eulerAngles().z; }
    // Product of the scales up the chain.
    Vector3 lossyScale() const;

    // A point in this object's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    // Moves the object under a new parent (null: to the root). With worldPositionStays the world
    // position, rotation and scale are kept; without it the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The descendant at a child path ("Anchor/Background"), inactive ones included; null if absent.
    Transform* Find(std::string_view path) const;
    int childCount() const;
    Transform* GetChild(int index) const;

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
