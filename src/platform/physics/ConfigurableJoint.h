#pragma once
// A 6-degree-of-freedom joint between this object's Rigidbody and `connectedBody`
// (or the world when none). Each linear and angular axis of the joint frame
// (`axis` = x, `secondaryAxis` = y, their cross product = z, in this body's local
// axes) is locked, limited or free. The slerp drive turns the body toward
// `targetRotation` (in joint axes, relative to the pose at creation).
// Settings take effect at the next fixed step after a change through Apply().
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/JointTypes.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class Rigidbody;
class PhysicsWorldImpl;

class ConfigurableJoint final : public Component {
    PM_COMPONENT(ConfigurableJoint)
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};           // in this body's local space
    Vector3 connectedAnchor{0, 0, 0};  // in the connected body's local space (world when none)
    bool autoConfigureConnectedAnchor = true;
    bool configuredInWorldSpace = false;  // axes given in world space instead of local
    bool enablePreprocessing = false;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;            // metres, on every limited linear axis
    SoftJointLimit lowAngularXLimit{-45};  // degrees
    SoftJointLimit highAngularXLimit{45};
    SoftJointLimit angularYLimit{45};  // symmetric
    SoftJointLimit angularZLimit{45};
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;  // metres of anchor separation tolerated before projecting
    float projectionAngle = 180.f;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive slerpDrive;
    Quaternion targetRotation{1, 0, 0, 0};

    // Rebuilds the constraint from the fields at the next fixed step.
    void Apply();
    // Solver passes for this joint's rows (0: the world's); takes effect at once.
    int solverIterations() const { return solverIterations_; }
    void setSolverIterations(int n);
    // Separation of the two anchors in world space (0 for a perfect joint).
    float AnchorError() const;
    Vector3 worldAnchor() const;
    // inverse(connected rotation) × body rotation when the joint was made, and the
    // joint axes in the body's local axes: what targetRotation is relative to.
    const Quaternion& restRelativeRotation() const { return restRelative_; }
    const Quaternion& jointBasis() const { return jointBasis_; }
    bool built() const { return constraint_ != nullptr; }

    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorldImpl;
    btGeneric6DofSpring2Constraint* constraint_ = nullptr;
    Rigidbody* builtBody_ = nullptr;  // bodies the constraint was made for
    Rigidbody* builtConnected_ = nullptr;
    Quaternion restRelative_{1, 0, 0, 0};  // inverse(connected) × body at creation
    Quaternion jointBasis_{1, 0, 0, 0};    // joint axes in this body's local axes
    bool restCaptured_ = false;
    int handle_ = -1;
    bool dirty_ = true;
    bool inWorld_ = false;
    int solverIterations_ = 0;  // out of the Bullet world while both its bodies are kinematic
};

}  // namespace engine
