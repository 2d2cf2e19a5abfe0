/*
 * Solves a limb in two turns: the root joint swings the middle joint toward its computed place,
 * then the middle joint swings the end toward the target. With a joint missing or a weight of
 * zero, neither solve moves anything. A bend hint has to be set before each SetIKPosition that
 * should use it, while SetIKRotation turns the end joint alone.
 */
#include "battle/IKSolver.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/animation/TwoBoneIK.h"

using namespace engine;

namespace {

bool HasNaN(const Quaternion& q) {
    return std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z);
}
bool HasNaN(const Vector3& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

struct LimbBones {
    HumanBodyBones root, middle, end;
};

LimbBones LimbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot};
        case AvatarIKGoal::RightFoot:
            return {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot};
        case AvatarIKGoal::LeftHand:
            return {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand};
        case AvatarIKGoal::RightHand:
            break;
    }
    // Placed after the switch so that every path returns a limb, even for a value outside the
    // enumerators.
    return {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};
}

}  // namespace

IKSolver::IKSolver(Transform* root, Transform* middle, Transform* end)
    : rootBone(root), middleBone(middle), endBone(end) {}

IKSolver::IKSolver(Animator* animator, AvatarIKGoal ikGoal) {
    if (!animator || !animator->isHuman()) return;
    const LimbBones limb = LimbOf(ikGoal);
    rootBone = animator->GetBoneTransform(limb.root);
    middleBone = animator->GetBoneTransform(limb.middle);
    endBone = animator->GetBoneTransform(limb.end);
}

bool IKSolver::Ready() const {
    // Asks the virtual ikWeight, not the field, so a subclass that overrides the weight also
    // decides whether the solver runs.
    return rootBone && middleBone && endBone && ikWeight() > 0;
}

Vector3 IKSolver::GetHintPosition(const Vector3& rootPos, const Vector3& endPos, float rootBoneLength,
                                  float middleBoneLength, const Vector3& middleBoneDirection) const {
    // A goal on the root gives no direction to solve along: the NaN stops the solve.
    if (Vec3::Magnitude(endPos - rootPos) <= 1e-6f)
        return Vector3{std::nanf(""), std::nanf(""), std::nanf("")};
    // The engine's solve: never quite straight (0.999 of the reach), never quite folded (1.001).
    return TwoBoneIK::MiddlePosition(rootPos, endPos, rootBoneLength, middleBoneLength, middleBoneDirection);
}

void IKSolver::SetIKPosition(const Vector3& target) {
    if (!Ready()) return;
    Transform* root = rootBone.get();
    Transform* middle = middleBone.get();
    Transform* end = endBone.get();
    const float weight = ikWeight();
    const Vector3 rootPos = root->position();
    const Vector3 middlePos = middle->position();
    const Vector3 endPos = end->position();
    // Without a hint the limb keeps bending the way the animation bends it.
    const Vector3 bend =
        hintPosition != Vec3::zero
            ? hintPosition - rootPos
            : Vec3::Cross(endPos - rootPos, Vec3::Cross(endPos - rootPos, endPos - middlePos));
    // Segment lengths are measured from the current pose on each solve, so none have to be stored
    // or kept in step with scaling.
    const float a = Vec3::Distance(middlePos, rootPos);
    const float b = Vec3::Distance(endPos, middlePos);
    const Vector3 m = GetHintPosition(rootPos, target, a, b, bend);

    // A degenerate limb (goal on the root) has no middle position; our FromToRotation turns
    // NaN into identity, so the NaN is caught at its source.
    const Quaternion q = Quat::FromToRotation(middlePos - rootPos, m - rootPos) * root->rotation();
    if (!HasNaN(m) && !HasNaN(q)) {
        // Blends from the animated rotation: a weight of 0.5 turns the joint halfway, 1 all the
        // way.
        root->setRotation(Quat::Slerp(root->rotation(), q, weight));
        // Read again because turning the root has moved the joints below it; aiming from the
        // earlier middlePos would miss. With a partial weight the middle joint is not at m either.
        const Vector3 mid = middle->position();
        const Quaternion q2 = Quat::FromToRotation(end->position() - mid, target - mid) * middle->rotation();
        middle->setRotation(Quat::Slerp(middle->rotation(), q2, weight));
    }
    // Zero stands for no hint. It is reset even if a NaN skipped the turns, so an old hint cannot
    // bend the next solve.
    hintPosition = Vec3::zero;
}

void IKSolver::SetIKRotation(const Quaternion& rotation) {
    if (!Ready()) return;
    // Turning the upper joints carries the end joint along, so a goal rotation has to be applied
    // after SetIKPosition to hold.
    endBone->setRotation(Quat::Slerp(endBone->rotation(), rotation, ikWeight()));
}
