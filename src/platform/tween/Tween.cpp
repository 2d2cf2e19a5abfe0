/*
 * Forwards calls on a handle to the pool slot it names. Apart from Kill, which passes the id to
 * the current TweenSystem, the methods look the slot up afresh through Data(), so they share no
 * state beyond that slot. A setter changes plain fields that the system reads the next time it
 * evaluates the tween.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Object.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

// The pointer goes into the system's vector, so don't keep it across a Create, which may move the
// slots.
TweenData* Tween::Data() const {
    auto* sys = TweenSystem::Current();
    return sys ? sys->Get(id_) : nullptr;
}

bool Tween::IsActive() const {
    return Data() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenData* d = Data();
    return d && d->playing;
}

void Tween::Kill(bool complete) {
    auto* sys = TweenSystem::Current();
    if (!sys) return;
    if (complete)
        sys->Complete(id_);
    else
        sys->Kill(id_);
}

void Tween::Complete() {
    Kill(true);
}

Tween& Tween::Pause() {
    if (TweenData* d = Data()) d->playing = false;
    return *this;
}

Tween& Tween::Play() {
    if (TweenData* d = Data()) d->playing = true;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Data()) d->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Data()) {
        // Zero loops would end the tween at once, so it counts as one.
        d->loops = loops == 0 ? 1 : loops;
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data()) d->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenData* d = Data()) d->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // StartTween uses the flag once to shift the end value; after that a change would have no
    // meaning.
    if (TweenData* d = Data(); d && !d->started) d->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // Transform tweens already have their Transform as target.
    TweenData* d = Data();
    if (d && (d->property == TweenProperty::Float || d->property == TweenProperty::Sequence))
        d->target = target ? target->slot() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenData* d = Data()) d->onComplete = std::move(callback);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    const TweenData* d = Data();
    if (!d) return 0;
    // With a delay of 1, a duration of 0.5 and 4 loops this gives 3 - 1 = 2; endless loops give
    // infinity.
    return includeLoops ? d->totalLength() - d->delay : d->loopLength();
}

float Tween::Elapsed() const {
    const TweenData* d = Data();
    // Counts from the first update, so it includes the delay.
    return d ? d->elapsed : 0;
}

}  // namespace engine
