/*
 * Checks that SmoothDamp settles on its target without overshoot, keeps to a speed limit and
 * stands still when no time passes, for floats and vectors. The caller owns the velocity, which
 * each call updates by reference and which must be carried into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/MathTypes.h"

using namespace engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDt = 1.f / 60.f;
}  // namespace

TEST(SmoothDamp, ArrivesInAboutTheSmoothTimeWithoutOvershoot) {
    for (float smoothTime : {0.1f, 0.3f, 1.f}) {
        float x = 0, v = 0, highest = 0;
        int frames = 0;
        // Ends within 0.01 of 10, the 0.1 % used below; 600 frames, or 10 s, bound a run that does
        // not settle.
        for (; frames < 600 && std::fabs(10 - x) > 0.01f; ++frames) {
            x = Mathf::SmoothDamp(x, 10, v, smoothTime, kInf, kDt);
            highest = std::max(highest, x);
        }
        EXPECT_LE(highest, 10.f) << smoothTime;
        // A critically damped spring of this time constant is within 0.1 % after about 4.6 smooth times.
        EXPECT_NEAR(frames * kDt, 4.6f * smoothTime, 0.6f * smoothTime + 2 * kDt) << smoothTime;
    }
}

TEST(SmoothDamp, SpeedLimitNoTimeAndTheVectorForm) {
    float v = 0;
    float x = Mathf::SmoothDamp(0, 100, v, 0.01f, 5, 0.1f);
    EXPECT_LE(x, 0.5f + 1e-4f) << "at most maxSpeed * dt";
    EXPECT_GT(x, 0.f);

    v = 3;
    EXPECT_EQ(Mathf::SmoothDamp(4, 9, v, 0.3f, kInf, 0), 4) << "no time passes, nothing moves";
    EXPECT_EQ(v, 3);

    float down = 0;
    EXPECT_LT(Mathf::SmoothDamp(5, -5, down, 0.2f, kInf, kDt), 5.f);
    EXPECT_LT(down, 0.f);

    Vector3 vel{0, 0, 0}, p{0, 0, 0};
    const Vector3 goal{3, 0, 4};  // 5 away
    for (int i = 0; i < 600; ++i) p = Vec3::SmoothDamp(p, goal, vel, 0.2f, kInf, kDt);
    EXPECT_TRUE(Vec3::Approximately(p, goal, 1e-3f));
    vel = {0, 0, 0};
    const Vector3 first = Vec3::SmoothDamp({0, 0, 0}, goal * 100.f, vel, 0.01f, 2, 0.1f);
    EXPECT_LE(Vec3::Magnitude(first), 0.2f + 1e-4f) << "the limit holds for the vector's length";
    // The goal's x to z ratio is 3 / 4. Limiting each axis on its own would bend the path and
    // change it.
    EXPECT_NEAR(first.x / first.z, 0.75f, 1e-4f) << "straight towards the target";
}
