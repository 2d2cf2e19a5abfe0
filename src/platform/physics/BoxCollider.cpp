/*
 * Builds a Bullet box from the scaled size and finds closest points on the same box.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

void BoxCollider::setSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("size", size_);
    // Reading fills size_ without going through setSize, so the change is reported here.
    if (r.reading()) ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    // abs keeps mirrored scales positive, and a flat side still gets a half extent of 0.001.
    const Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-3f));
    auto* box = new btBoxShape(ToBt(half));
    // Bullet's margin sits inside the box; keep it small relative to thin boxes.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
    const Vector3 half = glm::abs(size_ * scale) * 0.5f;
    // A point inside the box comes back unchanged.
    return glm::clamp(local, -half, half);
}

}  // namespace engine
