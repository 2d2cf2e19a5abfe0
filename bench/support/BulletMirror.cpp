/*
 * Rebuilds the game's physics world as a second Bullet world and replays recorded poses through
 * it. The constructor copies the objects, then the bodies behind merged ones, then the joints,
 * which find their ends in the map the body copies filled. Record then saves the originals'
 * transforms, and Step hands one record to the kinematic copies before simulating. Originals,
 * copies and records share one index order. Step needs at least one record, and the game's world
 * must outlive the mirror, which shares its shapes and keeps raw pointers to its objects.
 */
#include "support/BulletMirror.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/FlushDenormals.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace engine;

namespace {
// The game object a copy stands for.
const btCollisionObject* OriginalOf(const void* proxyClient) {
    return static_cast<const btCollisionObject*>(
        static_cast<const btCollisionObject*>(proxyClient)->getUserPointer());
}
}  // namespace

// The game's layers, triggers and body kinds decide which copies pair up.
class BulletMirror::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorldImpl& game) : game_(game) {}
    // A custom callback replaces Bullet's own group and mask test, so the default groups the
    // copies are added with have no effect.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return game_.PairAllowed(OriginalOf(a->m_clientObject), OriginalOf(b->m_clientObject));
    }

private:
    const PhysicsWorldImpl& game_;
};

class BulletMirror::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorldImpl& game)
        : btCollisionDispatcher(config), game_(game) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own check goes first: it rejects pairs that are both asleep and bodies linked
        // by a joint that turns off their collision.
        return btCollisionDispatcher::needsCollision(a, b) && game_.PairAllowed(OriginalOf(a), OriginalOf(b));
    }

private:
    const PhysicsWorldImpl& game_;
};

BulletMirror::BulletMirror(PhysicsWorldImpl& game)
    : game_(game),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get(), game)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<Filter>(game)) {
    // Must be set before the first Copy, since adding an object already creates its overlapping
    // pairs.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    btDiscreteDynamicsWorld& source = game.world();
    world_->setGravity(source.getGravity());
    world_->getSolverInfo() = source.getSolverInfo();
    world_->setForceUpdateAllAabbs(false);
    btCollisionObjectArray& objects = source.getCollisionObjectArray();
    // The baseline keeps the straightforward design: a ragdoll the game merges into one object while it
    // follows its animation is copied as its kinematic bodies, each in the broadphase.
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserIndex2() != int(NativeKind::Merged)) Copy(objects[i]);
    std::vector<const btRigidBody*> merged;
    game.CollectMergedBodies(merged);
    for (const btRigidBody* b : merged) Copy(const_cast<btRigidBody*>(b));
    for (int i = 0; i < source.getNumConstraints(); ++i) CopyJoint(source.getConstraint(i));
}

// Joints and copies are declared after the world and so are freed before it; both must be detached
// here, or the world would be left with dangling pointers.
BulletMirror::~BulletMirror() {
    for (auto& j : joints_) world_->removeConstraint(j.get());
    for (auto& o : copies_) world_->removeCollisionObject(o.get());
}

void BulletMirror::Copy(btCollisionObject* o) {
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* rb = btRigidBody::upcast(o)) {
        // An inverse mass of 0.5 gives 2; zero marks a body that forces can't move and stays zero
        // instead of being divided by.
        const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) o->getCollisionShape()->calculateLocalInertia(mass, inertia);
        // With no motion state, Bullet reads a kinematic body's pose from its world transform,
        // which is where Step writes it.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, o->getCollisionShape(), inertia);
        info.m_startWorldTransform = o->getWorldTransform();
        info.m_linearDamping = rb->getLinearDamping();
        info.m_angularDamping = rb->getAngularDamping();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(o->getCollisionFlags());
        body->setFlags(rb->getFlags());
        body->setLinearVelocity(rb->getLinearVelocity());
        body->setAngularVelocity(rb->getAngularVelocity());
        // Set before the body is added, because both filters follow this pointer back to the
        // original.
        body->setUserPointer(o);
        world_->addRigidBody(body.get());
        // Adding a body can overwrite its gravity with the world's and put a static one to sleep,
        // so both values are restored afterwards.
        body->setGravity(rb->getGravity());
        body->forceActivationState(o->getActivationState());
        copyOf_[o] = body.get();
        copy = std::move(body);
    } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(o->getCollisionShape());
        copy->setWorldTransform(o->getWorldTransform());
        copy->setCollisionFlags(o->getCollisionFlags());
        copy->setUserPointer(o);
        world_->addCollisionObject(copy.get());
        copy->forceActivationState(o->getActivationState());
    }
    originals_.push_back(o);
    copies_.push_back(std::move(copy));
}

// The game's joints are six-axis spring constraints; each is copied with its frames, limits and drives.
void BulletMirror::CopyJoint(btTypedConstraint* c) {
    auto* joint = dynamic_cast<btGeneric6DofSpring2Constraint*>(c);
    if (!joint) return;
    auto a = copyOf_.find(&joint->getRigidBodyA());
    auto b = copyOf_.find(&joint->getRigidBodyB());
    // A joint without a copied second body is dropped; one lacking only the first is anchored to
    // the world where the second stands now.
    if (b == copyOf_.end()) return;
    std::unique_ptr<btGeneric6DofSpring2Constraint> copy;
    if (a != copyOf_.end())
        copy = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a->second, *b->second, joint->getFrameOffsetA(), joint->getFrameOffsetB(),
            joint->getRotationOrder());
    else
        copy = std::make_unique<btGeneric6DofSpring2Constraint>(*b->second, joint->getFrameOffsetB(),
                                                                joint->getRotationOrder());
    for (int i = 0; i < 3; ++i) *copy->getRotationalLimitMotor(i) = *joint->getRotationalLimitMotor(i);
    *copy->getTranslationalLimitMotor() = *joint->getTranslationalLimitMotor();
    copy->setOverrideNumSolverIterations(joint->getOverrideNumSolverIterations());
    // True stops the two linked copies from colliding with each other.
    world_->addConstraint(copy.get(), true);
    joints_.push_back(std::move(copy));
}

void BulletMirror::Record() {
    std::vector<btTransform>& step = steps_.emplace_back();
    step.reserve(originals_.size());
    for (const btCollisionObject* o : originals_) step.push_back(o->getWorldTransform());
}

void BulletMirror::Step(size_t index, float dt) {
    // With 4 records the period is 6, so indices 0 to 6 play records 0, 1, 2, 3, 2, 1, 0; index 4
    // becomes 6 - 4 = 2. A single record repeats.
    const size_t n = steps_.size(), period = n > 1 ? 2 * n - 2 : 1;
    size_t k = index % period;
    if (k >= n) k = period - k;
    const std::vector<btTransform>& poses = steps_[k];
    for (size_t i = 0; i < copies_.size(); ++i) {
        // Bullet refits the boxes of active objects itself; kinematic bodies never sleep.
        btCollisionObject* copy = copies_[i].get();
        if (copy->isKinematicObject()) copy->setWorldTransform(poses[i]);
    }
    const FlushDenormals flush;
    // Zero substeps makes Bullet simulate the whole dt at once, with no leftover time carried
    // between calls.
    world_->stepSimulation(dt, 0, dt);
}
