/*
 * Computes easing factors from closed formulas. Easing::Evaluate clamps the progress, then picks
 * the formula; the longer bounce, elastic and two-sided back curves have helpers that count on
 * that clamped input. Nothing is stored between calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/MathTypes.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot: about 10 %
// About 2.59. Alone this would overshoot by about 20 %, but InOutBack halves each side, which
// brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // Four parabolas, each a smaller bounce than the last.
    auto arc = [&](float centre, float top) {
        // `top` is the arc's lowest value, reached at centre / d. Neighbouring arcs meet at 1: at
        // t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
        const float u = t - centre / d;
        return n * u * u + top;
    };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float OutElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    constexpr float period = 2 * Mathf::PI / 3;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * period) + 1;
}

float InOutBack(float t) {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
    return (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.f) + kBack * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            return OutElastic(t);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace engine
