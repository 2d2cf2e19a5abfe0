/*
 * Ties a Bullet world to an engine as one of its systems. The constructor makes itself current and
 * signs up with the engine, whose fixed steps then drive PhysicsWorldImpl::Step; queries reach the
 * same object through Current and SyncForQueries. Destruction detaches the components first, then
 * leaves the engine if that is still the current one.
 */
#include "platform/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Engine& engine) {
    RegisterPhysicsComponents();
    return std::make_unique<PhysicsWorld>(engine);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), impl_(std::make_unique<PhysicsWorldImpl>()) {
    if (g_current) spdlog::warn("a second PhysicsWorld was created; it replaces the first as current");
    g_current = this;
    engine.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    impl_->DetachAll();
    // The engine may already be gone (it clears Current when it dies).
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world().getGravity());
}

void PhysicsWorld::setGravity(const Vector3& g) {
    impl_->world().setGravity(ToBt(g));
    // Bullet's own setGravity passes the value to awake bodies only, so sleeping ones get it here
    // and are woken to respond. Bodies flagged against world gravity are left out.
    auto& objects = impl_->world().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (btRigidBody* rb = btRigidBody::upcast(objects[i]);
            rb && !(rb->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            rb->setGravity(ToBt(g));
            rb->activate();
        }
}

int PhysicsWorld::solverIterations() const {
    return impl_->world().getSolverInfo().m_numIterations;
}

void PhysicsWorld::setSolverIterations(int n) {
    impl_->world().getSolverInfo().m_numIterations = std::max(n, 1);
}

void PhysicsWorld::OnFixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncForQueries() {
    impl_->SyncIfStale();
}

}  // namespace engine
