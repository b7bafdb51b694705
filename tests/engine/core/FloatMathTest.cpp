#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FloatMath.h"

using namespace engine;

namespace {

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// How far a float lies from the true value, in units of the last place of the float nearest it.
double UlpsFrom(float got, long double truth) {
    const float nearest = static_cast<float>(truth);
    const float above = std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity());
    const long double ulp = static_cast<long double>(above) - std::fabs(static_cast<long double>(nearest));
    return static_cast<double>(std::fabs(static_cast<long double>(got) - truth) / ulp);
}

// The same inputs on every machine: a small linear congruential walk.
struct Inputs {
    std::uint32_t state = 12345u;
    float Next(float range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f * range;
    }
};

struct Sweep {
    const char* name;
    std::function<float(float, float)> ours;
    std::function<long double(long double, long double)> truth;
    float rangeA, rangeB, offsetB;
};

const std::vector<Sweep>& Sweeps() {
    static const std::vector<Sweep> sweeps = {
        {"Sin", [](float a, float) { return Sin(a); }, [](long double a, long double) { return std::sin(a); }, 400.0f, 0.0f, 0.0f},
        {"Cos", [](float a, float) { return Cos(a); }, [](long double a, long double) { return std::cos(a); }, 400.0f, 0.0f, 0.0f},
        {"SinCos's sine",
         [](float a, float) {
             float s = 0.0f, c = 0.0f;
             SinCos(a, s, c);
             return s;
         },
         [](long double a, long double) { return std::sin(a); }, 7.0f, 0.0f, 0.0f},
        {"SinCos's cosine",
         [](float a, float) {
             float s = 0.0f, c = 0.0f;
             SinCos(a, s, c);
             return c;
         },
         [](long double a, long double) { return std::cos(a); }, 7.0f, 0.0f, 0.0f},
        {"Atan2", [](float y, float x) { return Atan2(y, x); }, [](long double y, long double x) { return std::atan2(y, x); }, 10.0f, 10.0f, 0.0f},
        {"Acos", [](float a, float) { return Acos(a); }, [](long double a, long double) { return std::acos(a); }, 1.0f, 0.0f, 0.0f},
        {"Exp", [](float a, float) { return Exp(a); }, [](long double a, long double) { return std::exp(a); }, 80.0f, 0.0f, 0.0f},
        {"Pow", [](float b, float e) { return Pow(b, e); }, [](long double b, long double e) { return std::pow(b, e); }, 1.5f, 20.0f, 1.5f},
    };
    return sweeps;
}

}  // namespace

// Each within one ulp of the true value over the angles and figures a play meets and well beyond.
TEST(FloatMath, EachIsWithinOneUlpOfTheTrueValue) {
    for (const Sweep& sweep : Sweeps()) {
        Inputs in;
        double worst = 0.0;
        float worstA = 0.0f, worstB = 0.0f;
        for (int i = 0; i < 200000; ++i) {
            const float a = in.Next(sweep.rangeA) + (sweep.offsetB > 0.0f ? sweep.offsetB : 0.0f);
            const float b = in.Next(sweep.rangeB);
            const double ulps = UlpsFrom(sweep.ours(a, b), sweep.truth(a, b));
            if (ulps > worst) worst = ulps, worstA = a, worstB = b;
        }
        EXPECT_LE(worst, 1.0) << sweep.name << " at " << worstA << ", " << worstB;
    }
}

// The exact bits over a fixed sweep: a compiler, a C library or a target that rounds any of them
// otherwise would play every seed differently, so this holds on all of them.
TEST(FloatMath, GivesTheSameBitsOnEveryBuild) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](float f) {
        for (std::uint32_t u = Bits(f), i = 0; i < 4; ++i, u >>= 8) hash = (hash ^ (u & 0xffu)) * 1099511628211ull;
    };
    Inputs in;
    for (int i = 0; i < 100000; ++i) {
        const float angle = in.Next(400.0f), y = in.Next(10.0f), x = in.Next(10.0f), c = in.Next(1.0f), e = in.Next(20.0f);
        const float base = in.Next(1.5f) + 1.5f;
        float s = 0.0f, co = 0.0f;
        SinCos(angle, s, co);
        for (float v : {s, co, Sin(angle), Cos(angle), Atan2(y, x), Acos(c), Exp(e), Pow(base, e)}) add(v);
    }
    EXPECT_EQ(hash, 0x8a1af5cff96b95a9ull);
    // A few by hand, the nearest floats to the true values.
    EXPECT_EQ(Bits(Sin(1.0f)), 0x3f576aa4u);
    EXPECT_EQ(Bits(Cos(1.0f)), 0x3f0a5140u);
    EXPECT_EQ(Bits(Atan2(1.0f, 1.0f)), 0x3f490fdbu);
    EXPECT_EQ(Bits(Exp(1.0f)), 0x402df854u);
}

// Zeros, infinities and NaNs come out as the C library gives them.
TEST(FloatMath, EdgesAnswerAsTheCLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> edges = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f, inf, -inf, nan, 1e-30f, -1e30f};
    auto same = [](float ours, float theirs) {
        if (std::isnan(theirs) || std::isnan(ours)) return std::isnan(ours) && std::isnan(theirs);
        if (ours == theirs && (ours != 0.0f || std::signbit(ours) == std::signbit(theirs))) return true;
        if (ours == 0.0f && theirs == 0.0f) return std::signbit(ours) == std::signbit(theirs);
        return std::fabs(ours - theirs) <= 1e-6f * std::fabs(theirs);
    };
    for (float a : edges) {
        if (std::fabs(a) < 1e6f || !std::isfinite(a)) {
            EXPECT_PRED2(same, Sin(a), std::sin(a)) << "Sin(" << a << ")";
            EXPECT_PRED2(same, Cos(a), std::cos(a)) << "Cos(" << a << ")";
        }
        EXPECT_PRED2(same, Acos(a), std::acos(a)) << "Acos(" << a << ")";
        EXPECT_PRED2(same, Exp(a), std::exp(a)) << "Exp(" << a << ")";
        for (float b : edges) {
            EXPECT_PRED2(same, Atan2(a, b), std::atan2(a, b)) << "Atan2(" << a << ", " << b << ")";
            EXPECT_PRED2(same, Pow(a, b), std::pow(a, b)) << "Pow(" << a << ", " << b << ")";
        }
    }
    EXPECT_EQ(Exp(-200.0f), 0.0f);
    EXPECT_EQ(Exp(200.0f), inf);
    EXPECT_TRUE(std::isfinite(Sin(3e38f)));  // far beyond a play's angles: still a sine's size
    EXPECT_LE(std::fabs(Sin(3e38f)), 1.0f);
}

// No step back where the reduction changes quarter or octant: a heading turned one float further
// never reads as turned back.
TEST(FloatMath, RisesSmoothlyAcrossTheReductionsSeams) {
    struct Seam {
        std::string name;
        std::function<float(float)> f;
        float from, to;  // rising on [from, to]
    };
    const std::vector<Seam> seams = {
        {"Sin about pi/4", [](float a) { return Sin(a); }, 0.7f, 0.87f},
        {"Sin about -pi/4", [](float a) { return Sin(a); }, -0.87f, -0.7f},
        {"-Cos about 3pi/4", [](float a) { return -Cos(a); }, 2.3f, 2.4f},
        {"Atan2 about 45 degrees", [](float t) { return Atan2(t, 1.0f); }, 0.99f, 1.01f},
        {"Atan2 about tan(pi/8)", [](float t) { return Atan2(t, 1.0f); }, 0.41f, 0.42f},
        {"-Acos about cos(pi/4)", [](float c) { return -Acos(c); }, 0.70f, 0.715f},
    };
    for (const Seam& seam : seams) {
        float last = seam.f(seam.from);
        for (float a = std::nextafter(seam.from, seam.to); a <= seam.to; a = std::nextafter(a, seam.to + 1.0f)) {
            const float v = seam.f(a);
            ASSERT_GE(v, last) << seam.name << " steps back at " << a;
            last = v;
        }
    }
}
