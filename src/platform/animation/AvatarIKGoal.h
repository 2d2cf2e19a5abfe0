#pragma once
// The limb ends the IK pass can pull towards a goal.
namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

}  // namespace engine
