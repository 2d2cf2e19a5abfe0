#pragma once
// The Bullet side of PhysicsWorld; included only by the physics .cpp files.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class ConfigurableJoint;
class GameObject;
class Transform;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {float(q.w()), float(q.x()), float(q.y()), float(q.z())};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Which table a collision object's user index points into.
enum class NativeKind : int { Collider = 1, Body = 2 };

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderChanged(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);
    // Turns a body already in the world kinematic or dynamic at once (no shape rebuild);
    // false when it must wait for the next rebuild.
    bool SwitchKinematic(Rigidbody* rb);
    void AddJoint(ConfigurableJoint* j);
    void RemoveJoint(ConfigurableJoint* j);
    void JointChanged(ConfigurableJoint* j);

    // Applies structural changes and moves Bullet objects to edited Transforms.
    void Sync();
    void SyncIfStale();
    void Step(float dt);
    // Forgets every component (the world is going away).
    void DetachAll();

    // The collider a hit on `obj` (compound child `child`) belongs to.
    Collider* ColliderOf(const btCollisionObject* obj, int child) const;
    // The Transform a registered object stands for (a body's, or a lone collider's), or none.
    const Transform* TransformOf(const btCollisionObject* obj) const;
    // A query's filter: layer mask and the trigger rule.
    static bool Accepts(const Collider* c, std::uint32_t mask, bool includeTriggers);
    // Whether any collider an object stands for is on a layer of the mask: a query leaves the
    // others out before Bullet tests their shapes.
    bool AnyInLayers(const btCollisionObject* obj, std::uint32_t mask) const;
    static bool IsTriggerQuery(QueryTriggerInteraction q) { return q == QueryTriggerInteraction::Collide; }

    btDiscreteDynamicsWorld& world() { return *world_; }
    std::vector<RaycastHit>& scratchHits() { return scratchHits_; }
    btSphereShape& querySphere() { return querySphere_; }

    // Whether two registered objects may touch (layers, triggers, body kinds).
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    struct ColliderEntry {
        Collider* collider = nullptr;
        Rigidbody* owner = nullptr;
        btCollisionShape* shape = nullptr;
        btCollisionObject* object = nullptr;  // own object: static colliders and triggers
        bool ownsShape = false;               // false: the shape is a child of the body's compound
        Vector3 pos{0, 0, 0};
        Quaternion rot{1, 0, 0, 0};
        int layer = 0;
        bool dirty = true;
    };
    struct BodyEntry {
        Rigidbody* rb = nullptr;
        btRigidBody* body = nullptr;
        btCompoundShape* compound = nullptr;
        std::vector<int> children;  // collider handles in compound child order
        Vector3 pos{0, 0, 0};
        Quaternion rot{1, 0, 0, 0};
        Vector3 preVelocity{0, 0, 0};  // before the step: what an impact reports
        btScalar mass = 1;             // what a kinematic body gets back when it turns dynamic
        btVector3 inertia{0, 0, 0};
        int depth = 0;
        int layer = 0;
        bool dirty = true;
        bool inWorld = false;
    };
    struct PairRecord {
        std::uint64_t a = 0, b = 0;  // instance ids, a < b
        Ref<Collider> ca, cb;
        bool trigger = false;
        Collision info;  // seen from ca
        bool operator<(const PairRecord& o) const { return a < o.a || (a == o.a && b < o.b); }
        bool SameAs(const PairRecord& o) const { return a == o.a && b == o.b; }
    };
    struct PendingMessage {
        Ref<Collider> self, other;
        bool trigger = false;
        bool enter = false;
        Collision info;
    };

    int AllocCollider();
    int AllocBody();
    void ResolveOwners();
    void RebuildCollider(int h);
    void RebuildBody(int h);
    void DestroyColliderNative(ColliderEntry& e);
    static void ReleaseShape(ColliderEntry& e);
    void DestroyBodyNative(BodyEntry& e);
    void SortBodies();
    void SyncPoses();
    void WriteBack();
    void ApplyJointDrives(float dt);
    void ArmAngularLimits(float dt);
    void ProjectJoints();
    void BuildJoint(ConfigurableJoint* j);
    void UpdateJointPresence();
    void RefreshPairs(btCollisionObject* object);
    void PrunePairs();
    void DestroyJoint(ConfigurableJoint* j);
    void CollectPairs();
    void DiffPairs();
    void Deliver();
    void Send(const PendingMessage& m);
    void ForgetPairsOf(const Collider* c);
    void AddPoint(Collider* c0, Collider* c1, const btManifoldPoint& pt, bool flip);
    Vector3 PreStepVelocity(const Collider* c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btSphereShape querySphere_{0.5f};

    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    std::vector<int> bodyOrder_;  // live bodies, parents before children
    std::vector<ConfigurableJoint*> joints_;
    std::vector<PairRecord> prevPairs_, currPairs_;
    std::vector<PendingMessage> messages_;
    std::vector<RaycastHit> scratchHits_;
    bool ownersDirty_ = false;
    bool structureDirty_ = true;
    bool orderDirty_ = true;
    bool jointsDirty_ = true;  // which constraints belong in the Bullet world
    bool pairsStale_ = false;  // pairs a kinematic switch no longer allows are still cached
    std::int64_t syncedFrame_ = -1;
    bool delivering_ = false;
};

}  // namespace engine
