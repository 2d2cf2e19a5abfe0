#pragma once
// Tweens and callbacks laid out on one timeline. Tweens placed in a sequence are
// driven by it (their own updates stop) and take their start values when the
// sequence reaches them, so consecutive moves chain from where the last ended.
//   Tweens::Sequence().Append(Tweens::LocalMove(t, up, 0.2f))
//                     .Join(Tweens::Scale(t, Vec3::one * 3.f, 0.2f))
//                     .AppendInterval(0.5f).AppendCallback([] { ... });
#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}
    // A new, empty sequence that plays from the next frame.
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last appended (or joined) item.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    void Place(float start, Tween tween);
};

}  // namespace engine
