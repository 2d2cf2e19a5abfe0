#pragma once
// Bends a three-joint limb (upper arm, forearm, hand; or thigh, shin, foot) so that
// its end reaches a goal point, rotating the two upper joints analytically, and
// turns the end joint toward a goal rotation. Runs after the frame's animation and
// blends with the animated pose by a weight.
#include "platform/animation/AvatarIKGoal.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {
class Animator;
}

class IKSolver {
public:
    IKSolver(engine::Transform* rootBone, engine::Transform* middleBone, engine::Transform* endBone);
    // The limb of a humanoid through the animator's bone map; a body that is not
    // humanoid (or no animator) leaves the joints empty and the solver does nothing.
    IKSolver(engine::Animator* animator, engine::AvatarIKGoal ikGoal);
    virtual ~IKSolver() = default;

    void SetIKWeight(float weight) { _weight = weight; }
    virtual float ikWeight() const { return _weight; }

    // Solves the limb for the goal point (uses and then clears the bend hint).
    void SetIKPosition(const engine::Vector3& ikPosition);
    // Turns the end joint toward the goal rotation.
    void SetIKRotation(const engine::Quaternion& rotation);
    // Bend hint for the next SetIKPosition only.
    void SetIKHintPosition(const engine::Vector3& position) { hintPosition = position; }

    // Where the middle joint goes for a root at rootPos and an end at endPos, bending
    // toward middleBoneDirection; the limb never straightens or folds completely.
    virtual engine::Vector3 GetHintPosition(const engine::Vector3& rootPos, const engine::Vector3& endPos,
                                            float rootBoneLength, float middleBoneLength,
                                            const engine::Vector3& middleBoneDirection) const;

    engine::Ref<engine::Transform> rootBone, middleBone, endBone;
    float _weight = 1.f;
    engine::Vector3 hintPosition{0, 0, 0};

private:
    bool Ready() const;
};
