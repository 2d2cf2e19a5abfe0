/*
 * Turns registered colliders, bodies and joints into Bullet objects and runs the fixed step on
 * them. Edits mostly set dirty flags; Sync does the building, in the order owners, colliders,
 * bodies, joints, merged objects, pairs, and then copies poses from the scene into Bullet. Step
 * syncs, simulates, writes dynamic poses back, compares this step's touching pairs with the last
 * step's, and sends the messages last. A handle is an index into a table of entries, and each
 * Bullet object carries its handle and a kind tag, so callbacks can find their way back to the
 * component.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FlushDenormals.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Points farther apart than this are Bullet's look-ahead, not a touch.
constexpr btScalar kContactSlop = 0.005f;

// A move counts past 1e-4 units, since the squared length is tested against 1e-8. A quaternion and
// its negative are the same rotation, so the smaller of two differences is used: for (0,0,0,1) and
// (0,0,0,-1), d peaks at 2 but s at 0, which gives 0 and no move.
bool PoseMoved(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    const Vector3 dp = p1 - p0;
    if (glm::dot(dp, dp) > 1e-8f) return true;
    const glm::vec4 a(q0.x, q0.y, q0.z, q0.w), b(q1.x, q1.y, q1.z, q1.w);
    const glm::vec4 d = glm::abs(a - b), s = glm::abs(a + b);
    const float diff = std::min(std::max({d.x, d.y, d.z, d.w}), std::max({s.x, s.y, s.z, s.w}));
    return diff > 1e-5f;
}

// The centre goes through TransformPoint, so the object's scale moves it too. A btTransform
// carries no scale, which is why shapes are created from lossyScale instead.
btTransform ColliderPose(const Collider* c) {
    Transform* t = c->transform();
    return ToBt(t->TransformPoint(c->center()), t->rotation());
}

// Layer filtering happens both when Bullet pairs objects and before each narrow phase,
// so a layer change takes effect at once.
class FilterCallback final : public btOverlapFilterCallback {
public:
    explicit FilterCallback(const PhysicsWorldImpl* impl) : impl_(impl) {}
    // With this callback set, Bullet's pair cache asks it in place of comparing group and mask
    // bits, so the DefaultFilter and AllFilter values passed when adding objects do not decide
    // pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return impl_->PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                                  static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorldImpl* impl_;
};

class FilterDispatcher final : public btCollisionDispatcher {
public:
    FilterDispatcher(btCollisionConfiguration* config, const PhysicsWorldImpl* impl)
        : btCollisionDispatcher(config), impl_(impl) {}
    // The base test stays in front because it refuses pairs in which neither side is active and
    // objects told to ignore each other, as linked bodies can be.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && impl_->PairAllowed(a, b);
    }

private:
    const PhysicsWorldImpl* impl_;
};

// Adds every pair the filter now allows between one proxy and whatever its box overlaps.
class PairAdder final : public btBroadphaseAabbCallback {
public:
    PairAdder(btBroadphaseProxy* self, btOverlappingPairCache* cache) : self_(self), cache_(cache) {}
    // The box test also finds the proxy itself, hence the check. Pairs already in the cache are
    // not added twice, and the cache asks the filter before it adds a new one.
    bool process(const btBroadphaseProxy* other) override {
        if (other != self_) cache_->addOverlappingPair(self_, const_cast<btBroadphaseProxy*>(other));
        return true;
    }

private:
    btBroadphaseProxy* self_;
    btOverlappingPairCache* cache_;
};

// Drops every pair the filter no longer allows (returning true removes the pair).
class PairPruner final : public btOverlapCallback {
public:
    explicit PairPruner(const PhysicsWorldImpl* impl) : impl_(impl) {}
    bool processOverlap(btBroadphasePair& pair) override {
        return !impl_->PairAllowed(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                   static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    }

private:
    const PhysicsWorldImpl* impl_;
};

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl() {
    BulletHeap::Install();  // already done at start-up; the call keeps the heap linked in
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    // The dispatcher and the filter only store `this` here; they use it when pairs are tested,
    // after objects have been added.
    dispatcher_ = std::make_unique<FilterDispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // The pair cache keeps a bare pointer to the filter, so filter_ must live for as long as pairs
    // can be tested. It is set before the first object is added, so no pair gets past it.
    filter_ = std::make_unique<FilterCallback>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Chains of joints (ragdolls) need more than Bullet's default ten iterations to hold together.
    world_->getSolverInfo().m_numIterations = 20;
    // Only what moves gets new bounds: sleeping and frozen bodies and the static scene cost nothing.
    // Whatever this layer moves itself (static colliders, kinematic and teleported bodies) it updates.
    world_->setForceUpdateAllAabbs(false);
    scratchHits_.reserve(1024);
    // The two pair lists trade places after every step, so both get the same starting room.
    prevPairs_.reserve(256);
    currPairs_.reserve(256);
    messages_.reserve(256);
}

// The body of the destructor runs while world_ and the other members still exist, which the
// removals in DetachAll need.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    DetachAll();
}

// The order matters: merged compounds borrow shapes that the bodies delete, and constraints refer
// to bodies, so merged objects and joints go before bodies. Each component is left with handle -1,
// so its own later removal returns at once and does not touch a dead world.
void PhysicsWorldImpl::DetachAll() {
    // Freed slots keep their object and compound for reuse, so walking the whole table deletes
    // those as well.
    for (MergedEntry& m : merged_) {
        if (m.inWorld) world_->removeCollisionObject(m.object);
        delete m.object;
        delete m.compound;  // its child shapes belong to the members' compounds
    }
    merged_.clear();
    freeMerged_.clear();
    for (ConfigurableJoint* j : joints_) {
        DestroyJoint(j);
        j->handle_ = -1;
    }
    joints_.clear();
    for (auto& e : colliders_) {
        if (!e.collider) continue;
        DestroyColliderNative(e);
        e.collider->handle_ = -1;
        e.collider = nullptr;
    }
    for (auto& e : bodies_) {
        if (!e.rb) continue;
        DestroyBodyNative(e);
        e.rb->handle_ = -1;
        e.rb->body_ = nullptr;
        e.rb = nullptr;
    }
    prevPairs_.clear();
    currPairs_.clear();
}

// ---- registration ----------------------------------------------------------

int PhysicsWorldImpl::AllocCollider() {
    // The most recently freed handle is used first; otherwise the table grows. Growth can move the
    // entries, so a reference to an entry must not be held across a call that may allocate one.
    if (!freeColliders_.empty()) {
        const int h = freeColliders_.back();
        freeColliders_.pop_back();
        return h;
    }
    colliders_.emplace_back();
    return static_cast<int>(colliders_.size()) - 1;
}

int PhysicsWorldImpl::AllocBody() {
    if (!freeBodies_.empty()) {
        const int h = freeBodies_.back();
        freeBodies_.pop_back();
        return h;
    }
    bodies_.emplace_back();
    return static_cast<int>(bodies_.size()) - 1;
}

// Registers only. The next Sync finds the collider's body in ResolveOwners and then builds the
// shape. A second call does nothing because the handle is already set.
void PhysicsWorldImpl::AddCollider(Collider* c) {
    if (c->handle_ >= 0) return;
    const int h = AllocCollider();
    colliders_[size_t(h)] = ColliderEntry{};
    colliders_[size_t(h)].collider = c;
    c->handle_ = h;
    ownersDirty_ = structureDirty_ = true;
}

// A solid collider's shape sits in its body's compound, so the body is marked for a rebuild that
// takes the shape out; until then the compound keeps it. Its touching pairs are forgotten, so no
// exit message follows.
void PhysicsWorldImpl::RemoveCollider(Collider* c) {
    if (c->handle_ < 0) return;
    ColliderEntry& e = colliders_[size_t(c->handle_)];
    if (e.owner && e.owner->handle_ >= 0) bodies_[size_t(e.owner->handle_)].dirty = true;
    DestroyColliderNative(e);
    e = ColliderEntry{};
    // The handle goes on the free list before it is cleared on the component, and the entry is
    // blank by then, so the next owner of the slot inherits nothing.
    freeColliders_.push_back(c->handle_);
    c->handle_ = -1;
    ForgetPairsOf(c);
    structureDirty_ = true;
}

// The body is marked as well, since it may be the one holding the shape. Because the pairs are
// forgotten, a collider that still touches something after the change gets a new enter message at
// the next step, with no exit before it.
void PhysicsWorldImpl::ColliderChanged(Collider* c) {
    if (c->handle_ < 0) return;
    ColliderEntry& e = colliders_[size_t(c->handle_)];
    e.dirty = true;
    if (e.owner && e.owner->handle_ >= 0) bodies_[size_t(e.owner->handle_)].dirty = true;
    ForgetPairsOf(c);
    structureDirty_ = true;
}

// The Bullet body is created at once, so rb->body_ can be used straight away, but it has an empty
// compound and is not in the world. RebuildBody gives it shapes and adds it at the next Sync.
void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
    if (rb->handle_ >= 0) return;
    const int h = AllocBody();
    BodyEntry& e = bodies_[size_t(h)];
    e = BodyEntry{};
    e.rb = rb;
    rb->handle_ = h;
    e.compound = new btCompoundShape(true, 8);
    // The motion state is null: poses pass directly between Transform and body in SyncPoses and
    // WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, e.compound);
    e.body = new btRigidBody(info);
    // The first index is the handle and the second says which table it belongs to. The two must be
    // read together, because a body, a collider and a merged object can all have handle 0.
    e.body->setUserIndex(h);
    e.body->setUserIndex2(int(NativeKind::Body));
    const Transform* t = rb->transform();
    e.pos = t->position();
    e.rot = t->rotation();
    e.body->setWorldTransform(ToBt(e.pos, e.rot));
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // pose, so the two start out equal and the first step sees no jump.
    e.body->setInterpolationWorldTransform(e.body->getWorldTransform());
    rb->body_ = e.body;
    ownersDirty_ = structureDirty_ = orderDirty_ = true;
}

// Joints are destroyed first because their constraints refer to this body; marked dirty, they go
// through BuildJoint again at the next Sync. Then the merged object lets go of the shapes, and
// only after that are the shapes and the body deleted.
void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
    if (rb->handle_ < 0) return;
    const int h = rb->handle_;
    for (ConfigurableJoint* j : joints_)
        if (j->builtBody_ == rb || j->builtConnected_ == rb) {
            DestroyJoint(j);
            j->dirty_ = true;
        }
    BodyEntry& e = bodies_[size_t(h)];
    if (e.merged >= 0) LeaveMerged(h, true);
    // The child colliders stay registered. They are marked for a rebuild, and ResolveOwners will
    // find that this body no longer has a handle and detach them from it.
    for (int c : e.children)
        if (colliders_[size_t(c)].collider) colliders_[size_t(c)].dirty = true;
    DestroyBodyNative(e);
    e = BodyEntry{};
    freeBodies_.push_back(h);
    rb->handle_ = -1;
    rb->body_ = nullptr;
    ownersDirty_ = structureDirty_ = orderDirty_ = true;
}

void PhysicsWorldImpl::BodyChanged(Rigidbody* rb) {
    if (rb->handle_ < 0) return;
    bodies_[size_t(rb->handle_)].dirty = true;
    structureDirty_ = true;
}

// Changes the mode in place, without rebuilding shapes. False means nothing was done, because the
// body is unregistered, is waiting for a rebuild, or is neither in the world nor merged.
bool PhysicsWorldImpl::SwitchKinematic(Rigidbody* rb) {
    if (rb->handle_ < 0) return false;
    const int h = rb->handle_;
    BodyEntry& e = bodies_[size_t(h)];
    if (e.dirty || (!e.inWorld && e.merged < 0)) return false;
    btRigidBody* body = e.body;
    const bool kinematic = rb->isKinematic_;
    // A merged body stands for itself again: it goes back into Bullet's world once it is dynamic, so
    // the broadphase finds its pairs once, with the filter that now lets it touch the scene.
    const bool unmerge = !kinematic && e.merged >= 0;
    if (unmerge) LeaveMerged(h, false);
    // Uses the mass and inertia that RebuildBody stored, so the shapes need not be measured again.
    // A mass of 0 makes Bullet treat the body as immovable. The inertia tensor is a separate
    // derived value and has to be refreshed after it.
    body->setMassProps(kinematic ? 0 : e.mass, kinematic ? btVector3(0, 0, 0) : e.inertia);
    body->updateInertiaTensor();
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    if (kinematic) {
        // The plain setter refuses to leave or replace the two DISABLE states, so switching in and
        // out of them has to be forced.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // It keeps the velocity it moved with as a kinematic body.
        body->setGravity(rb->useGravity_ ? world_->getGravity() : btVector3(0, 0, 0));
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    // Without this, the next step would take the gap to an older pose for movement and give a
    // newly kinematic body a false velocity.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    if (unmerge)
        AddToWorld(h);
    else if (kinematic)
        pairsStale_ = true;
    else
        RefreshPairs(body);
    jointsDirty_ = true;
    // A body that has just turned kinematic and has a merge owner leaves Bullet's world here. One
    // that was unmerged above is left alone, since it no longer counts as merged or wants to be.
    PlaceMerged(h);
    return true;
}

// ---- merged kinematic bodies ------------------------------------------------

void PhysicsWorldImpl::MergeChanged(Rigidbody* rb) {
    if (rb->handle_ < 0) return;
    const int h = rb->handle_;
    // A body waiting for its rebuild is placed by it.
    if (!bodies_[size_t(h)].dirty) PlaceMerged(h);
}

// Sets no pose; it only brings the bounds up to the pose the body already has. For a merged body
// it just sets a flag, so many moving members cost one refit in SyncPoses.
void PhysicsWorldImpl::BodyMoved(Rigidbody* rb) {
    if (rb->handle_ < 0) return;
    BodyEntry& e = bodies_[size_t(rb->handle_)];
    if (e.merged >= 0)
        merged_[size_t(e.merged)].moved = true;
    else if (e.body->getBroadphaseHandle())  // a body created this frame joins the world at the next step
        world_->updateSingleAabb(e.body);
}

void PhysicsWorldImpl::CollectMergedBodies(std::vector<const btRigidBody*>& out) const {
    // Merged bodies are not in Bullet's world themselves, so a walk over the world's objects would
    // miss them.
    for (const MergedEntry& m : merged_)
        for (int h : m.members) out.push_back(bodies_[size_t(h)].body);
}

// Finds the owner's entry by a linear search, or sets one up in a freed or new slot. The slot
// number is also the object's user index, so a reused slot can keep its object unchanged.
int PhysicsWorldImpl::MergedFor(Rigidbody* rb) {
    for (size_t i = 0; i < merged_.size(); ++i)
        if (merged_[i].owner == rb->mergeOwner_) return static_cast<int>(i);
    int i = 0;
    if (!freeMerged_.empty()) {
        i = freeMerged_.back();
        freeMerged_.pop_back();
    } else {
        i = static_cast<int>(merged_.size());
        merged_.emplace_back();
    }
    MergedEntry& m = merged_[size_t(i)];
    m.owner = rb->mergeOwner_;
    // A reused slot still has its object, which may still be in the world, so only a new slot
    // creates one.
    if (!m.object) {
        m.compound = new btCompoundShape(true, 16);
        m.object = new btCollisionObject();
        m.object->setCollisionShape(m.compound);
        m.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        m.object->setUserIndex(i);
        m.object->setUserIndex2(int(NativeKind::Merged));
    }
    // The cast is unchecked, so mergeOwner_ must point to a Component. The root is set only when
    // an entry is claimed; RebuildMerged drops it if a member turns out not to lie under it.
    if (const auto* owner = static_cast<const Component*>(rb->mergeOwner_)) m.root = owner->transform();
    return i;
}

// Merged while kinematic with an owner; standing for itself otherwise.
void PhysicsWorldImpl::PlaceMerged(int h) {
    BodyEntry& e = bodies_[size_t(h)];
    const bool merge = e.rb->mergeOwner_ && e.rb->isKinematic_;
    // Already in the right object. A body whose owner changed goes on to leave the old object and
    // join the new one, without passing through Bullet's world in between.
    if (merge && e.merged >= 0 && merged_[size_t(e.merged)].owner == e.rb->mergeOwner_) return;
    if (e.merged >= 0) {
        LeaveMerged(h, false);
        if (!merge) AddToWorld(h);
    }
    if (merge) JoinMerged(h, MergedFor(e.rb));
}

void PhysicsWorldImpl::JoinMerged(int h, int m) {
    BodyEntry& e = bodies_[size_t(h)];
    // The body leaves the world because the merged object will carry its shapes; with both
    // present, every shape would be there twice.
    if (e.inWorld) world_->removeRigidBody(e.body);
    e.inWorld = false;
    e.merged = m;
    // The order of members fixes the order of the compound's children, on which RefitMerged and
    // ColliderOf rely.
    merged_[size_t(m)].members.push_back(h);
    // A ragdoll's bones join one after another: its object is built once, before the next query or step.
    merged_[size_t(m)].stale = mergedStale_ = true;
}

// `shapesGoing`: the body's shapes are about to be deleted, so none may stay in the merged object;
// otherwise the object is rebuilt before the next query or step.
void PhysicsWorldImpl::LeaveMerged(int h, bool shapesGoing) {
    BodyEntry& e = bodies_[size_t(h)];
    const int m = e.merged;
    e.merged = -1;
    // Erasing keeps the order of the remaining members. An entry left without members is freed by
    // RebuildMerged, not here.
    std::erase(merged_[size_t(m)].members, h);
    if (shapesGoing)
        RebuildMerged(m);
    else
        merged_[size_t(m)].stale = mergedStale_ = true;
}

// Back into Bullet's world as itself, where it stands and with the velocity its moves gave it.
void PhysicsWorldImpl::AddToWorld(int h) {
    BodyEntry& e = bodies_[size_t(h)];
    world_->addRigidBody(e.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    e.inWorld = true;
    // Records the current layer, so that SyncPoses does not take it for a change and redo the
    // pairs.
    e.layer = e.rb->gameObject()->layer();
}

void PhysicsWorldImpl::RebuildMerged(int i) {
    MergedEntry& m = merged_[size_t(i)];
    // Only detaches the shapes; they belong to the bodies' compounds. It goes from the last to the
    // first because Bullet fills a removed slot with the last child.
    for (int c = m.compound->getNumChildShapes() - 1; c >= 0; --c) m.compound->removeChildShapeByIndex(c);
    m.colliders.clear();
    const Transform* root = m.root.get();
    for (int h : m.members) {
        const BodyEntry& b = bodies_[size_t(h)];
        const btTransform& w = b.body->getWorldTransform();
        for (int c = 0; c < b.compound->getNumChildShapes(); ++c) {
            // The merged object itself is never moved from the origin, so its child transforms are
            // world poses. A body at (10,0,0), unrotated, with a shape offset of (0,1,0) gives a
            // child at (10,1,0).
            m.compound->addChildShape(w * b.compound->getChildTransform(c), b.compound->getChildShape(c));
            // Entry n of `colliders` stands for child n of the compound, which lets ColliderOf
            // turn Bullet's child index into a collider. This needs each body's `children` to
            // match its own compound in the same way, as RebuildBody ensures.
            m.colliders.push_back(b.children[size_t(c)]);
        }
        if (root && !b.rb->transform()->IsChildOf(root)) root = nullptr;
    }
    // Once a member lies outside the root, no single Transform covers the object, and TransformOf
    // returns null for it.
    if (!root) m.root = nullptr;
    // The first member's layer stands for the whole object in PairAllowed.
    m.layer = m.members.empty() ? 0 : bodies_[size_t(m.members.front())].layer;
    m.moved = m.stale = false;
    // Once in Bullet's world the object stays there (taking it out would cost two passes over every
    // pair): empty, it is left out of the simulation and has no colliders, so neither pairs nor
    // queries take it; new shapes renew its pairs' algorithms.
    const bool wanted = m.compound->getNumChildShapes() > 0;
    if (!m.inWorld && wanted) {
        world_->addCollisionObject(m.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        m.inWorld = true;
    } else if (m.inWorld && wanted) {
        world_->updateSingleAabb(m.object);
        RefreshPairs(m.object);
    }
    if (m.inWorld) {
        m.object->forceActivationState(wanted ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
        if (!wanted) pairsStale_ = true;
    }
    // The owner test keeps a slot that is already free from being put on the free list a second
    // time.
    if (!m.members.empty() || !m.owner) return;
    m.owner = nullptr;
    m.root = nullptr;
    freeMerged_.push_back(i);
}

// The members moved: each shape goes where its body now stands, and the one box follows them.
void PhysicsWorldImpl::RefitMerged(MergedEntry& m) {
    // The members must be walked in the same order as in RebuildMerged: with two shapes in the
    // first body and one in the second, children 0 and 1 belong to the first and 2 to the second.
    // The entry must not be stale, which is why Sync rebuilds stale entries before SyncPoses.
    m.moved = false;
    int child = 0;
    for (int h : m.members) {
        const BodyEntry& b = bodies_[size_t(h)];
        const btTransform& w = b.body->getWorldTransform();
        for (int c = 0; c < b.compound->getNumChildShapes(); ++c)
            m.compound->updateChildTransform(child++, w * b.compound->getChildTransform(c), false);
    }
    // The updates above pass false to skip the bounds, so one pass here covers all children.
    m.compound->recalculateLocalAabb();
    if (m.inWorld) world_->updateSingleAabb(m.object);
}

// What Bullet does for the kinematic bodies in its world at the start of a step: the velocity each
// moved with, which a body keeps when it turns dynamic.
void PhysicsWorldImpl::SaveMergedKinematicStates(float dt) {
    // Has to run after Sync, which sets the new poses, and before the simulation. A body that
    // moved 0.1 units in a step of 0.02 s gets a speed of 5 units per second.
    for (const MergedEntry& m : merged_)
        for (int h : m.members) bodies_[size_t(h)].body->saveKinematicState(dt);
}

// A body turned kinematic keeps its pairs with the static scene and other kinematic bodies, which
// Bullet would otherwise test and refuse again every step for as long as the two overlap: one
// pass over the pairs after such switches drops them.
void PhysicsWorldImpl::PrunePairs() {
    pairsStale_ = false;
    PairPruner pruner(this);
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&pruner, dispatcher_.get());
}

// Bullet's broadphase looks for new pairs only when a box moves past its margin, so a change that
// lets a resting object collide with what it already touches (a kinematic body turning dynamic, a
// new layer) must look for them itself.
void PhysicsWorldImpl::RefreshPairs(btCollisionObject* object) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // An object that is not in the world has no proxy and therefore no pairs to look for.
    if (!proxy) return;
    PairAdder adder(proxy, broadphase_->getOverlappingPairCache());
    broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, adder);
}

// A joint's handle is its position in joints_, so there are no free slots, and RemoveJoint must
// keep positions and handles in agreement.
void PhysicsWorldImpl::AddJoint(ConfigurableJoint* j) {
    if (j->handle_ >= 0) return;
    j->handle_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
    j->dirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorldImpl::RemoveJoint(ConfigurableJoint* j) {
    if (j->handle_ < 0) return;
    DestroyJoint(j);
    // The last joint fills the gap. Removing handle 1 of four moves joint 3 into slot 1 and gives
    // it handle 1. If the removed joint is itself the last, it is copied onto itself, so its
    // handle can be cleared only at the end.
    joints_[size_t(j->handle_)] = joints_.back();
    joints_[size_t(j->handle_)]->handle_ = j->handle_;
    joints_.pop_back();
    j->handle_ = -1;
}

void PhysicsWorldImpl::JointChanged(ConfigurableJoint* j) {
    j->dirty_ = true;
    structureDirty_ = true;
}

// ---- building Bullet objects ------------------------------------------------

void PhysicsWorldImpl::DestroyColliderNative(ColliderEntry& e) {
    if (e.object) {
        world_->removeCollisionObject(e.object);
        delete e.object;
        e.object = nullptr;
    }
    ReleaseShape(e);
}

void PhysicsWorldImpl::ReleaseShape(ColliderEntry& e) {
    // A compound child's shape is deleted with its body's compound.
    if (e.ownsShape) delete e.shape;
    e.shape = nullptr;
    e.ownsShape = false;
}

// Deletes the child shapes along with the compound, so a merged object must have let go of them
// first; RemoveBody and DetachAll both see to that.
void PhysicsWorldImpl::DestroyBodyNative(BodyEntry& e) {
    if (e.inWorld) world_->removeRigidBody(e.body);
    e.inWorld = false;
    if (e.compound) {
        for (int i = e.compound->getNumChildShapes() - 1; i >= 0; --i) delete e.compound->getChildShape(i);
        // Clears the colliders' pointers to the shapes just deleted. A collider that owns its
        // shape has a separate one, which must stay.
        for (int c : e.children)
            if (!colliders_[size_t(c)].ownsShape) colliders_[size_t(c)].shape = nullptr;
    }
    delete e.body;
    delete e.compound;
    e.body = nullptr;
    e.compound = nullptr;
    e.children.clear();
}

// Compares each collider's present body with the one recorded for it. Where they differ, both
// bodies are marked, since one compound loses a shape and the other gains it. It must run before
// the rebuild loops in Sync, which act on those marks.
void PhysicsWorldImpl::ResolveOwners() {
    for (size_t h = 0; h < colliders_.size(); ++h) {
        ColliderEntry& e = colliders_[h];
        if (!e.collider) continue;
        Rigidbody* owner = e.collider->attachedRigidbody();
        // A body that is not registered counts as none, so its colliders are built as static ones.
        if (owner && owner->handle_ < 0) owner = nullptr;
        if (owner == e.owner) continue;
        if (e.owner && e.owner->handle_ >= 0) bodies_[size_t(e.owner->handle_)].dirty = true;
        if (e.object) {
            world_->removeCollisionObject(e.object);
            delete e.object;
            e.object = nullptr;
        }
        ReleaseShape(e);
        e.owner = owner;
        e.dirty = true;
        if (owner) bodies_[size_t(owner->handle_)].dirty = true;
    }
    ownersDirty_ = false;
}

// Only triggers and colliders without a body get an object of their own. A solid collider with a
// body ends with no shape here, and RebuildBody creates it later in the same Sync.
void PhysicsWorldImpl::RebuildCollider(int h) {
    ColliderEntry& e = colliders_[size_t(h)];
    e.dirty = false;
    Collider* c = e.collider;
    if (e.object) {
        world_->removeCollisionObject(e.object);
        delete e.object;
        e.object = nullptr;
    }
    ReleaseShape(e);
    if (e.owner && !c->isTrigger()) return;  // a child of its body's compound, built with the body
    e.shape = c->CreateShape(c->transform()->lossyScale());
    e.ownsShape = true;
    e.object = new btCollisionObject();
    e.object->setCollisionShape(e.shape);
    // A trigger on a body moves with its Transform, so it is kinematic and not static. Triggers
    // also stay active, because Bullet skips pairs in which both sides are inactive, and a body
    // asleep inside one would otherwise no longer be tested.
    int flags = e.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // The static scene sleeps, so a resting body asleep on it is not collided again every step.
    e.object->setActivationState(e.owner || c->isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.object->setUserIndex(h);
    e.object->setUserIndex2(int(NativeKind::Collider));
    e.object->setWorldTransform(ColliderPose(c));
    // Stores the Transform's own position, not the shifted centre, because this is what SyncPoses
    // compares with.
    e.pos = c->transform()->position();
    e.rot = c->transform()->rotation();
    e.layer = c->gameObject()->layer();
    world_->addCollisionObject(e.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Keeps the same btRigidBody and replaces only its shapes and settings, so pointers to the body
// stay valid.
void PhysicsWorldImpl::RebuildBody(int h) {
    BodyEntry& e = bodies_[size_t(h)];
    e.dirty = false;
    Rigidbody* rb = e.rb;
    btRigidBody* body = e.body;
    // In the world or merged, it keeps its pose; its shapes are about to go.
    const bool placed = e.inWorld || e.merged >= 0;
    if (e.merged >= 0) LeaveMerged(h, true);
    if (e.inWorld) world_->removeRigidBody(e.body);
    e.inWorld = false;
    // The shapes are detached before they are deleted, so the compound never refers to a dead one.
    // Colliders were rebuilt before bodies, so one that has just become a trigger may already own
    // a new shape; its pointer must not be cleared with the others.
    for (int i = e.compound->getNumChildShapes() - 1; i >= 0; --i) {
        btCollisionShape* s = e.compound->getChildShape(i);
        e.compound->removeChildShapeByIndex(i);
        delete s;
    }
    for (int c : e.children)
        if (!colliders_[size_t(c)].ownsShape) colliders_[size_t(c)].shape = nullptr;
    e.children.clear();

    const Transform* t = rb->transform();
    const btTransform bodyPose = ToBt(t->position(), t->rotation());
    // Compound children are placed relative to the body. With the body at (2,0,0), unrotated, and
    // a collider centred at (2,1,0), the child lands at (0,1,0).
    const btTransform inv = bodyPose.inverse();
    if (!placed) {
        // Joining the world: where its object stands now, which is what joints built in the same
        // pass measure their frames from.
        e.pos = t->position();
        e.rot = t->rotation();
        body->setWorldTransform(bodyPose);
        body->setInterpolationWorldTransform(bodyPose);
    }
    // Shapes and `children` are appended together, so index n means the same collider in both.
    // Triggers are left out because they have their own objects.
    for (size_t ch = 0; ch < colliders_.size(); ++ch) {
        ColliderEntry& ce = colliders_[ch];
        if (!ce.collider || ce.owner != rb || ce.collider->isTrigger()) continue;
        ce.shape = ce.collider->CreateShape(ce.collider->transform()->lossyScale());
        e.compound->addChildShape(inv * ColliderPose(ce.collider), ce.shape);
        e.children.push_back(static_cast<int>(ch));
    }
    e.compound->recalculateLocalAabb();

    const bool kinematic = rb->isKinematic_;
    // A mass of zero would mean an immovable body to Bullet, so a dynamic one gets at least 1e-4.
    const btScalar mass = std::max(rb->mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(mass, inertia);
    // Degenerate (flat or empty) shapes get the inertia of a small ball.
    const btScalar fallback = mass * 0.1f * 0.25f * 0.4f;
    // Each axis is judged alone, and the negated test also replaces a NaN. For a mass of 2 the
    // fallback is 2 * 0.1 * 0.25 * 0.4 = 0.02.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-6f)) inertia[i] = fallback;
    // Stored for kinematic bodies too, so that SwitchKinematic can restore them without looking at
    // the shapes.
    e.mass = mass;
    e.inertia = inertia;
    body->setMassProps(kinematic ? 0 : mass, kinematic ? btVector3(0, 0, 0) : inertia);
    body->updateInertiaTensor();
    // Kinematic bodies stay out of the static class (setMassProps puts a massless body there), so they
    // remain in the world's list of moving bodies and SwitchKinematic needs no re-adding.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Bullet multiplies velocity by (1 - damping)^dt, so this damping yields exp(-drag * dt). A
    // drag of 1 gives a damping of about 0.632, and a step of 0.02 s keeps about 98% of the speed.
    // Negative drag counts as 0.
    body->setDamping(1 - std::exp(-std::max(rb->drag_, 0.f)), 1 - std::exp(-std::max(rb->angularDrag_, 0.f)));
    int bflags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag, adding the body to the world would give it the world's gravity.
    if (!rb->useGravity_) bflags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(bflags);
    if (kinematic) {
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
    e.layer = rb->gameObject()->layer();
    orderDirty_ = true;
    // A merged body never enters Bullet's world. Its two poses are made equal so that the next
    // saved velocity does not include an old gap.
    if (kinematic && rb->mergeOwner_) {
        body->setInterpolationWorldTransform(body->getWorldTransform());
        JoinMerged(h, MergedFor(rb));
        return;
    }
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->setGravity(rb->useGravity_ ? world_->getGravity() : btVector3(0, 0, 0));
    // Wakes the body so that it reacts to its new shapes. A kinematic one stays in
    // DISABLE_DEACTIVATION, which this call does not override.
    body->activate(true);
    e.inWorld = true;
}

// Orders bodies by their number of ancestors, parents first. WriteBack sets world poses, and
// moving a parent carries its children along, so a child written before its parent would be
// dragged away from its simulated pose. Bodies of equal depth keep their handle order.
void PhysicsWorldImpl::SortBodies() {
    bodyOrder_.clear();
    for (size_t h = 0; h < bodies_.size(); ++h) {
        BodyEntry& e = bodies_[h];
        if (!e.rb) continue;
        e.depth = 0;
        for (const Transform* p = e.rb->transform()->parent(); p; p = p->parent()) ++e.depth;
        bodyOrder_.push_back(static_cast<int>(h));
    }
    std::stable_sort(bodyOrder_.begin(), bodyOrder_.end(),
                     [&](int a, int b) { return bodies_[size_t(a)].depth < bodies_[size_t(b)].depth; });
    orderDirty_ = false;
}

// ---- per step ---------------------------------------------------------------

void PhysicsWorldImpl::Sync() {
    // The order is fixed: owners decide which colliders get their own object, bodies gather the
    // shapes, and joints need bodies already in place.
    if (structureDirty_) {
        if (ownersDirty_) ResolveOwners();
        for (size_t h = 0; h < colliders_.size(); ++h)
            if (colliders_[h].collider && colliders_[h].dirty) RebuildCollider(static_cast<int>(h));
        for (size_t h = 0; h < bodies_.size(); ++h)
            if (bodies_[h].rb && bodies_[h].dirty) RebuildBody(static_cast<int>(h));
        for (ConfigurableJoint* j : joints_)
            if (j->dirty_) BuildJoint(j);
        structureDirty_ = false;
        jointsDirty_ = true;
    }
    // Comes after the body rebuilds, which add members, and before the poses, since a refit needs
    // a current list of children.
    if (mergedStale_) RebuildStaleMerged();
    if (jointsDirty_) UpdateJointPresence();
    if (pairsStale_) PrunePairs();
    // SyncPoses walks bodyOrder_, which may still name a removed body until it is sorted again.
    if (orderDirty_) SortBodies();
    SyncPoses();
    syncedFrame_ = Time::frameCount();
}

void PhysicsWorldImpl::SyncIfStale() {
    // Joint, pair and order flags alone do not cause a sync; they wait for the next one.
    if (structureDirty_ || mergedStale_ || syncedFrame_ != Time::frameCount()) Sync();
}

void PhysicsWorldImpl::SyncPoses() {
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    for (int h : bodyOrder_) {
        BodyEntry& e = bodies_[size_t(h)];
        if (!e.inWorld && e.merged < 0) continue;
        // Taken before the simulation, because afterwards the solver has already changed it;
        // PreStepVelocity reads it for the impact velocity in messages.
        e.preVelocity = FromBt(e.body->getLinearVelocity());
        const int layer = e.rb->gameObject()->layer();
        if (layer != e.layer) {
            e.layer = layer;
            if (e.merged >= 0) {
                RebuildMerged(e.merged);
            } else {
                // Drops the contacts cached under the old layer. RefreshPairs then adds the pairs
                // that the new layer allows.
                pairs->cleanProxyFromPairs(e.body->getBroadphaseHandle(), dispatcher_.get());
                RefreshPairs(e.body);
            }
        }
        Rigidbody* rb = e.rb;
        Vector3 p;
        Quaternion q;
        if (rb->followsTransform) {
            rb->transform()->GetPositionAndRotation(p, q);
        } else if (rb->isKinematic_ && rb->moveRequested_) {
            // Moved by its owner only, never by the Transforms above it.
            p = rb->movePos_;
            q = rb->moveRot_;
            // A requested move is used once; without a new request the body stays where it is.
            rb->moveRequested_ = false;
        } else {
            continue;
        }
        // Compares with the last pose passed on, which is left unchanged for a tiny move, so slow
        // drift adds up: at 0.00006 units a frame, the second frame reaches 0.00012 and counts.
        // WriteBack stores what it writes, so the simulation's own result is not taken for an
        // edit.
        if (!PoseMoved(e.pos, e.rot, p, q)) continue;
        e.pos = p;
        e.rot = q;
        e.body->setWorldTransform(ToBt(p, q));
        if (e.merged >= 0) {
            merged_[size_t(e.merged)].moved = true;
            continue;
        }
        // A dynamic body whose Transform was edited is teleported: its old pose is discarded and
        // it is woken. A kinematic body keeps its old interpolation pose, because the gap to the
        // new one gives Bullet its velocity.
        if (!e.rb->isKinematic_) {
            e.body->setInterpolationWorldTransform(e.body->getWorldTransform());
            e.body->activate(true);
        }
        world_->updateSingleAabb(e.body);
    }
    for (auto& e : colliders_) {
        // Only static colliders and triggers have an object here; the rest move with their body.
        if (!e.object) continue;
        const int layer = e.collider->gameObject()->layer();
        if (layer != e.layer) {
            e.layer = layer;
            pairs->cleanProxyFromPairs(e.object->getBroadphaseHandle(), dispatcher_.get());
            RefreshPairs(e.object);
        }
        Vector3 p;
        Quaternion q;
        e.collider->transform()->GetPositionAndRotation(p, q);
        if (!PoseMoved(e.pos, e.rot, p, q)) continue;
        e.pos = p;
        e.rot = q;
        e.object->setWorldTransform(ColliderPose(e.collider));
        world_->updateSingleAabb(e.object);
    }
    // Done last, when all members have their new poses, so each object is refitted once.
    for (MergedEntry& m : merged_)
        if (m.moved) RefitMerged(m);
}

void PhysicsWorldImpl::RebuildStaleMerged() {
    mergedStale_ = false;
    for (size_t i = 0; i < merged_.size(); ++i)
        if (merged_[i].stale) RebuildMerged(static_cast<int>(i));
}

// Poses are written back before the messages go out, so receivers see the objects where the step
// left them. Delivery comes last because receivers may destroy or change things that the earlier
// stages walk over.
void PhysicsWorldImpl::Step(float dt) {
    Sync();
    SaveMergedKinematicStates(dt);
    ApplyJointDrives(dt);
    ArmAngularLimits(dt);
    {
        [[maybe_unused]] const FlushDenormals flush;
        // maxSubSteps 0: exactly one internal step of dt.
        world_->stepSimulation(dt, 0, dt);
    }
    ProjectJoints();
    WriteBack();
    CollectPairs();
    DiffPairs();
    Deliver();
}

void PhysicsWorldImpl::WriteBack() {
    // Parents come first, as sorted by SortBodies. Kinematic bodies take their pose from the scene
    // and sleeping ones have not moved, so both are skipped.
    for (int h : bodyOrder_) {
        BodyEntry& e = bodies_[size_t(h)];
        if (!e.inWorld || e.rb->isKinematic_ || !e.body->isActive()) continue;
        const btTransform& tr = e.body->getWorldTransform();
        e.pos = FromBt(tr.getOrigin());
        e.rot = FromBt(tr.getRotation());
        e.rb->transform()->SetPositionAndRotation(e.pos, e.rot);
    }
}

// ---- contacts and triggers ----------------------------------------------------

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* obj, int child) const {
    // Bullet's child index picks the collider within a compound. For a body, an index out of range
    // falls back to the first child; for a merged object it gives null, because its children
    // belong to different bodies.
    const int h = obj->getUserIndex();
    if (h < 0) return nullptr;
    if (obj->getUserIndex2() == int(NativeKind::Collider)) return colliders_[size_t(h)].collider;
    if (obj->getUserIndex2() == int(NativeKind::Merged)) {
        const MergedEntry& m = merged_[size_t(h)];
        if (child < 0 || child >= int(m.colliders.size())) return nullptr;
        return colliders_[size_t(m.colliders[size_t(child)])].collider;
    }
    const BodyEntry& e = bodies_[size_t(h)];
    if (e.children.empty()) return nullptr;
    const int c = (child >= 0 && child < int(e.children.size())) ? e.children[size_t(child)] : e.children[0];
    return colliders_[size_t(c)].collider;
}

const Transform* PhysicsWorldImpl::TransformOf(const btCollisionObject* obj) const {
    const int h = obj->getUserIndex();
    if (h < 0) return nullptr;
    if (obj->getUserIndex2() == int(NativeKind::Collider)) {
        const Collider* c = colliders_[size_t(h)].collider;
        return c ? c->transform() : nullptr;
    }
    if (obj->getUserIndex2() == int(NativeKind::Merged)) return merged_[size_t(h)].root.get();
    const Rigidbody* rb = bodies_[size_t(h)].rb;
    return rb ? rb->transform() : nullptr;
}

bool PhysicsWorldImpl::Accepts(const Collider* c, std::uint32_t mask, bool includeTriggers) {
    if (!c || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger() && !includeTriggers) return false;
    const int layer = c->gameObject()->layer();
    // The range is checked before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. Layer 3 tests bit value 8.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// A coarse test: true means at least one collider is in the mask, and says nothing about triggers
// or disabled colliders, so single hits still need Accepts.
bool PhysicsWorldImpl::AnyInLayers(const btCollisionObject* obj, std::uint32_t mask) const {
    if (mask == ~0u) return true;
    const int h = obj->getUserIndex();
    if (h < 0) return false;
    auto inMask = [mask](const Collider* c) {
        if (!c) return false;
        const int layer = c->gameObject()->layer();
        return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
    };
    if (obj->getUserIndex2() == int(NativeKind::Collider)) return inMask(colliders_[size_t(h)].collider);
    const std::vector<int>& children = obj->getUserIndex2() == int(NativeKind::Merged)
                                           ? merged_[size_t(h)].colliders
                                           : bodies_[size_t(h)].children;
    for (int c : children)
        if (inMask(colliders_[size_t(c)].collider)) return true;
    return false;
}

// The one rule for who may touch whom, shared by the broadphase filter, the dispatcher, the pruner
// and CollectPairs. It reads the current layers and modes, so a pair allowed earlier can be
// refused later.
bool PhysicsWorldImpl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // The common case first: two kinematic bodies (a walking crowd's) never touch.
    if (a->getUserIndex2() == int(NativeKind::Body) && b->getUserIndex2() == int(NativeKind::Body) &&
        a->getUserIndex() >= 0 && b->getUserIndex() >= 0) {
        const Rigidbody* ra = bodies_[size_t(a->getUserIndex())].rb;
        const Rigidbody* rb = bodies_[size_t(b->getUserIndex())].rb;
        if (ra && rb && ra->isKinematic() && rb->isKinematic()) return false;
    }
    struct Side {
        const Rigidbody* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool dynamic = false;
    };
    auto describe = [&](const btCollisionObject* o, Side& s) {
        const int h = o->getUserIndex();
        if (h < 0) return false;
        if (o->getUserIndex2() == int(NativeKind::Merged)) {
            // Kinematic members of one owner: what one of them may touch, any of them may.
            const MergedEntry& m = merged_[size_t(h)];
            if (m.members.empty()) return false;
            // The first member also stands for the others in the same-body and collision group
            // tests below. `dynamic` stays false, as merged bodies are kinematic.
            s.body = bodies_[size_t(m.members.front())].rb;
            s.layer = m.layer;
            return true;
        }
        if (o->getUserIndex2() == int(NativeKind::Body)) {
            const BodyEntry& e = bodies_[size_t(h)];
            if (!e.rb) return false;
            s.body = e.rb;
            s.layer = e.rb->gameObject()->layer();
            s.dynamic = !e.rb->isKinematic();
            return true;
        }
        const ColliderEntry& e = colliders_[size_t(h)];
        if (!e.collider) return false;
        s.body = e.owner;
        s.layer = e.collider->gameObject()->layer();
        s.trigger = e.collider->isTrigger();
        s.dynamic = e.owner && !e.owner->isKinematic();
        return true;
    };
    Side sa, sb;
    if (!describe(a, sa) || !describe(b, sb)) return false;
    // Keeps a body's triggers from reporting its own solid colliders. The null test matters, since
    // two colliders without a body are not on the same one.
    if (sa.body && sa.body == sb.body) return false;
    if (sa.body && sb.body && sa.body->collisionGroup != 0 &&
        sa.body->collisionGroup == sb.body->collisionGroup)
        return false;
    if (!Layers::LayersCollide(sa.layer, sb.layer)) return false;
    if (sa.trigger && sb.trigger) return false;
    // A trigger needs a body on at least one side, and a kinematic one will do. Solid pairs need a
    // dynamic side, so a kinematic body against a static wall makes no pair, while the same body
    // entering a static trigger does.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    return sa.dynamic || sb.dynamic;
}

Vector3 PhysicsWorldImpl::PreStepVelocity(const Collider* c) const {
    // Without a registered body the collider counts as standing still.
    const Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->handle_ >= 0 ? bodies_[size_t(rb->handle_)].preVelocity : Vector3(0);
}

void PhysicsWorldImpl::AddPoint(Collider* c0, Collider* c1, const btManifoldPoint& pt, bool flip) {
    // Record seen from the collider with the smaller id; flip says that one is body 1.
    Collider* ca = flip ? c1 : c0;
    // With ids 9 and 4 for c0 and c1, flip is true, so ca is 4 and cb is 9, and the normal is
    // reversed to point towards ca. One pair therefore has one key, whatever order Bullet lists it
    // in.
    Collider* cb = flip ? c0 : c1;
    const std::uint64_t a = ca->GetInstanceID(), b = cb->GetInstanceID();
    // Only the latest record is checked, which covers consecutive points of one pair. A pair that
    // comes up again later gets a second record, which CollectPairs merges.
    if (currPairs_.empty() || currPairs_.back().a != a || currPairs_.back().b != b) {
        PairRecord& r = currPairs_.emplace_back();
        r.a = a;
        r.b = b;
        r.ca = ca;
        r.cb = cb;
        r.trigger = ca->isTrigger() || cb->isTrigger();
        r.info.collider = cb;
        r.info.thisCollider = ca;
        r.info.rigidbody = cb->attachedRigidbody();
        r.info.relativeVelocity = PreStepVelocity(cb) - PreStepVelocity(ca);
    }
    PairRecord& r = currPairs_.back();
    if (r.info.contactCount >= Collision::kMaxContacts) return;
    ContactPoint& cp = r.info.contacts[r.info.contactCount++];
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from body 1 toward body 0.
    cp.normal = FromBt(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
    // Negative when the two colliders overlap.
    cp.separation = float(pt.getDistance());
}

void PhysicsWorldImpl::CollectPairs() {
    currPairs_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A manifold can outlive a change of layer or mode, so the rule is asked again before its
        // points count.
        if (!PairAllowed(o0, o1)) continue;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // With a gap of 0.02 the point is ignored; with 0.003 it counts as a touch.
            if (pt.getDistance() > kContactSlop) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            AddPoint(c0, c1, pt, c0->GetInstanceID() > c1->GetInstanceID());
        }
    }
    // Sorting brings records of one pair together for the merge below, and DiffPairs needs both
    // its lists in this order.
    std::sort(currPairs_.begin(), currPairs_.end());
    // Merge records of one pair that came from different manifolds or children.
    size_t w = 0;
    // `w` counts the records kept so far. For pairs (1,2), (1,2), (1,3), the second joins the
    // first, the third moves to index 1, and w ends at 2. Contacts beyond kMaxContacts are
    // dropped.
    for (size_t r = 0; r < currPairs_.size(); ++r) {
        if (w > 0 && currPairs_[w - 1].SameAs(currPairs_[r])) {
            Collision& dst = currPairs_[w - 1].info;
            const Collision& src = currPairs_[r].info;
            for (int k = 0; k < src.contactCount && dst.contactCount < Collision::kMaxContacts; ++k)
                dst.contacts[dst.contactCount++] = src.contacts[k];
            continue;
        }
        if (w != r) currPairs_[w] = std::move(currPairs_[r]);
        ++w;
    }
    currPairs_.resize(w);
}

// Walks two sorted lists side by side. With A and B before and B and C now, A gets an exit, B
// nothing and C an enter. Each event makes two messages, one for each collider, with velocity and
// normals reversed for the second.
void PhysicsWorldImpl::DiffPairs() {
    messages_.clear();
    auto emit = [&](const PairRecord& r, bool enter) {
        PendingMessage& m1 = messages_.emplace_back();
        m1.self = r.ca;
        m1.other = r.cb;
        m1.trigger = r.trigger;
        m1.enter = enter;
        m1.info = r.info;
        PendingMessage& m2 = messages_.emplace_back();
        m2.self = r.cb;
        m2.other = r.ca;
        m2.trigger = r.trigger;
        m2.enter = enter;
        m2.info = r.info;
        m2.info.collider = r.ca.get();
        m2.info.thisCollider = r.cb.get();
        // An exit uses the record of an earlier step, whose collider may be gone by now.
        m2.info.rigidbody = r.ca ? r.ca->attachedRigidbody() : nullptr;
        m2.info.relativeVelocity = -r.info.relativeVelocity;
        for (int k = 0; k < m2.info.contactCount; ++k)
            m2.info.contacts[k].normal = -m2.info.contacts[k].normal;
        if (!enter) m1.info.contactCount = m2.info.contactCount = 0;
    };
    size_t i = 0, j = 0;
    while (i < prevPairs_.size() || j < currPairs_.size()) {
        if (j == currPairs_.size() || (i < prevPairs_.size() && prevPairs_[i] < currPairs_[j])) {
            emit(prevPairs_[i++], false);
        } else if (i == prevPairs_.size() || currPairs_[j] < prevPairs_[i]) {
            emit(currPairs_[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    // This step's pairs become the next comparison's old ones. The swap comes before Deliver, so a
    // collider removed by a receiver is already found in prevPairs_ by ForgetPairsOf.
    std::swap(prevPairs_, currPairs_);
    currPairs_.clear();
}

void PhysicsWorldImpl::ForgetPairsOf(const Collider* c) {
    const std::uint64_t id = c->GetInstanceID();
    // Erasing keeps the rest sorted, as the next DiffPairs requires.
    std::erase_if(prevPairs_, [id](const PairRecord& r) { return r.a == id || r.b == id; });
}

void PhysicsWorldImpl::Send(const PendingMessage& m) {
    Collider* self = m.self.get();
    Collider* other = m.other.get();
    // An earlier message in the same batch may have destroyed either collider or deactivated the
    // receiver, so this is checked for each message.
    if (!self || !other || !self->gameObject()->activeInHierarchy()) return;
    const char* name = m.trigger ? (m.enter ? "OnTriggerEnter" : "OnTriggerExit")
                                 : (m.enter ? "OnCollisionEnter" : "OnCollisionExit");
    // A receiver must ask the std::any for exactly this type, `Collider*` or `const Collision*`.
    // The collision pointer leads into messages_, so it must not be kept after the call.
    const std::any arg = m.trigger ? std::any(other) : std::any(static_cast<const Collision*>(&m.info));
    // A receiver may destroy things at once; only handles are trusted after the first call.
    Rigidbody* owner = self->attachedRigidbody();
    // Stays null when the body is on the collider's own object, which would otherwise get the
    // message twice.
    const Ref<GameObject> bodyObject =
        owner && owner->gameObject() != self->gameObject() ? owner->gameObject() : nullptr;
    self->gameObject()->SendMessage(name, arg);
    if (GameObject* go = bodyObject.get(); go && go->activeInHierarchy()) go->SendMessage(name, arg);
}

void PhysicsWorldImpl::Deliver() {
    delivering_ = true;
    // Send holds a reference into messages_, which DiffPairs clears and refills, so a receiver
    // must not start another Step from inside a message.
    for (size_t i = 0; i < messages_.size(); ++i) Send(messages_[i]);
    delivering_ = false;
    messages_.clear();
}

}  // namespace engine
