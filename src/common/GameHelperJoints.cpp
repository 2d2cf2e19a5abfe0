// The joint set-up operations of GameHelper for preparing a ragdoll rig: default
// and dynamic joint configurations and the anchor placement between bone boxes.
#include <spdlog/spdlog.h>

#include <cstdio>

#include "common/GameHelper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

std::string Text(const Vector3& v) {
    // One decimal per component is enough for the log lines this feeds; snprintf cuts off text
    // that would not fit the buffer.
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", double(v.x), double(v.y), double(v.z));
    return buf;
}

// A ray against one collider; the hit point when it hits within `distance`.
std::optional<Vector3> Cast(const Collider* target, const Vector3& origin, const Vector3& direction,
                            float distance) {
    RaycastHit hit;
    // A missing collider counts as a miss, so callers need no null check of their own before
    // casting.
    if (!target || !target->Raycast(origin, direction, hit, distance)) return std::nullopt;
    return hit.point;
}

// The shared order of both anchor searches. `childOrigin`/`parentOrigin` start the
// casts against `parent`/`child`; the first keyed cast reaches 100, the second
// `key2Distance`, the unkeyed ones 10.
Vector3 FindAnchor(const ConfigurableJoint* joint, const Collider* parent, const Collider* child,
                   const Vector3& childOrigin, const Vector3& parentOrigin, const Vector3& fallback,
                   float key2Distance, bool logMissingKeys) {
    // Tries the pair's name in both orders to choose a ray, and falls back to the given point if
    // nothing is hit. For a joint on "Head" connected to "Chest", key1 "Head_Chest" is not in the
    // table but key2 "Chest_Head" is, so the ray goes up from parentOrigin against the child. For
    // a joint on "Chest" connected to "Head", key1 matches and the ray goes up from childOrigin
    // against the parent.
    const auto& table = GameHelper::nodeRayNormals();
    const std::string jointName = joint->gameObject()->name();
    // With no connected body the name is empty, so the keys become "Chest_" and "_Chest", which
    // match nothing, and the unkeyed casts decide.
    const std::string connectedName = joint->connectedBody ? joint->connectedBody->gameObject()->name() : "";
    const std::string key1 = jointName + "_" + connectedName;
    const std::string key2 = connectedName + "_" + jointName;
    std::optional<Vector3> point;
    if (auto it = table.find(key1); it != table.end()) {
        // Once a key is found its cast is final: a miss goes straight to the fallback and neither
        // the other key nor the unkeyed rays are tried.
        point = Cast(parent, childOrigin, it->second, 100);
    } else {
        if (logMissingKeys) spdlog::debug(key1 + " not exists");
        if (auto it2 = table.find(key2); it2 != table.end()) {
            point = Cast(child, parentOrigin, it2->second, key2Distance);
        } else {
            if (logMissingKeys) spdlog::debug(key2 + " not exists");
            // For a pair not in the table, assume the parent is above the child: look up for the
            // parent first, then down from the parent for the child.
            point = Cast(parent, childOrigin, Vec3::up, 10);
            if (!point) point = Cast(child, parentOrigin, Vec3::down, 10);
            if (!point) return fallback;
            spdlog::debug(Text(*point));
            return *point;
        }
    }
    if (!point) {
        spdlog::debug("failed: " + Text(fallback));
        return fallback;
    }
    spdlog::debug(Text(*point));
    return *point;
}

// Shared part of both joint set-ups. It leaves the angular motions to the caller, who must call
// Apply after setting them.
void Configure(ConfigurableJoint* joint) {
    // Switched off before UpdateAnchor runs, so the connected anchor written there is not replaced
    // by an automatically computed one.
    joint->autoConfigureConnectedAnchor = false;
    joint->configuredInWorldSpace = false;
    joint->enablePreprocessing = false;
    joint->rotationDriveMode = RotationDriveMode::Slerp;
    Transform* t = joint->transform();
    // The object's own right and up directions are turned back into its local space, because the
    // joint's axes are local; without the conversion they would change with the object's pose.
    joint->axis = t->InverseTransformDirection(t->right());
    joint->secondaryAxis = t->InverseTransformDirection(t->up());
    GameHelper::UpdateAnchor(joint);
    joint->projectionMode = JointProjectionMode::PositionAndRotation;
}

}  // namespace

const std::map<std::string, Vector3>& GameHelper::nodeRayNormals() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Keys are two object names joined by "_", and must match the rig's names exactly.
    static const std::map<std::string, Vector3> table = {
        {"Chest_Head", Vec3::up},
        {"Chest_Left_Upper_Arm", Vec3::left},
        {"Chest_Right_Upper_Arm", Vec3::right},
        {"Right_Upper_Leg_Hips", Vec3::up},
        {"Left_Upper_Leg_Hips", Vec3::up},
        {"Hips_Chest", Vec3::down},
        {"Right_Lower_Leg_Right_Foot", Vec3::down},
        {"Left_Lower_Leg_Left_Foot", Vec3::down},
    };
    return table;
}

void GameHelper::ToDefault(ConfigurableJoint* joint) {
    if (!joint) return;
    Configure(joint);
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    // UpdateAnchor has already called Apply, but before the projection and angular settings were
    // written, so it is needed again here.
    joint->Apply();
}

void GameHelper::ToDynamic(ConfigurableJoint* joint) {
    if (!joint) return;
    Configure(joint);
    joint->angularXMotion = ConfigurableJointMotion::Limited;
    // These limits count only because x is set to Limited; y and z stay locked, leaving a hinge
    // that swings 90 degrees in total.
    joint->lowAngularXLimit = {-45, 0};
    joint->highAngularXLimit = {45, 0};
    joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    joint->Apply();
}

void GameHelper::UpdateAnchor(ConfigurableJoint* joint) {
    if (!joint) return;
    spdlog::debug(joint->gameObject()->name());
    Transform* t = joint->transform();
    Rigidbody* connected = joint->connectedBody.get();
    if (connected) {
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
        // The connected body's position serves as the anchor unless both objects have a box to
        // probe between.
        Vector3 point = connected->transform()->position();
        auto* parentBox = connected->GetComponent<BoxCollider>();
        auto* childBox = joint->GetComponent<BoxCollider>();
        if (parentBox && childBox) point = GenerateJointParentAnchor(joint, parentBox, childBox);
        // One world point is expressed in each body's local space, so the two anchors coincide in
        // the current pose and the locked joint starts without a pull.
        joint->connectedAnchor = connected->transform()->InverseTransformPoint(point);
        joint->anchor = t->InverseTransformPoint(point);
    } else {
        // Linear motion is left free here, as there is no body to hold on to.
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Free;
        const Collider* own = joint->GetComponent<Collider>();
        // Without a collider the anchor sits at the object's position. With a height of 2 and a
        // position at y = 3, it lies at y = 4.
        const float halfHeight = own ? own->BoundsSize().y * 0.5f : 0.f;
        const Vector3 point = t->position() + Vec3::up * halfHeight;
        joint->anchor = t->InverseTransformPoint(point);
        joint->connectedAnchor = point;  // no connected body: world space
    }
    joint->Apply();
}

Vector3 GameHelper::GenerateJointParentAnchor(ConfigurableJoint* joint, BoxCollider* parentBox,
                                              BoxCollider* childBox) {
    const Vector3 childCentre = childBox->worldCenter();
    const Vector3 parentCentre = parentBox->worldCenter();
    // The point of the parent box nearest to the child's centre, used when no ray hits. Both boxes
    // must be non-null, which UpdateAnchor checks before calling.
    const Vector3 fallback = parentBox->ClosestPoint(childCentre);
    return FindAnchor(joint, parentBox, childBox, childCentre, parentCentre, fallback, 10, false);
}

// Differs from GenerateJointParentAnchor in casting from object positions instead of box centres,
// falling back to a point on the child, letting the key2 ray reach 100 instead of 10 and logging
// missing keys.
Vector3 GameHelper::GenerateJointAnchor(ConfigurableJoint* joint, Collider* parentCollider,
                                        Collider* childCollider) {
    const Vector3 jointPos = joint->transform()->position();
    const Vector3 connectedPos =
        joint->connectedBody ? joint->connectedBody->transform()->position() : parentCollider->worldCenter();
    const Vector3 fallback = childCollider->ClosestPoint(connectedPos);
    return FindAnchor(joint, parentCollider, childCollider, jointPos, connectedPos, fallback, 100, true);
}
