#pragma once
// A handle to a running tween. Setters chain and do nothing once the tween has
// finished or was killed, so a kept handle is always safe to use.
//   Tweens::Move(t, {0, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <functional>

#include "platform/tween/TweenData.h"

namespace engine {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    bool IsActive() const;
    bool IsPlaying() const;
    // Stops where it is; with `complete`, jumps to the end and runs the completion callback first.
    void Kill(bool complete = false);
    // Jumps to the end, runs the completion callback and ends.
    void Complete();
    Tween& Pause();
    Tween& Play();

    Tween& SetEase(Ease ease);
    // `loops` < 0 repeats forever. Yoyo plays every other loop backwards (ping-pong).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // True: runs on unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // The tween dies (without its completion callback) when `target` is destroyed.
    Tween& SetTarget(Object* target);
    // Runs once at the end, unless the target was destroyed by then.
    Tween& OnComplete(std::function<void()> callback);

    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    TweenId id() const { return id_; }

protected:
    TweenData* Data() const;
    TweenId id_;
};

}  // namespace engine
