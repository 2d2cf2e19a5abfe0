#pragma once
// A box of `size` around `center` in the object's local axes.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    PM_COMPONENT(BoxCollider)
public:
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

    void Reflect(Reflector& r) override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
