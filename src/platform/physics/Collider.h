#pragma once
// Base of the collision shapes. A collider without a Rigidbody in its parents is
// static; one on a body's object or below it (down to the next body) is part of
// that body. Shape fields take effect when set through the setters.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorldImpl;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);

    // The body this collider belongs to, or none for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Nearest point of the shape (world space) to `point`; `point` itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    // A ray against this collider alone, ignoring every other collider and the layers.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;
    // World-space centre of the shape.
    Vector3 worldCenter() const;
    // Size of the shape's world-space bounding box.
    Vector3 BoundsSize() const;

    void Reflect(Reflector& r) override;

    // A new Bullet shape for the current fields and the given world scale.
    virtual btCollisionShape* CreateShape(const Vector3& scale) const = 0;
    // Closest point in the collider's local space (centre included), scale applied.
    virtual Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShapeChanged();

private:
    friend class PhysicsWorldImpl;
    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    int handle_ = -1;  // slot in the world's collider table while registered
};

}  // namespace engine
