/*
 * Turns a radius, a total height and an axis into a Bullet capsule and answers closest-point
 * queries on it. The setters and Reflect store fields, then call ShapeChanged to refresh a
 * registered collider. CreateShape and LocalClosestPoint both size the capsule through Dims, so
 * collision and query geometry agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
struct CapsuleDims {
    float radius;
    float halfSegment;  // half the length of the straight part
};

// The radius follows the larger scale across the axis, the height the scale along it. Radius 0.5,
// height 2, axis 1 and scale (1, 3, 2) give r = 1 and a half segment of 3 - 1 = 2.
CapsuleDims Dims(float radius, float height, int axis, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    const int a = std::clamp(axis, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != a) across = std::max(across, s[i]);
    const float r = std::max(radius * across, 1e-3f);
    // A height under two radii leaves a segment of 0, which is a sphere.
    return {r, std::max(height * s[a] * 0.5f - r, 0.f)};
}
}  // namespace

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius_);
    r.Field("height", height_);
    r.Field("direction", direction_);
    if (r.reading()) {
        direction_ = std::clamp(direction_, 0, 2);
        ShapeChanged();
    }
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
    const CapsuleDims d = Dims(radius_, height_, direction_, scale);
    switch (direction_) {
        case 0:
            return new btCapsuleShapeX(d.radius, d.halfSegment * 2);
        case 2:
            return new btCapsuleShapeZ(d.radius, d.halfSegment * 2);
        default:
            return new btCapsuleShape(d.radius, d.halfSegment * 2);
    }
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
    const CapsuleDims d = Dims(radius_, height_, direction_, scale);
    Vector3 onAxis(0);
    const int a = std::clamp(direction_, 0, 2);
    onAxis[a] = std::clamp(local[a], -d.halfSegment, d.halfSegment);
    const Vector3 off = local - onAxis;
    const float len = Vec3::Magnitude(off);
    // The radius is at least 1e-3, so the division is reached only with a nonzero length.
    return len <= d.radius ? local : onAxis + off * (d.radius / len);
}

}  // namespace engine
