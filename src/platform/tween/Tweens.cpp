/*
 * Creates tweens by taking a slot from the current TweenSystem and filling in its end value,
 * duration and target. The transform variants differ only in the property, the end vector and the
 * axis they pass to Make, while Float stores a getter and setter instead. The start value is not
 * read here; the system takes it when the tween starts.
 */
#include "platform/tween/Tweens.h"

#include <spdlog/spdlog.h>

#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

Tween Tweens::Make(TweenProperty property, Transform* target, const Vector3& to, int axis, float duration) {
    auto* sys = TweenSystem::Current();
    // A null target gives an inactive handle silently; only a missing system is logged.
    if (!sys || !target) {
        if (!sys) spdlog::warn("tween: no TweenSystem is installed; the tween does nothing");
        return Tween();
    }
    const TweenId id = sys->Create(property);
    // Not null right after Create; fill it in before another Create can move the pool.
    TweenData* d = sys->Get(id);
    // Holds the object's shared slot rather than the object, so the system can tell when the
    // target is destroyed.
    d->target = target->slot();
    d->to = to;
    d->axis = axis;
    // A negative duration becomes zero, which puts the tween at its end value on its first
    // evaluation past the delay.
    d->duration = std::max(0.f, duration);
    return Tween(id);
}

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return Make(TweenProperty::Position, t, to, -1, duration);
}
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    // The value must sit in the component that the axis names: MoveY to 5 passes {0, 5, 0} with
    // axis 1, and the zeros are never written.
    return Make(TweenProperty::Position, t, {to, 0, 0}, 0, duration);
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return Make(TweenProperty::Position, t, {0, to, 0}, 1, duration);
}
Tween Tweens::MoveZ(Transform* t, float to, float duration) {
    return Make(TweenProperty::Position, t, {0, 0, to}, 2, duration);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return Make(TweenProperty::LocalPosition, t, to, -1, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return Make(TweenProperty::LocalPosition, t, {to, 0, 0}, 0, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return Make(TweenProperty::LocalPosition, t, {0, to, 0}, 1, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return Make(TweenProperty::LocalPosition, t, {0, 0, to}, 2, duration);
}
Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return Make(TweenProperty::LocalScale, t, to, -1, duration);
}
Tween Tweens::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to}, duration);
}

// Has no target, so it runs until it ends or is killed unless SetTarget ties it to an object. An
// empty getter reads as 0, and an empty setter writes nothing.
Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    auto* sys = TweenSystem::Current();
    if (!sys) {
        spdlog::warn("tween: no TweenSystem is installed; the tween does nothing");
        return Tween();
    }
    const TweenId id = sys->Create(TweenProperty::Float);
    TweenData* d = sys->Get(id);
    d->getter = std::move(getter);
    d->setter = std::move(setter);
    d->to = {to, 0, 0};
    d->duration = std::max(0.f, duration);
    return Tween(id);
}

int Tweens::Kill(const Object* target) {
    auto* sys = TweenSystem::Current();
    return sys ? sys->KillAll(target) : 0;
}

}  // namespace engine
