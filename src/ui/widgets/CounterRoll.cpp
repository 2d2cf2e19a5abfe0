/*
 * Turns a count into a timed roll of the number on the object's Text. Snap and RollTo set the
 * endpoints, Update works each value out afresh from the elapsed time, and Show both stores and
 * writes it, so the stored number is where the next roll starts.
 */
#include "ui/widgets/CounterRoll.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void CounterRoll::Snap(int value) {
    from_ = target_ = value;
    elapsed_ = 0.f;
    Show(value);
}

void CounterRoll::RollTo(int value) {
    if (duration <= 0.f) return Snap(value);
    // A second call in mid-roll carries on from the number on screen, without a jump.
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.f;
}

void CounterRoll::Update() {
    // Rounding can end a roll early: from 0 to 100, t = 0.9 gives 99.9, shown as 100.
    if (shown_ == target_) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = std::clamp(elapsed_ / duration, 0.f, 1.f);
    // Ease out (cubic): most of the count goes by at once, the last digits tick in.
    const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    const double value = from_ + (static_cast<double>(target_) - from_) * eased;
    Show(t >= 1.f ? target_ : static_cast<int>(std::lround(value)));
}

void CounterRoll::Show(int value) {
    shown_ = value;
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text->text.assign(digits, end);
}

void CounterRoll::Reflect(engine::Reflector& r) {
    r.Field("duration", duration);
    if (!r.writing()) return;
    int shown = shown_, target = target_;
    r.Field("shownValue", shown);
    r.Field("targetValue", target);
}
