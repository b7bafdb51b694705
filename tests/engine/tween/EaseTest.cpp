// Easing curves against the standard formulas at reference points.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// Checks the easing functions against a table that holds one row per curve with its values at
// three points. The single test body runs once for each row, so covering another curve takes just
// another row. What holds for all rows alike, the two ends and the clamping beyond them, is
// checked in the body and not listed in the table.
struct CurvePoints {
    Ease ease;
    float at25, at50, at75;  // eased progress at t = 0.25, 0.5 and 0.75
};

class Curves : public ::testing::TestWithParam<CurvePoints> {};

TEST_P(Curves, MatchTheStandardFormulasAndEndAtZeroAndOne) {
    const CurvePoints& p = GetParam();
    // The tolerance allows for float arithmetic and for table values rounded to seven decimals.
    EXPECT_NEAR(engine::Evaluate(p.ease, 0.25f), p.at25, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(p.ease, 0.5f), p.at50, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(p.ease, 0.75f), p.at75, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(p.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(p.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(p.ease, -1.0f), 0.0f, 1e-6f);  // progress outside 0..1 is clamped
    // Without the clamp InQuad, which is t squared, would give 4 here and 1 at -1.
    EXPECT_NEAR(engine::Evaluate(p.ease, 2.0f), 1.0f, 1e-6f);
}

// Out is In mirrored: OutQuad at 0.25 is 1 - 0.5625 = 0.4375. InOut is mostly In at double speed
// and half height, so InOutQuad at 0.25 is 0.25 / 2 = 0.125; InOutBack swings out further than
// that rule gives. The Back curves leave 0..1 on purpose, so progress is clamped but the result is
// not.
INSTANTIATE_TEST_SUITE_P(Eases, Curves,
                         ::testing::Values(CurvePoints{Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
                                           CurvePoints{Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
                                           CurvePoints{Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
                                           CurvePoints{Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
                                           CurvePoints{Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
                                           CurvePoints{Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
                                           CurvePoints{Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
                                           CurvePoints{Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
                                           CurvePoints{Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
                                           CurvePoints{Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
                                           CurvePoints{Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
                                           CurvePoints{Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
                                           CurvePoints{Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
                                           CurvePoints{Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},
                                           CurvePoints{Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
                                           CurvePoints{Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f}));

}  // namespace
