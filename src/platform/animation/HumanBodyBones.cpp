/*
 * Converts between humanoid bones and their names through one table, indexed by enum value in one
 * direction and searched in order in the other.
 */
#include "platform/animation/HumanBodyBones.h"

#include <array>

namespace engine {

namespace {
// Must follow the enum's order exactly, since position is the only link between the two. A missing
// entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "Spine",         "Chest",        "UpperChest",    "Neck",         "Head",
    "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand",     "RightHand",     "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",     "RightFoot",     "LeftToes",     "RightToes",
};
}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

// The match is exact, including case.
std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

}  // namespace engine
