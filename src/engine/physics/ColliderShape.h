#pragma once
// A collider's world shape in physics units (world units times unitsPerWorldUnit), as Box2D's
// collision functions take it: a box polygon or a circle placed by a transform, with its tight AABB.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Collider.h"

namespace engine {

class ColliderShape {
public:
    // An unplaced box at the origin; not valid until the first Update.
    ColliderShape();

    // Places the shape where the collider's object is now: the world position of its centre, the
    // object's world z rotation, its size times the lossy scale (a sphere takes the larger of x and y).
    void Update(const Collider& collider, float unitsPerWorldUnit);

    const b2Shape& shape() const;
    const b2Transform& transform() const { return xf_; }
    const b2AABB& aabb() const { return aabb_; }
    // World z of the centre, for nearest-first ray casts.
    float depth() const { return depth_; }
    // Finite and placed: NaN or infinite positions leave a shape out of every test.
    bool valid() const { return valid_; }

    // The two shapes overlap (Box2D's exact test; boxes carry its 0.01-unit skin).
    bool Overlaps(const ColliderShape& other) const;
    // The point, in physics units, lies inside the shape.
    bool Contains(b2Vec2 point) const;

private:
    Collider::Shape kind_ = Collider::Shape::Box;
    b2PolygonShape box_;
    b2CircleShape circle_;
    b2Transform xf_;
    b2AABB aabb_;
    float halfX_ = -1.0f;  // the half extents box_ was last built with
    float halfY_ = -1.0f;
    float depth_ = 0.0f;
    bool valid_ = false;
};

}  // namespace engine
