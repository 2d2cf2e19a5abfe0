#pragma once
// A currency counter that rolls to its new value: the number shown on the object's
// Text counts from what it showed to the new total over `duration` seconds of game
// time, fast at first and settling at the end, so a credit or a purchase reads as a
// change rather than a jump. The text is written in place, so rolling allocates nothing.
#include "platform/core/Component.h"

namespace engine {
class Text;
}

class CounterRoll : public engine::Component {
    PM_COMPONENT(CounterRoll)
public:
    float duration = 0.6f;

    // Shows `value` at once (the first display, a loaded game).
    void Snap(int value);
    // Rolls from the number shown now to `value`.
    void RollTo(int value);
    int shownValue() const { return shown_; }
    int targetValue() const { return target_; }
    bool rolling() const { return shown_ != target_; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    void Show(int value);

    int shown_ = 0, from_ = 0, target_ = 0;
    float elapsed_ = 0.f;
};
