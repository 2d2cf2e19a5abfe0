#pragma once
// Easing curves: map a tween's progress in [0, 1] to its interpolation factor.
// Every curve starts at 0 and ends at 1; the back and elastic ones overshoot between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

namespace Easing {
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
