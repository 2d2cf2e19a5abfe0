/*
 * Holds the joint's settings and tells the physics world when to add, rebuild or remove its
 * constraint. The constraint itself is not created here: Apply marks the joint dirty and notifies
 * the world, and AnchorError and setSolverIterations use constraint_ when there is one. Fields are
 * public, so writing one has no effect on a built constraint until Apply is called.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void ConfigurableJoint::Apply() {
    // Set before the handle check, so a change made while unregistered is still remembered.
    dirty_ = true;
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().JointChanged(this);
}

void ConfigurableJoint::setSolverIterations(int n) {
    // Negative counts become 0. Bullet takes -1 as "no override", so 0 here hands the joint back
    // to the world's own iteration count.
    solverIterations_ = std::max(n, 0);
    if (constraint_)
        constraint_->setOverrideNumSolverIterations(solverIterations_ > 0 ? solverIterations_ : -1);
}

Vector3 ConfigurableJoint::worldAnchor() const {
    return transform()->TransformPoint(anchor);
}

// Frame A belongs to the connected body and frame B to this one. Without a connected body, frame A
// is already in world space, hence the identity transform. Anchors at (0, 1, 0) and (0, 1, 0.02)
// in the world give 0.02.
float ConfigurableJoint::AnchorError() const {
    if (!constraint_) return 0;
    const btTransform ta =
        builtConnected_ ? builtConnected_->native()->getWorldTransform() : btTransform::getIdentity();
    const btVector3 a = ta * constraint_->getFrameOffsetA().getOrigin();
    const btVector3 b =
        builtBody_->native()->getWorldTransform() * constraint_->getFrameOffsetB().getOrigin();
    return float((a - b).length());
}

void ConfigurableJoint::Reflect(Reflector& r) {
    r.Field("connectedBody", connectedBody);
    r.Field("anchor", anchor);
    r.Field("connectedAnchor", connectedAnchor);
    r.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    r.Field("configuredInWorldSpace", configuredInWorldSpace);
    r.Field("enablePreprocessing", enablePreprocessing);
    r.Field("axis", axis);
    r.Field("secondaryAxis", secondaryAxis);
    r.Field("xMotion", xMotion);
    r.Field("yMotion", yMotion);
    r.Field("zMotion", zMotion);
    r.Field("angularXMotion", angularXMotion);
    r.Field("angularYMotion", angularYMotion);
    r.Field("angularZMotion", angularZMotion);
    r.Field("linearLimit", linearLimit);
    r.Field("lowAngularXLimit", lowAngularXLimit);
    r.Field("highAngularXLimit", highAngularXLimit);
    r.Field("angularYLimit", angularYLimit);
    r.Field("angularZLimit", angularZLimit);
    r.Field("projectionMode", projectionMode);
    r.Field("projectionDistance", projectionDistance);
    r.Field("projectionAngle", projectionAngle);
    r.Field("rotationDriveMode", rotationDriveMode);
    r.Field("slerpDrive", slerpDrive);
    r.Field("targetRotation", targetRotation);
    // Reading writes the fields directly, so the rebuild has to be requested here.
    if (r.reading()) Apply();
}

void ConfigurableJoint::OnEnable() {
    // Cleared before AddJoint, so the joint does not enter the world with a rest pose marked as
    // captured from an earlier enable.
    restCaptured_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddJoint(this);
}

void ConfigurableJoint::OnDisable() {
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().RemoveJoint(this);
}

void ConfigurableJoint::OnDestroy() {
    OnDisable();
}

}  // namespace engine
