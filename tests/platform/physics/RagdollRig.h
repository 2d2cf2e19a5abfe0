/*
 * Builds the test humanoid from two tables, joint offsets and rigid body descriptions, which use
 * the same twelve bone names and the same parents. MakeActor turns the joint table into a
 * GameObject hierarchy under a "Model" child and gives the body table to the ActiveRagdoll. No
 * body exists when it returns, so callers step the physics or call Build() before asking for one.
 * A bone added to one table belongs in the other as well.
 */
#pragma once
// A humanoid for ragdoll tests and benchmarks: an animated skeleton of empty
// bones (hips 1 m above the feet) and the bone list an ActiveRagdoll builds from.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"

namespace ragdoll_rig {

// The parent is found by name; an empty one marks the root bone, which hangs from the model
// itself.
struct Bone {
    const char* name;
    const char* parent;
    engine::Vector3 local;  // position in the parent's axes
};

// A parent must come before its children, since MakeActor looks it up among the bones made so far.
// Offsets add up along the chain: the head is at 1 + 0.2 + 0.25 + 0.3 = 1.75 m, the knees at 1 -
// 0.05 - 0.45 = 0.5 m.
inline const std::vector<Bone>& Skeleton() {
    static const std::vector<Bone> bones = {
        {"Hips", "", {0, 1.0f, 0}},
        {"Spine", "Hips", {0, 0.2f, 0}},
        {"Chest", "Spine", {0, 0.25f, 0}},
        {"Head", "Chest", {0, 0.3f, 0}},
        {"LeftUpperArm", "Chest", {-0.2f, 0.2f, 0}},
        {"LeftLowerArm", "LeftUpperArm", {-0.3f, 0, 0}},
        {"RightUpperArm", "Chest", {0.2f, 0.2f, 0}},
        {"RightLowerArm", "RightUpperArm", {0.3f, 0, 0}},
        {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},
        {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
        {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
        {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}},
    };
    return bones;
}

inline std::vector<engine::RagdollBoneDesc> Descs() {
    using engine::RagdollBoneDesc;
    // The direction is 0 for the arms, whose centres are offset along X, and 1 for the trunk, head
    // and legs, offset along Y.
    auto capsule = [](const char* bone, const char* parent, engine::Vector3 center, float r, float h, int dir,
                      float mass) {
        RagdollBoneDesc s;
        s.bone = bone;
        s.parent = parent;
        s.center = center;
        s.radius = r;
        s.height = h;
        s.direction = dir;
        s.mass = mass;
        return s;
    };
    // The root is the one box and gets no parent. With its 10 the masses total 59.
    RagdollBoneDesc hips;
    hips.bone = "Hips";
    hips.shape = "box";
    hips.size = {0.3f, 0.2f, 0.2f};
    hips.mass = 10;
    return {hips,
            capsule("Spine", "Hips", {0, 0.12f, 0}, 0.12f, 0.3f, 1, 8),
            capsule("Chest", "Spine", {0, 0.15f, 0}, 0.14f, 0.35f, 1, 10),
            capsule("Head", "Chest", {0, 0.12f, 0}, 0.11f, 0.25f, 1, 4),
            capsule("LeftUpperArm", "Chest", {-0.14f, 0, 0}, 0.05f, 0.28f, 0, 2),
            capsule("LeftLowerArm", "LeftUpperArm", {-0.14f, 0, 0}, 0.045f, 0.28f, 0, 1.5f),
            capsule("RightUpperArm", "Chest", {0.14f, 0, 0}, 0.05f, 0.28f, 0, 2),
            capsule("RightLowerArm", "RightUpperArm", {0.14f, 0, 0}, 0.045f, 0.28f, 0, 1.5f),
            capsule("LeftUpperLeg", "Hips", {0, -0.22f, 0}, 0.07f, 0.42f, 1, 6),
            capsule("LeftLowerLeg", "LeftUpperLeg", {0, -0.22f, 0}, 0.06f, 0.44f, 1, 4),
            capsule("RightUpperLeg", "Hips", {0, -0.22f, 0}, 0.07f, 0.42f, 1, 6),
            capsule("RightLowerLeg", "RightUpperLeg", {0, -0.22f, 0}, 0.06f, 0.44f, 1, 4)};
}

// An actor at `position` with its animated skeleton, a Balancer and an
// ActiveRagdoll built from Descs() (built on its first fixed step, or by Build()).
inline engine::GameObject* MakeActor(const std::string& name, const engine::Vector3& position,
                                     int layer = 11) {
    using namespace engine;
    GameObject* actor = GameObject::Create(name);
    actor->setLayer(layer);
    actor->transform()->setPosition(position);
    GameObject* model = GameObject::Create("Model", actor->transform());
    std::vector<std::pair<std::string, GameObject*>> made;
    for (const Bone& b : Skeleton()) {
        // Stays the model when no name matches, as for "Hips" with its empty parent.
        Transform* parent = model->transform();
        for (auto& [n, go] : made)
            if (n == b.parent) parent = go->transform();
        GameObject* go = GameObject::Create(b.name, parent);
        go->setLayer(layer);
        go->transform()->setLocalPosition(b.local);
        made.emplace_back(b.name, go);
    }
    actor->AddComponent<Balancer>();
    auto* ragdoll = actor->AddComponent<ActiveRagdoll>();
    // Both fields must be set before the first fixed step, which builds from them.
    ragdoll->animatedRoot = model;
    ragdoll->boneDescs = Descs();
    return actor;
}

}  // namespace ragdoll_rig
