/*
 * Shared behaviour of the collision shapes: registration with the physics world, change notices,
 * and queries against one collider alone. Enabling adds the collider to the current world and
 * disabling removes it, while handle_ tells whether it is registered. BoundsSize and Raycast build
 * a temporary shape through the derived CreateShape and free it on return, so they need no
 * registration.
 */
#include "platform/physics/Collider.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::setIsTrigger(bool t) {
    // Setting the same value again must not cost a shape update.
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    ShapeChanged();
}

void Collider::setCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // An unregistered collider has nothing in the world to update; its fields are read when a
    // shape is next created.
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Vector3 Collider::worldCenter() const {
    return transform()->TransformPoint(center_);
}

Vector3 Collider::BoundsSize() const {
    std::unique_ptr<btCollisionShape> shape(CreateShape(transform()->lossyScale()));
    btVector3 lo, hi;
    shape->getAabb(ToBt(worldCenter(), transform()->rotation()), lo, hi);
    return FromBt(hi - lo);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform* t = transform();
    const Quaternion rot = t->rotation();
    const Vector3 origin = worldCenter();
    // Only position and rotation are undone here. Scale stays in, so the derived class measures in
    // world units and the result needs no rescaling on the way back.
    const Vector3 local = glm::inverse(rot) * (point - origin);
    return origin + rot * LocalClosestPoint(local, t->lossyScale());
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                       float maxDistance) const {
    const Vector3 dir = Vec3::Normalized(direction);
    if (Vec3::SqrMagnitude(dir) == 0 || !(maxDistance > 0)) return false;
    // Keeps the end point finite when the caller passes an infinite distance.
    const float length = std::min(maxDistance, 1e6f);
    std::unique_ptr<btCollisionShape> shape(CreateShape(transform()->lossyScale()));
    const btTransform pose = ToBt(worldCenter(), transform()->rotation());
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, shape.get(), pose,
                                    cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Vec3::Normalized(FromBt(cb.m_hitNormalWorld));
    // The fraction runs along the clipped ray: 0.25 of a 20 m ray is 5 m.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : transform();
    return true;
}

void Collider::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("center", center_);
    if (r.reading()) ShapeChanged();
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddCollider(this);
}

void Collider::OnDisable() {
    if (handle_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().RemoveCollider(this);
}

void Collider::OnDestroy() {
    // Harmless after an earlier OnDisable, since a collider without a handle returns at once.
    OnDisable();
}

}  // namespace engine
