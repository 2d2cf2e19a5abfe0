// The joint half of PhysicsWorldImpl: building 6-DoF constraints, the slerp
// drive and projection.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Builds the rotation from joint axes to body B's local axes: x is the joint axis, y the secondary
// axis with its x part removed, z their cross product. An axis of (1,0,0) with a secondary of
// (1,1,0) leaves y = (0,1,0) and z = (0,0,1), the identity.
Quaternion JointBasis(const ConfigurableJoint& j, const Quaternion& bodyRot) {
    Vector3 x = Vec3::Normalized(j.axis);
    if (Vec3::SqrMagnitude(x) < 1e-8f) x = Vec3::right;
    Vector3 y = j.secondaryAxis - x * Vec3::Dot(j.secondaryAxis, x);
    // A secondary axis parallel to x leaves nothing after the projection. Up replaces it unless x
    // is itself within about 26 degrees of vertical (|x.y| of 0.9 or more), then forward; the next
    // line makes the substitute perpendicular too.
    if (Vec3::SqrMagnitude(y) < 1e-8f) y = std::abs(x.y) < 0.9f ? Vec3::up : Vec3::forward;
    y = Vec3::Normalized(y - x * Vec3::Dot(y, x));
    const Vector3 z = glm::cross(x, y);
    Quaternion basis = glm::quat_cast(glm::mat3(x, y, z));
    // World axes are brought into the body's frame, so that rotB * jointBasis_ in BuildJoint gives
    // the same world axes back.
    if (j.configuredInWorldSpace) basis = glm::inverse(bodyRot) * basis;
    return glm::normalize(basis);
}

void SetLinear(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    btVector3 lo, hi;
    const ConfigurableJointMotion m[3] = {j.xMotion, j.yMotion, j.zMotion};
    for (int i = 0; i < 3; ++i) {
        switch (m[i]) {
            case ConfigurableJointMotion::Locked:
                lo[i] = hi[i] = 0;
                break;
            case ConfigurableJointMotion::Limited:
                lo[i] = -j.linearLimit.limit;
                hi[i] = j.linearLimit.limit;
                break;
            case ConfigurableJointMotion::Free:
                // Bullet reads a lower limit above the upper one as a free axis, and equal limits
                // as a locked one.
                lo[i] = 1, hi[i] = -1;
                break;
        }
        c.setBounce(i, j.linearLimit.bounciness);
    }
    c.setLinearLowerLimit(lo);
    c.setLinearUpperLimit(hi);
}

void SetAngular(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    const float d2r = Mathf::Deg2Rad;
    const ConfigurableJointMotion m[3] = {j.angularXMotion, j.angularYMotion, j.angularZMotion};
    const float lows[3] = {j.lowAngularXLimit.limit, -j.angularYLimit.limit, -j.angularZLimit.limit};
    const float highs[3] = {j.highAngularXLimit.limit, j.angularYLimit.limit, j.angularZLimit.limit};
    // Bullet takes one bounce value per axis, so for x the high limit's is used and the low
    // limit's is not read.
    const float bounce[3] = {j.highAngularXLimit.bounciness, j.angularYLimit.bounciness,
                             j.angularZLimit.bounciness};
    btVector3 lo, hi;
    for (int i = 0; i < 3; ++i) {
        switch (m[i]) {
            case ConfigurableJointMotion::Locked:
                lo[i] = hi[i] = 0;
                break;
            case ConfigurableJointMotion::Limited:
                // Sorting matters: limits entered in reverse would give lo > hi, which Bullet
                // takes for a free axis. Lows of 30 and highs of -30 still become -0.52 to 0.52
                // radians.
                lo[i] = std::min(lows[i], highs[i]) * d2r;
                hi[i] = std::max(lows[i], highs[i]) * d2r;
                break;
            case ConfigurableJointMotion::Free:
                lo[i] = 1, hi[i] = -1;
                break;
        }
        // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5.
        c.setBounce(3 + i, bounce[i]);
    }
    c.setAngularLowerLimit(lo);
    c.setAngularUpperLimit(hi);
}

}  // namespace

void PhysicsWorldImpl::DestroyJoint(ConfigurableJoint* j) {
    if (!j->constraint_) return;
    // The world holds a raw pointer, so the constraint must leave it before the delete.
    // UpdateJointPresence may have taken it out already, hence the inWorld_ check.
    if (j->inWorld_) world_->removeConstraint(j->constraint_);
    j->inWorld_ = false;
    delete j->constraint_;
    j->constraint_ = nullptr;
    j->builtBody_ = j->builtConnected_ = nullptr;
}

// The joint's body is body B of the constraint; the connected body (or the world) is A.
void PhysicsWorldImpl::BuildJoint(ConfigurableJoint* j) {
    // Every build starts from nothing, so a disabled joint also ends here without a constraint.
    DestroyJoint(j);
    if (!j->isActiveAndEnabled()) {
        j->dirty_ = false;
        return;
    }
    Rigidbody* rb = j->GetComponent<Rigidbody>();
    Rigidbody* cb = j->connectedBody.get();
    if (!rb || !rb->native() || (cb && !cb->native()) || cb == rb) return;  // stays dirty until both exist
    j->dirty_ = false;
    btRigidBody* B = rb->native();
    const Quaternion rotB = rb->transform()->rotation();
    const Quaternion rotA = cb ? cb->transform()->rotation() : Quat::identity;
    // Kept because ApplyJointDrives needs the same basis to turn targetRotation into body axes.
    j->jointBasis_ = JointBasis(*j, rotB);
    const Vector3 anchorWorld = rb->transform()->TransformPoint(j->anchor);
    // Puts the connected anchor where the body's anchor is now, so the joint starts with no linear
    // error. Without a connected body the anchor is a world position.
    if (j->autoConfigureConnectedAnchor)
        j->connectedAnchor = cb ? cb->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    const Vector3 connectedWorld =
        cb ? cb->transform()->TransformPoint(j->connectedAnchor) : j->connectedAnchor;
    // Both frames share this world rotation, so the pose at build time is the zero from which the
    // angular limits are measured.
    const Quaternion frameWorld = rotB * j->jointBasis_;
    const btTransform frameInB = B->getWorldTransform().inverse() * ToBt(anchorWorld, frameWorld);
    btGeneric6DofSpring2Constraint* c = nullptr;
    if (cb) {
        btRigidBody* A = cb->native();
        const btTransform frameInA = A->getWorldTransform().inverse() * ToBt(connectedWorld, frameWorld);
        c = new btGeneric6DofSpring2Constraint(*A, *B, frameInA, frameInB, RO_XYZ);
    } else {
        c = new btGeneric6DofSpring2Constraint(*B, frameInB, RO_XYZ);
        // The one-body constructor places frame A at B's current anchor. Setting the frames again
        // moves it to connectedAnchor, which may lie elsewhere when it is not configured
        // automatically.
        c->setFrames(ToBt(connectedWorld, frameWorld), frameInB);
    }
    SetLinear(*c, *j);
    SetAngular(*c, *j);
    // Bullet's default error correction lets locked axes drift by centimetres under load.
    for (int axis = 0; axis < 6; ++axis) {
        // An ERP of 0.8 asks the solver to correct 80% of the error in a step, so a 10 cm gap aims
        // to shrink to 2 cm; a CFM of 0 adds no softness.
        c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, 0.f, axis);
    }
    if (j->solverIterations_ > 0) c->setOverrideNumSolverIterations(j->solverIterations_);
    // True turns off collisions between the two linked bodies.
    world_->addConstraint(c, true);
    j->inWorld_ = true;
    jointsDirty_ = true;
    j->constraint_ = c;
    j->builtBody_ = rb;
    j->builtConnected_ = cb;
    // The rest pose is captured by the first build only. Later rebuilds keep it, so the slerp
    // drive does not take whatever pose the body has at that moment as its new target.
    if (!j->restCaptured_) {
        j->restRelative_ = glm::normalize(glm::inverse(rotA) * rotB);
        j->restCaptured_ = true;
    }
}

namespace {
bool Fixed(const btRigidBody* b) {
    return !b || b->isStaticOrKinematicObject();
}
// Kinematic bodies count as resting even while they move; a null body stands for the world.
bool Resting(const btRigidBody* b) {
    return !b || !b->isActive() || b->isStaticOrKinematicObject();
}
}  // namespace

// A joint between two kinematic bodies (a ragdoll that follows its animation or lies frozen) does
// nothing, yet Bullet would sort it and give it rows every step: it leaves the world until one of
// its bodies is dynamic again.
void PhysicsWorldImpl::UpdateJointPresence() {
    jointsDirty_ = false;
    for (ConfigurableJoint* j : joints_) {
        btGeneric6DofSpring2Constraint* c = j->constraint_;
        if (!c) continue;
        // For a joint to the world, body A is Bullet's static fixed body, so B alone decides.
        const bool wanted = !Fixed(&c->getRigidBodyA()) || !Fixed(&c->getRigidBodyB());
        // Acts only on a change, so a constraint is not added to the world twice.
        if (wanted == j->inWorld_) continue;
        if (wanted)
            world_->addConstraint(c, true);
        else
            world_->removeConstraint(c);
        j->inWorld_ = wanted;
    }
}

// An implicit spring-damper about the rotation error, so that stiff drives stay stable
// at the fixed step.
void PhysicsWorldImpl::ApplyJointDrives(float dt) {
    for (ConfigurableJoint* j : joints_) {
        if (!j->inWorld_ || j->rotationDriveMode != RotationDriveMode::Slerp) continue;
        const JointDrive& d = j->slerpDrive;
        if (d.positionSpring <= 0 && d.positionDamper <= 0) continue;
        btRigidBody* B = j->builtBody_->native();
        btRigidBody* A = j->builtConnected_ ? j->builtConnected_->native() : nullptr;
        // Only a dynamic B is driven; a dynamic A below a kinematic B gets no torque from the
        // drive.
        if (B->isStaticOrKinematicObject()) continue;
        // A damper alone never wakes a sleeping limb: limp bodies may come to rest.
        const bool springs = d.positionSpring > 0;
        if (!springs && Resting(A) && Resting(B)) continue;
        const Quaternion qB = FromBt(B->getWorldTransform().getRotation());
        const Quaternion qA = A ? FromBt(A->getWorldTransform().getRotation()) : Quat::identity;
        // Conjugating by the basis re-expresses the target in body axes: if the basis maps x to y,
        // a target turn about joint x becomes a turn about body y.
        const Quaternion localTarget = j->jointBasis_ * j->targetRotation * glm::inverse(j->jointBasis_);
        // The first three factors give B's wanted world rotation; multiplying by the inverse of
        // the current one leaves the world-space turn still to make.
        Quaternion err = glm::normalize(qA * j->restRelative_ * localTarget * glm::inverse(qB));
        // A quaternion and its negative are the same rotation. A non-negative w picks the short
        // way round, so an error of 350 degrees becomes 10 the other way.
        if (err.w < 0) err = -err;
        const float s = std::sqrt(std::max(0.f, 1 - err.w * err.w));
        const float angle = 2 * std::atan2(s, err.w);
        // Rotation vector: axis times angle in radians. For a 90 degree error s and w are both
        // 0.707, so the angle is 1.571. Near zero the division by s is skipped.
        const btVector3 theta = s > 1e-6f ? btVector3(err.x, err.y, err.z) * (angle / s) : btVector3(0, 0, 0);
        const btVector3 wRel = B->getAngularVelocity() - (A ? A->getAngularVelocity() : btVector3(0, 0, 0));
        // At the target there is no error axis, so the relative spin supplies the direction and
        // the damper keeps working.
        btVector3 dir = theta.length2() > 1e-12f
                            ? theta.normalized()
                            : (wRel.length2() > 1e-12f ? wRel.normalized() : btVector3(0, 0, 0));
        if (dir.isZero()) continue;
        // Inverse inertia of the pair about this axis; A contributes only if it can turn.
        btScalar invI = dir.dot(B->getInvInertiaTensorWorld() * dir);
        if (A && !A->isStaticOrKinematicObject()) invI += dir.dot(A->getInvInertiaTensorWorld() * dir);
        if (invI <= 0) continue;
        const btScalar k = d.positionSpring * invI, c = d.positionDamper * invI;
        // Implicit Euler: spring and damper are evaluated at the end of the step. With dt 0.02, k
        // 2500, c 100, no spin and an error of 0.5 rad, the new speed is 25 / (1 + 2 + 1) = 6.25
        // rad/s, which covers 0.125 rad instead of overshooting.
        const btVector3 wNew = (wRel + theta * (dt * k)) / (1 + dt * c + dt * dt * k);
        btVector3 impulse = (wNew - wRel) / invI;
        // The drive's maximum is a torque, so it is multiplied by dt to bound an impulse: 100 at
        // 0.02 s allows 2.
        const btScalar cap = btScalar(d.maximumForce) * dt;
        if (impulse.length() > cap) impulse *= cap / impulse.length();
        B->applyTorqueImpulse(impulse);
        if (springs) B->activate();
        if (A && !A->isStaticOrKinematicObject()) {
            A->applyTorqueImpulse(-impulse);
            if (springs) A->activate();
        }
    }
}

// Bullet's 6-DoF joint solves two rows for every limited axis on every step, even far
// inside the limits, where they do nothing. An axis is therefore left free while it is
// more than one step of its motion (and 10 degrees) away from both limits.
void PhysicsWorldImpl::ArmAngularLimits(float dt) {
    const float d2r = Mathf::Deg2Rad;
    for (ConfigurableJoint* j : joints_) {
        btGeneric6DofSpring2Constraint* c = j->constraint_;
        if (!c || !j->inWorld_) continue;
        if (Resting(&c->getRigidBodyA()) && Resting(&c->getRigidBodyB())) continue;
        const ConfigurableJointMotion m[3] = {j->angularXMotion, j->angularYMotion, j->angularZMotion};
        if (m[0] != ConfigurableJointMotion::Limited && m[1] != ConfigurableJointMotion::Limited &&
            m[2] != ConfigurableJointMotion::Limited)
            continue;
        btRigidBody* B = j->builtBody_->native();
        btRigidBody* A = j->builtConnected_ ? j->builtConnected_->native() : nullptr;
        // Refreshes the angles from the current body poses; getAngle below would otherwise return
        // those of the last calculation.
        c->calculateTransforms();
        const btVector3 wRel = B->getAngularVelocity() - (A ? A->getAngularVelocity() : btVector3(0, 0, 0));
        // Twice the angle the relative spin covers in a step, but at least 10 degrees: 5 rad/s at
        // 0.02 s gives 0.2 rad, above the 0.175 minimum.
        const btScalar margin = std::max(10 * d2r, float(wRel.length()) * dt * 2);
        const float lows[3] = {j->lowAngularXLimit.limit, -j->angularYLimit.limit, -j->angularZLimit.limit};
        const float highs[3] = {j->highAngularXLimit.limit, j->angularYLimit.limit, j->angularZLimit.limit};
        btVector3 lo, hi;
        // Start from the limits in force, so that locked and free axes are written back unchanged.
        c->getAngularLowerLimit(lo);
        c->getAngularUpperLimit(hi);
        for (int i = 0; i < 3; ++i) {
            if (m[i] != ConfigurableJointMotion::Limited) continue;
            const btScalar low = std::min(lows[i], highs[i]) * d2r, high = std::max(lows[i], highs[i]) * d2r;
            const btScalar angle = c->getAngle(i);
            // With limits of -45 and 45 degrees and a margin of 10, an angle of 20 leaves the axis
            // free, while 40 is past 35 and restores the real limits.
            const bool near = angle < low + margin || angle > high - margin;
            lo[i] = near ? low : 1;
            hi[i] = near ? high : -1;
        }
        c->setAngularLowerLimit(lo);
        c->setAngularUpperLimit(hi);
    }
}

// Bullet has no projection; a joint pulled apart further than projectionDistance gets its
// body moved back to that distance (position only).
void PhysicsWorldImpl::ProjectJoints() {
    for (ConfigurableJoint* j : joints_) {
        if (!j->inWorld_ || j->projectionMode == JointProjectionMode::None) continue;
        btRigidBody* B = j->builtBody_->native();
        if (B->isStaticOrKinematicObject() || !B->isActive()) continue;
        const btTransform& ta = j->builtConnected_ ? j->builtConnected_->native()->getWorldTransform()
                                                   : btTransform::getIdentity();
        const btVector3 anchorA = ta * j->constraint_->getFrameOffsetA().getOrigin();
        const btVector3 anchorB = B->getWorldTransform() * j->constraint_->getFrameOffsetB().getOrigin();
        const btVector3 err = anchorA - anchorB;
        const btScalar len = err.length();
        // A negative distance counts as zero.
        const btScalar tol = std::max(j->projectionDistance, 0.f);
        if (len <= tol || len < 1e-6f) continue;
        btTransform t = B->getWorldTransform();
        // Only B moves, along the line between the anchors: a gap of 0.5 with a tolerance of 0.1
        // shifts it by 0.4 and leaves 0.1.
        t.setOrigin(t.getOrigin() + err * ((len - tol) / len));
        B->setWorldTransform(t);
        // Bullet derives interpolated poses from this second transform, so it must follow the
        // jump.
        B->setInterpolationWorldTransform(t);
    }
}

}  // namespace engine
