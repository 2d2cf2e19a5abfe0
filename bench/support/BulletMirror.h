#pragma once
// Bullet alone with the bodies of a game's world: every collision object copied
// into a plain Bullet world (the same shapes, poses, collision flags, masses,
// damping and gravity), every joint of the game's world copied between the
// copies, and the game's own pair filter deciding which copies may touch (so
// kinematic pairs stay out of the pair cache, as in the game). Bodies the game
// merges into one object are copied one by one, as they would stand without
// merging. Each step moves
// the kinematic copies where a recorded step of the game put them and runs one
// Bullet step with denormals flushed, as the game's step does. Like the
// engine, it refits only the boxes of what moves.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class PhysicsWorldImpl;
}

class BulletMirror {
public:
    explicit BulletMirror(engine::PhysicsWorldImpl& game);
    ~BulletMirror();
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    // The poses the game's world holds now, as one step to replay.
    void Record();
    // Steps replay forth and back, so no step jumps from the last poses to the first.
    void Step(size_t index, float dt);
    size_t recorded() const { return steps_.size(); }
    int bodies() const { return static_cast<int>(copies_.size()); }
    int joints() const { return static_cast<int>(joints_.size()); }

private:
    class Filter;
    class Dispatcher;

    void Copy(btCollisionObject* o);
    void CopyJoint(btTypedConstraint* c);

    engine::PhysicsWorldImpl& game_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<std::unique_ptr<btCollisionObject>> copies_;
    std::vector<const btCollisionObject*> originals_;  // in the order of copies_
    std::unordered_map<const btCollisionObject*, btRigidBody*> copyOf_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    std::vector<std::vector<btTransform>> steps_;
};
