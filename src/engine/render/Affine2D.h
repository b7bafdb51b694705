#pragma once
// A 2D affine map x' = a x + b y + tx, y' = c x + d y + ty: an object's local-to-world transform, a
// camera's world-to-screen map, or the product of the two.

#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Vector.h"

namespace engine {

struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // The map of a transform's local values: scale, then rotate by zDegrees, then translate.
    static Affine2D Local(Vector3 position, float zDegrees, Vector3 scale) {
        float r = zDegrees * kDeg2Rad;
        float cs = 1.0f, sn = 0.0f;
        SinCos(r, sn, cs);  // a scroll's bounds and the taps it takes depend on it: the same bits everywhere
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // A direction: the linear part only.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // How much one local unit grows, on average over both axes (for choosing raster sizes).
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace engine
