#pragma once
// The Bullet world of one Engine. Each fixed step it moves kinematic and
// edited bodies to their Transforms, steps the simulation by the fixed step,
// writes dynamic bodies back to their Transforms, and then sends the by-name
// messages "OnTriggerEnter"/"OnTriggerExit" (argument: the other `Collider*`)
// and "OnCollisionEnter"/"OnCollisionExit" (argument: `const Collision*`) to the
// objects of both colliders, and to the object of a collider's body when that
// is another object. Each pair gets one enter and one exit; a pair whose
// collider is disabled or destroyed ends without an exit message.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Engine;
class PhysicsWorldImpl;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world, or none.
    static PhysicsWorld* Current();
    // Registers the physics components, creates the world and adds it to the
    // engine; the caller owns it. Components registered with a world are
    // detached when it dies, so either may be destroyed first.
    static std::unique_ptr<PhysicsWorld> Install(Engine& engine);

    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    // Constraint solver passes per step (20 by default: ragdoll chains hold together;
    // 10 halves the solver's cost at the price of joints that give a few centimetres).
    int solverIterations() const;
    void setSolverIterations(int n);

    void OnFixedStep(float dt) override;

    // Brings Bullet up to date with the scene (new and edited colliders, moved
    // kinematic and static objects) before a query; cheap when nothing changed.
    void SyncForQueries();

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    Engine* engine_;
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
