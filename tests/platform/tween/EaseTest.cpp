/*
 * Samples the easing functions at chosen progress values and compares them with known results. One
 * test checks the end points that the curves share, the other their individual shapes and
 * overshoot.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an enumerator placed after OutElastic would not be visited. The
    // trace names the failing one.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.f), 1.f, 1e-5f);
        // Progress outside [0, 1] is clamped.
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.5f), 1.f, 1e-5f);
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas: InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f}, {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
    // Back curves overshoot: out-back passes 1 (by about 10 %), in-back dips below 0.
    float highest = 0, lowest = 0;
    // Steps of 0.01 come close enough to the peak for the 0.01 tolerance below.
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 100.f));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 100.f));
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.f);
}
