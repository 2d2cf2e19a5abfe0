/*
 * Checks the scale factor computed from a screen size and a reference resolution, including the
 * blend between the two axes.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"

using namespace engine;

TEST(CanvasScalerTest, ScaleFollowsTheMatchedAxis) {
    CanvasScaler s;
    s.referenceResolution = {540, 960};
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // For 1080x960 the axis ratios are 2 and 1. A match of 0.5 gives their geometric mean,
    // sqrt(2), and not the average 1.5.
    const Case cases[] = {
        {{1080, 1920}, 0.f, 2.f},
        {{1080, 1920}, 1.f, 2.f},
        {{1280, 720}, 0.f, 1280.f / 540.f},
        {{1280, 720}, 1.f, 0.75f},
        {{1080, 960}, 0.5f, std::sqrt(2.f)},
    };
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1280, 720}), 1.5f);
}
