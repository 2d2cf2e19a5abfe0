/*
 * Supplies a sphere to the physics world and answers closest-point queries against it. Both use
 * the same scaled radius, and a changed radius is announced through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Signs are dropped, so a mirrored scale of (1, -3, 2) gives 3.
float RadiusScale(const Vector3& s) {
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

void SphereCollider::setRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius_);
    if (r.reading()) ShapeChanged();
}

// The minimum keeps a zero radius or scale from making an empty shape.
btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
    return new btSphereShape(std::max(radius_ * RadiusScale(scale), 1e-3f));
}

// A point inside is its own answer. Outside, it is pulled back to the surface: (0, 4, 0) with
// radius 1 becomes (0, 1, 0).
Vector3 SphereCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
    const float r = radius_ * RadiusScale(scale);
    const float len = Vec3::Magnitude(local);
    return len <= r ? local : local * (r / len);
}

}  // namespace engine
