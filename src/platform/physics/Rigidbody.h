#pragma once
// A simulated body. Its colliders are those on its object and below it, down to
// the next Rigidbody. Dynamic bodies move their Transform after each fixed step;
// kinematic bodies follow their Transform (or MovePosition/MoveRotation).
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;

namespace engine {

class PhysicsWorldImpl;

class Rigidbody final : public Component {
    PM_COMPONENT(Rigidbody)
public:
    float mass() const { return mass_; }
    void setMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vector3& w);
    // Pose of the simulated body (may differ from the Transform until the next step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body at once (a teleport), Transform included.
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    // Kinematic bodies move there over the next step (pushing dynamic ones);
    // dynamic bodies are placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    void MovePose(const Vector3& p, const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` falling off linearly from full at the centre to
    // none at `radius` (distance to the body's origin), applied at the body's origin.
    // `upwardsModifier` lowers the push origin by that much, lifting the body.
    // No effect at or beyond the radius; radius 0 means no falloff.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Sleep() also puts a kinematic body to sleep (it then costs the world nothing
    // until something wakes it).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // False: the body ignores Transform edits by its parents or others (only the
    // setters above and, while kinematic, the Move calls place it). The active
    // ragdoll sets it on its bones, whose parents move with the animated character.
    bool followsTransform = true;
    // Bodies sharing a non-zero group never collide with each other (the bones of
    // one ragdoll); set before the body joins the world or call WakeUp() after.
    int collisionGroup = 0;
    // While kinematic, the bodies of one merge owner (a ragdoll that follows its animation) are
    // one object in the physics world: the broadphase keeps one box for all of them, refitted once
    // a step, and queries and contacts meet each body's own shapes where it stands. A body that
    // turns dynamic stands for itself again at once. None: the body always stands for itself.
    void setMergeOwner(const Component* owner);
    const Component* mergeOwner() const { return mergeOwner_; }

    void Reflect(Reflector& r) override;

    btRigidBody* native() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorldImpl;
    friend class ActiveRagdoll;
    void Changed();
    // Forces and velocities reach a kinematic body only when its ragdoll turns it
    // dynamic for the push (a ragdoll that follows its animation); false: ignore them.
    bool ReadyForPush();
    float mass_ = 1.f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    Vector3 pendingVelocity_{0, 0, 0};  // kept while no world holds the body
    Vector3 pendingAngular_{0, 0, 0};
    btRigidBody* body_ = nullptr;  // owned by the world while registered
    int handle_ = -1;
    Ref<Component> pushOwner_;               // the ActiveRagdoll this body is a bone of
    const Component* mergeOwner_ = nullptr;  // compared only
    bool moveRequested_ = false;             // a kinematic Move since the last sync
    Vector3 movePos_{0, 0, 0};
    Quaternion moveRot_{1, 0, 0, 0};
};

}  // namespace engine
