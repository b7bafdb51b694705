#include "engine/core/FloatMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only exact operations are taken from <cmath> here (sqrt, floor, fabs, fmod, signbit, isnan,
// isinf): IEEE defines their results bit for bit, so every library gives the same.

namespace engine {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in three parts: the first has the 24 bits of a float, so k times it is exact for any k a
// reduction meets, and the other two carry the rest.
constexpr double kHalfPiHigh = 1.57079637050628662109375;
constexpr double kHalfPiMid = -4.3711390001862426e-08;
constexpr double kHalfPiLow = -2.6718907338610155e-24;
constexpr double kTanEighthPi = 0.41421356237309503;  // sqrt(2) - 1
constexpr double kSqrt2 = 1.4142135623730951;
// ln 2 in two parts; the first has 32 bits, so k times it is exact for |k| < 2^21.
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
constexpr double kInvLn2 = 1.4426950408889634;

// A double's bits and back, by memcpy: the browser build's libc++ has no bit cast.
std::uint64_t BitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}
double FromBits(std::uint64_t bits) {
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
// Beyond this many radians the reduction by k quarter turns would lose its exactness; a play never
// gets near it, and a larger angle is first brought within a turn (exactly, by fmod).
constexpr double kReduceLimit = 268435456.0;  // 2^28

// Series coefficients, made at compile time by IEEE division, which every compiler folds exactly as
// the processor would divide: 1/n! for the sine, cosine and exponential, +-1/n for the arc tangent
// and 1/n for the logarithm's.
constexpr double Factorial(int n) { return n <= 1 ? 1.0 : static_cast<double>(n) * Factorial(n - 1); }
template <int N>
struct Table {
    double c[N];
};
constexpr Table<19> kInverseFactorials = [] {
    Table<19> t{};
    for (int n = 0; n < 19; ++n) t.c[n] = 1.0 / Factorial(n);
    return t;
}();
constexpr double Inv(int n) { return kInverseFactorials.c[n]; }
constexpr Table<24> kAtanTerms = [] {  // index n: (-1)^(n/2) / n for odd n
    Table<24> t{};
    for (int n = 1; n < 24; n += 2) t.c[n] = ((n / 2) % 2 == 0 ? 1.0 : -1.0) / static_cast<double>(n);
    return t;
}();
constexpr Table<26> kOddInverses = [] {  // index n: 1 / n for odd n
    Table<26> t{};
    for (int n = 1; n < 26; n += 2) t.c[n] = 1.0 / static_cast<double>(n);
    return t;
}();

// sin r for |r| <= pi/4 (a little more is fine): odd terms to r^17, the next under 1e-19.
double SinKernel(double r) {
    const double r2 = r * r;
    double p = Inv(17);
    p = -Inv(15) + r2 * p;
    p = Inv(13) + r2 * p;
    p = -Inv(11) + r2 * p;
    p = Inv(9) + r2 * p;
    p = -Inv(7) + r2 * p;
    p = Inv(5) + r2 * p;
    p = -Inv(3) + r2 * p;
    return r + r * r2 * p;
}

// cos r for |r| <= pi/4: even terms to r^18.
double CosKernel(double r) {
    const double r2 = r * r;
    double p = Inv(18);
    p = -Inv(16) + r2 * p;
    p = Inv(14) + r2 * p;
    p = -Inv(12) + r2 * p;
    p = Inv(10) + r2 * p;
    p = -Inv(8) + r2 * p;
    p = Inv(6) + r2 * p;
    p = -Inv(4) + r2 * p;
    p = Inv(2) + r2 * p;  // 1/2! - r^2/4! + r^4/6! ...
    return 1.0 - r2 * p;
}

// x = r + quarter * pi/2 with |r| <= pi/4 (to the rounding of the last step); quarter is 0..3.
double Reduce(double x, int& quarter) {
    if (std::fabs(x) >= kReduceLimit) x = std::fmod(x, 4.0 * kHalfPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quarter = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    return ((x - k * kHalfPiHigh) - k * kHalfPiMid) - k * kHalfPiLow;
}

// atan t for 0 <= t <= 1.
double AtanUnit(double t) {
    double base = 0.0;
    if (t > kTanEighthPi) {  // atan t = pi/4 + atan((t - 1) / (t + 1)), now within tan(pi/8) of 0
        base = kQuarterPi;
        t = (t - 1.0) / (t + 1.0);
    }
    // Half the angle once more: atan t = 2 atan(t / (1 + sqrt(1 + t^2))), |u| <= 0.2.
    const double u = t / (1.0 + std::sqrt(1.0 + t * t));
    const double u2 = u * u;
    // atan u = u (1 - u^2/3 + u^4/5 - ...), to u^23, the next term under 1e-18 of u.
    double p = kAtanTerms.c[23];
    for (int n = 21; n >= 1; n -= 2) p = kAtanTerms.c[n] + u2 * p;
    return base + 2.0 * u * p;
}

// The angle of (x, y) in double; NaNs are the caller's.
double Atan2Double(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a;
    if (ax == ay) a = ax == 0.0 ? 0.0 : kQuarterPi;  // both zero, both infinite, or the diagonal
    else if (ay > ax) a = kHalfPi - AtanUnit(ax / ay);
    else a = AtanUnit(ay / ax);
    if (std::signbit(x)) a = kPi - a;
    return std::signbit(y) ? -a : a;
}

// e^x for a finite x whose result a float holds or flushes to 0.
double ExpDouble(double x) {
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= ln2 / 2
    double p = Inv(14);
    for (int n = 13; n >= 0; --n) p = Inv(n) + r * p;
    // Times 2^k, made from its bits: exact, and k stays in a double's normal exponents.
    const double scale = FromBits(static_cast<std::uint64_t>(1023 + static_cast<std::int64_t>(k)) << 52);
    return p * scale;
}

// ln a for a positive finite a (a float's range, so a normal double).
double LogDouble(double a) {
    const std::uint64_t bits = BitsOf(a);
    int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    double m = FromBits((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);  // [1, 2)
    if (m > kSqrt2) {
        m *= 0.5;
        ++e;
    }
    // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.172: odd terms to s^25.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = kOddInverses.c[25];
    for (int n = 23; n >= 1; n -= 2) p = kOddInverses.c[n] + s2 * p;
    const double de = static_cast<double>(e);
    return de * kLn2High + (de * kLn2Low + 2.0 * s * p);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// e^x as a float, for any double x.
float ExpToFloat(double x) {
    if (std::isnan(x)) return kNaN;
    if (x > 89.0) return kInfinity;  // past the largest float
    if (x < -104.0) return 0.0f;     // under half the smallest
    return static_cast<float>(ExpDouble(x));
}

}  // namespace

void SinCos(float radians, float& sine, float& cosine) {
    if (radians == 0.0f) {  // most objects stand unturned
        sine = radians;
        cosine = 1.0f;
        return;
    }
    if (!std::isfinite(radians)) {
        sine = cosine = kNaN;
        return;
    }
    int quarter = 0;
    const double r = Reduce(radians, quarter);
    const double s = SinKernel(r), c = CosKernel(r);
    switch (quarter) {
        case 0: sine = static_cast<float>(s), cosine = static_cast<float>(c); break;
        case 1: sine = static_cast<float>(c), cosine = static_cast<float>(-s); break;
        case 2: sine = static_cast<float>(-s), cosine = static_cast<float>(-c); break;
        default: sine = static_cast<float>(-c), cosine = static_cast<float>(s); break;
    }
}

float Sin(float radians) {
    if (radians == 0.0f) return radians;  // keeps the sign of a zero
    if (!std::isfinite(radians)) return kNaN;
    int quarter = 0;
    const double r = Reduce(radians, quarter);
    switch (quarter) {
        case 0: return static_cast<float>(SinKernel(r));
        case 1: return static_cast<float>(CosKernel(r));
        case 2: return static_cast<float>(-SinKernel(r));
        default: return static_cast<float>(-CosKernel(r));
    }
}

float Cos(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    int quarter = 0;
    const double r = Reduce(radians, quarter);
    switch (quarter) {
        case 0: return static_cast<float>(CosKernel(r));
        case 1: return static_cast<float>(-SinKernel(r));
        case 2: return static_cast<float>(-CosKernel(r));
        default: return static_cast<float>(SinKernel(r));
    }
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    return static_cast<float>(Atan2Double(y, x));
}

float Acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    const double d = x;
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Exp(float x) { return ExpToFloat(x); }

float Pow(float base, float exponent) {
    if (exponent == 0.0f || base == 1.0f) return 1.0f;
    if (std::isnan(base) || std::isnan(exponent)) return kNaN;
    const bool integer = std::floor(exponent) == exponent;
    // An odd integer exponent keeps a negative base's sign (every float of 2^24 and more is even).
    const bool odd = integer && std::fabs(exponent) < 16777216.0f && static_cast<std::int64_t>(exponent) % 2 != 0;
    if (std::isinf(exponent)) {
        const float a = std::fabs(base);
        if (a == 1.0f) return 1.0f;
        return (a > 1.0f) == (exponent > 0.0f) ? kInfinity : 0.0f;
    }
    if (base == 0.0f || std::isinf(base)) {
        const bool big = (base != 0.0f) == (exponent > 0.0f);
        const float magnitude = big ? kInfinity : 0.0f;
        return odd && std::signbit(base) ? -magnitude : magnitude;
    }
    if (base < 0.0f) {
        if (!integer) return kNaN;
        const float magnitude = ExpToFloat(static_cast<double>(exponent) * LogDouble(-static_cast<double>(base)));
        return odd ? -magnitude : magnitude;
    }
    return ExpToFloat(static_cast<double>(exponent) * LogDouble(base));
}

}  // namespace engine
