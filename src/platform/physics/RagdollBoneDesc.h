#pragma once
// One bone of a ragdoll built from a list: which animated bone it follows, its
// parent in the ragdoll, its collider and mass, and its joint's limits (degrees).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/JsonTypes.h"
#include "platform/core/MathTypes.h"

namespace engine {

struct RagdollBoneDesc {
    std::string bone;                // name of the animated bone (searched under the animated root)
    std::string parent;              // `bone` of the parent entry; empty for the root
    std::string shape = "capsule";   // "capsule", "box" or "sphere"
    Vector3 center{0, 0, 0};         // collider centre in the bone's local axes
    Vector3 size{0.2f, 0.2f, 0.2f};  // box
    float radius = 0.08f;            // capsule, sphere
    float height = 0.4f;             // capsule
    int direction = 1;               // capsule axis
    float mass = 1.f;
    float swing = 45.f;  // limit about the joint's y and z axes
    float twistLow = -30.f;
    float twistHigh = 30.f;  // about the joint's x axis
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RagdollBoneDesc, bone, parent, shape, center, size, radius,
                                                height, direction, mass, swing, twistLow, twistHigh)

}  // namespace engine
