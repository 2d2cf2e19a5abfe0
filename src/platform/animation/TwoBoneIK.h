#pragma once
// Bends a three-joint limb (upper, lower, end) so that its end reaches a point,
// keeping the bone lengths. Used by the Animator's IK pass.
#include "platform/core/MathTypes.h"

namespace engine {

class Transform;

class TwoBoneIK {
public:
    // Blends from the current pose towards the solved one by `weight` (0..1).
    // The limb bends towards `hint` when given, else the way it is bent now.
    static void Solve(Transform& root, Transform& middle, Transform& end, const Vector3& target, float weight,
                      const Vector3* hint = nullptr);
    // Where the middle joint goes for a root, a target and the two lengths,
    // bending towards `bendDirection`; the limb never quite straightens or folds.
    static Vector3 MiddlePosition(const Vector3& root, const Vector3& target, float upper, float lower,
                                  const Vector3& bendDirection);
};

}  // namespace engine
