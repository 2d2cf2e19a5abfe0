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
enum class NativeKind : int { Collider = 1, Body = 2, Merged = 3 };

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
    // A kinematic body whose merge owner is set stands in Bullet's world only as child shapes of
    // its owner's one merged object (see Rigidbody::setMergeOwner); called when the owner changes.
    void MergeChanged(Rigidbody* rb);
    // A body placed by hand (a teleport): its box, or its merged object's, follows it.
    void BodyMoved(Rigidbody* rb);
    // The merged bodies (kept out of Bullet's world), for a copy of the world's bodies.
    void CollectMergedBodies(std::vector<const btRigidBody*>& out) const;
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
        int merged = -1;  // merged object it is part of, or none
        bool dirty = true;
        bool inWorld = false;
    };
    // One collision object for the kinematic bodies of one owner (a ragdoll following its
    // animation): its compound holds every member's shapes where the member stands, so rays and
    // contacts meet the same shapes in the same places, while the broadphase keeps one box.
    struct MergedEntry {
        const void* owner = nullptr;  // only compared, never read
        btCollisionObject* object = nullptr;
        btCompoundShape* compound = nullptr;
        std::vector<int> members;    // body handles
        std::vector<int> colliders;  // collider handles in compound child order
        Ref<Transform> root;         // holds every member, or none
        int layer = 0;
        bool moved = false;
        bool stale = false;  // members joined or left since it was built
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
    int MergedFor(Rigidbody* rb);
    void PlaceMerged(int h);
    void JoinMerged(int h, int m);
    void LeaveMerged(int h, bool shapesGoing);
    void AddToWorld(int h);
    void RebuildMerged(int m);
    void RefitMerged(MergedEntry& m);
    void RebuildStaleMerged();
    void SaveMergedKinematicStates(float dt);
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
    std::vector<MergedEntry> merged_;
    std::vector<int> freeMerged_;
    std::vector<ConfigurableJoint*> joints_;
    std::vector<PairRecord> prevPairs_, currPairs_;
    std::vector<PendingMessage> messages_;
    std::vector<RaycastHit> scratchHits_;
    bool ownersDirty_ = false;
    bool structureDirty_ = true;
    bool orderDirty_ = true;
    bool jointsDirty_ = true;  // which constraints belong in the Bullet world
    bool pairsStale_ = false;
    bool mergedStale_ = false;  // a merged object waits for its rebuild  // pairs a kinematic switch no
                                // longer allows are still cached
    std::int64_t syncedFrame_ = -1;
    bool delivering_ = false;
};

}  // namespace engine
