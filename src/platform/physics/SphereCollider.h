#pragma once
// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    PM_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    void Reflect(Reflector& r) override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
