#pragma once
// Trigger colliders. A collider's shape is given in its object's local units and follows the object's
// world position, z rotation and scale. Contacts begin between two enabled play-layer colliders of
// active objects; the object's tag is what contact rules read. UI-layer colliders take part in ray
// casts only. Every collider acts as a trigger: nothing is ever pushed apart.

#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    explicit Collider(Shape shape) : shape_(shape) {}
    ~Collider() override;

    Shape shape() const { return shape_; }
    // Offset of the shape's centre in local units.
    Vector2 center() const { return center_; }
    void SetCenter(Vector2 c) { center_ = c; }
    // Kept for templates; contacts treat every collider as a trigger.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // Registered with a physics world: enabled and its object active in the hierarchy.
    bool isRegistered() const { return world_ != nullptr; }

    void Read(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Set by the physics world while the collider is registered with it (0 otherwise).
    std::uint32_t serial = 0;  // unique per registration, orders contact delivery

protected:
    void ReadCommon(FieldReader& fields);

private:
    friend class PhysicsWorld;

    Shape shape_;
    Vector2 center_{};
    bool isTrigger_ = true;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with, or null
    std::int32_t slot_ = -1;         // its entry in that world
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    // Full width and height in local units.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    void Read(FieldReader& fields) override;

private:
    Vector2 size_{1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    // Radius in local units (scaled by the larger of the object's x and y scale).
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    void Read(FieldReader& fields) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
