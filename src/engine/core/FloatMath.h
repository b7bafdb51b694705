#pragma once
// The play's own sine, cosine, arc tangents, exponential and power. The C library's come from the
// platform (glibc natively, musl in the browser) and may round differently in the last place, or be
// folded by the compiler with other figures; one ulp that differs in a heading is another play a few
// seconds later. These use nothing but IEEE double additions, multiplications, divisions and square
// roots (range reduction, then polynomials), rounded once to float: the same bits from any compiler,
// library and target, within one ulp of the true value (most are the nearest float).
// Whatever moves the play's state, or what the autopilot and the widgets it presses see, uses these;
// what only draws (particles' looks, the renderer) may keep std's.

namespace engine {

float Sin(float radians);
float Cos(float radians);
// Both at once, for the cost of one range reduction.
void SinCos(float radians, float& sine, float& cosine);
// The angle of (x, y) from +x in (-pi, pi], with the C library's signs for zeros and infinities.
float Atan2(float y, float x);
// In [0, pi]; NaN outside [-1, 1].
float Acos(float x);
float Exp(float x);
// base to the power exponent, with the C library's answers for zeros, infinities and a negative base.
float Pow(float base, float exponent);

}  // namespace engine
