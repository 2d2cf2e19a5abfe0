/*
 * Keeps a body's settings in the component and passes them on to a Bullet body while the physics
 * world holds one. OnEnable registers the body and OnDisable takes it out, carrying the velocities
 * across in the pending fields. Setters write the field first, then touch the live body or ask the
 * world to update it, so they also work before registration. Pushes go through ReadyForPush, which
 * decides whether a kinematic body may react. Kinematic moves are recorded as a request, while
 * dynamic ones become teleports.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

// Does nothing while the body is unregistered; the new value just waits in its field.
void Rigidbody::Changed() {
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().BodyChanged(this);
}

// The floor keeps the mass above zero, which Bullet would take to mean a static body. setMass(0)
// therefore stores 0.0001.
void Rigidbody::setMass(float m) {
    mass_ = std::max(m, 1e-4f);
    Changed();
}

void Rigidbody::setIsKinematic(bool k) {
    if (isKinematic_ == k) return;
    isKinematic_ = k;
    // A move requested in the old mode must not carry over into the new one.
    moveRequested_ = false;
    if (handle_ < 0) return;
    PhysicsWorld* w = PhysicsWorld::Current();
    // A body already in the world switches at once, without rebuilding its shapes.
    if (w && !w->impl().SwitchKinematic(this)) Changed();
}

void Rigidbody::setMergeOwner(const Component* owner) {
    if (mergeOwner_ == owner) return;
    mergeOwner_ = owner;
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().MergeChanged(this);
}

// Asking can change the body: for a kinematic ragdoll bone, WakeForPush may turn it dynamic. That
// is why isKinematic_ is read again afterwards. The cast is unchecked, so pushOwner_ must hold an
// ActiveRagdoll or nothing.
bool Rigidbody::ReadyForPush() {
    if (!body_) return false;
    if (!isKinematic_) return true;
    auto* ragdoll = static_cast<ActiveRagdoll*>(pushOwner_.get());
    return ragdoll && ragdoll->WakeForPush() && !isKinematic_;
}

void Rigidbody::setUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    if (!body_) return;
    // Cheap switch (the ragdoll flips it on connect and disconnect): no rebuild.
    body_->setFlags(g ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                      : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag and the vector go together: Bullet's world skips flagged bodies when it hands out
    // its gravity, but a vector already on the body would keep pulling. Waking the body lets a
    // sleeping one start to fall.
    PhysicsWorld* w = PhysicsWorld::Current();
    body_->setGravity(g && w ? w->impl().world().getGravity() : btVector3(0, 0, 0));
    body_->activate();
}

// Bullet scales velocity by (1 - damping)^dt, so this damping yields a decay of exp(-drag * dt).
// Drag 1 gives damping of about 0.63, leaving about 37% of the speed after one second. setDamping
// takes both values, hence the angular one is passed along unchanged.
void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.f);
    if (body_) body_->setDamping(1 - std::exp(-drag_), 1 - std::exp(-angularDrag_));
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    if (body_) body_->setDamping(1 - std::exp(-drag_), 1 - std::exp(-angularDrag_));
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

// The value is stored before the readiness check, so one set without a body is applied by OnEnable
// if the body is dynamic then.
void Rigidbody::setVelocity(const Vector3& v) {
    pendingVelocity_ = v;
    if (!ReadyForPush()) return;
    body_->setLinearVelocity(ToBt(v));
    body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    pendingAngular_ = w;
    if (!ReadyForPush()) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate();
}

Vector3 Rigidbody::position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

// A teleport: velocities stay as they were, and the copied transform keeps the body's rotation.
// The interpolation pose is set too, or interpolation would still start from the old place.
void Rigidbody::setPosition(const Vector3& p) {
    transform()->setPosition(p);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    t.setOrigin(ToBt(p));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->activate();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().BodyMoved(this);
}

void Rigidbody::setRotation(const Quaternion& q) {
    transform()->setRotation(q);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    t.setRotation(ToBt(q));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->activate();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().BodyMoved(this);
}

// A kinematic body follows its Transform at the next step, with the velocity that move implies.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!isKinematic_) return setPosition(p);
    // Takes the rotation already requested, if there is one, so MovePosition followed by
    // MoveRotation adds up to one combined move instead of the second undoing the first.
    MovePose(p, moveRequested_ ? moveRot_ : rotation());
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!isKinematic_) return setRotation(q);
    MovePose(moveRequested_ ? movePos_ : position(), q);
}

void Rigidbody::MovePose(const Vector3& p, const Quaternion& q) {
    if (!isKinematic_) {
        setPosition(p);
        setRotation(q);
        return;
    }
    // Only the Transform changes here; the simulated body keeps its pose, so position() still
    // returns the old place. A later request overwrites this one.
    transform()->SetPositionAndRotation(p, q);
    movePos_ = p;
    moveRot_ = q;
    moveRequested_ = true;
}

// Force and Acceleration act over the coming step, while Impulse and VelocityChange alter the
// velocity at once. Acceleration is multiplied by mass to cancel Bullet's division: 3 on a mass of
// 2 is applied as force 6. VelocityChange skips mass altogether.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!ReadyForPush()) return;
    const btVector3 f = ToBt(force);
    const float m = mass_;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f);
            break;
    }
    // Bullet does not integrate sleeping bodies, so the push would have no visible effect without
    // this.
    body_->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!ReadyForPush()) return;
    AddForce(force, mode);
    // The lever arm adds the torque of a force off the centre.
    const Vector3 arm = position - this->position();
    // The arm runs from the body's origin in world axes. An arm of (1, 0, 0) and a force of (0, 2,
    // 0) give a torque of (0, 0, 2). The same mode is used for both parts.
    AddTorque(glm::cross(arm, force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!ReadyForPush()) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration: {
            // Mass-independent: the inverse tensor's inverse turns it back into a torque.
            const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
            body_->applyTorque(inertia * t);
            break;
        }
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t);
            break;
    }
    body_->activate();
}

// With force 100, radius 10 and a body 4 away, the falloff is 0.6 and the push is 60. Distance is
// measured from the true centre of the blast; the lowered origin affects only the direction.
void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_) return;
    const Vector3 centre = this->position();
    const float distance = Vec3::Distance(centre, position);
    if (radius > 0 && distance >= radius) return;
    // Asked only after the range test, so a blast out of reach does not wake a kinematic ragdoll.
    if (!ReadyForPush()) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // The push comes from below the blast by the upward modifier, which lifts what it hits.
    const Vector3 origin = position - Vec3::up * upwardsModifier;
    Vector3 dir = Vec3::Normalized(centre - origin);
    // A body exactly at the push origin has no direction away from it, so it is pushed straight
    // up.
    if (Vec3::SqrMagnitude(dir) == 0) dir = Vec3::up;
    AddForce(dir * (force * falloff), mode);
}

// Velocities are cleared first, so the body does not resume its old motion when something wakes
// it.
void Rigidbody::Sleep() {
    if (!body_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Kinematic bodies are kept awake by default; forcing is what sends them to sleep.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!body_) return;
    // Awake kinematic bodies never fall asleep by themselves (they move without velocity).
    if (isKinematic_)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else
        body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Reflect(Reflector& r) {
    r.Field("mass", mass_);
    r.Field("isKinematic", isKinematic_);
    r.Field("useGravity", useGravity_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    // Reading writes the fields directly, past the setters, so the mass floor is applied again and
    // the world is told once for all of them.
    if (!r.reading()) return;
    mass_ = std::max(mass_, 1e-4f);
    Changed();
}

void Rigidbody::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    w->impl().AddBody(this);
    // AddBody must have set body_ by now. Kinematic bodies skip the stored velocities because
    // their motion comes from their Transform.
    if (!isKinematic_) {
        body_->setLinearVelocity(ToBt(pendingVelocity_));
        body_->setAngularVelocity(ToBt(pendingAngular_));
    }
}

// The velocities are read before RemoveBody, while the live body can still supply them; OnEnable
// gives them back. The handle check lets OnDestroy call this for an unregistered body.
void Rigidbody::OnDisable() {
    if (handle_ < 0) return;
    pendingVelocity_ = velocity();
    pendingAngular_ = angularVelocity();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

}  // namespace engine
