#pragma once
// Starting points for tweens. Each returns a handle that is already playing (from
// this frame's tween phase); chain its setters to shape it. Without an installed
// TweenSystem the handle is inactive and nothing moves.
#include <functional>

#include "platform/core/MathTypes.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;
class Object;

class Tweens {
public:
    static Tween Move(Transform* target, const Vector3& to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);
    static Tween Scale(Transform* target, const Vector3& to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    // Any float: read once at the start, then written every frame.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static class Sequence Sequence() { return Sequence::Create(); }

    // Kills every tween of `target`; returns how many.
    static int Kill(const Object* target);

private:
    static Tween Make(TweenProperty property, Transform* target, const Vector3& to, int axis, float duration);
};

}  // namespace engine
