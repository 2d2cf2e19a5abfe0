#pragma once
// A capsule of `radius` and total `height` (caps included) along a local axis
// (`direction` 0 = X, 1 = Y, 2 = Z) around `center`.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    PM_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    void Reflect(Reflector& r) override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
