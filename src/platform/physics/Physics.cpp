/*
 * Answers ray, sphere-sweep and overlap queries against the current physics world. Each query
 * brings the world up to date through ReadyWorld, rejects unusable input, then runs a Bullet test
 * with a callback that filters and collects hits. RayFilter carries the layer mask, trigger choice
 * and skipped subtree to those callbacks. Rays go through RayWalk, while sweeps and overlaps use
 * Bullet's own tests. Queries borrow a sphere and a hit list owned by the world, so one query must
 * finish with them before another starts.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Rays longer than this are clipped; Bullet needs finite end points.
constexpr float kMaxRayLength = 1e5f;

// Pending changes are synced before the world is handed out, so a query goes through here rather
// than taking impl() itself. Null means there is no current world, and callers report no hit.
PhysicsWorldImpl* ReadyWorld() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return nullptr;
    w->SyncForQueries();
    return &w->impl();
}

// Bullet's user index defaults to -1, so an object that was never given an index is left out.
bool OurObject(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() >= 0;
}

// Whether a ray tests this object at all: ours, and not inside the subtree it leaves out. A body's
// colliders all sit under its Transform, so a body inside the subtree has none outside it.
bool RayTests(const PhysicsWorldImpl* impl, const btBroadphaseProxy* proxy, const Transform* skip) {
    if (!OurObject(proxy)) return false;
    if (!skip) return true;
    const Transform* t = impl->TransformOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // An object with no Transform cannot be placed in the hierarchy, so it is still tested.
    return !t || !t->IsChildOf(skip);
}

// The hit's transform is the body's when there is one, so a hit on a child collider reports the
// body's object; hit.collider still names the exact part.
void FillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    hit.normal = Vec3::Normalized(FromBt(normal));
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

// Bullet passes some normals in the object's local frame and flags which; only those need the
// rotation.
btVector3 WorldNormal(const btCollisionObject* obj, const btVector3& n, bool inWorld) {
    return inWorld ? n : obj->getWorldTransform().getBasis() * n;
}

// For a compound, Bullet puts the child's number in m_triangleIndex. A single convex shape comes
// without shape info, which becomes -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Filters in two stages. Tests drops whole objects before any shape work; Accept then decides on
// the single collider that was hit. Both are needed because one body can hold colliders in
// different layers, so an object that passes Tests may still yield a hit to refuse.
struct RayFilter {
    const PhysicsWorldImpl* impl;
    std::uint32_t mask;
    bool triggers;
    const Transform* skip = nullptr;
    Collider* Accept(const btCollisionObject* obj, int child) const {
        Collider* c = impl->ColliderOf(obj, child);
        if (!PhysicsWorldImpl::Accepts(c, mask, triggers)) return nullptr;
        // Checked again per collider: when `skip` is a child of the body, the body itself lies
        // outside the subtree while some of its colliders lie inside.
        return skip && c->transform()->IsChildOf(skip) ? nullptr : c;
    }
    bool Tests(const btBroadphaseProxy* proxy) const {
        // The layers first: they are cheaper to read than the walk up from the object to `skip`.
        return OurObject(proxy) &&
               impl->AnyInLayers(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask) &&
               RayTests(impl, proxy, skip);
    }
};

// Keeps the nearest accepted hit. Lowering m_closestHitFraction lets Bullet and RayWalk discard
// anything farther; the caller turns that fraction into a distance.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    ClosestRay(RayFilter f, const btVector3& from, const btVector3& to) : filter_(f), from_(from), to_(to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Tests(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = filter_.Accept(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // A refused hit leaves the fraction alone, so it does not hide an accepted collider behind
        // it.
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        point = from_.lerp(to_, r.m_hitFraction);
        return r.m_hitFraction;
    }
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

private:
    RayFilter filter_;
    btVector3 from_, to_;
};

// Collects the nearest hit of each collider along the ray, in the order Bullet finds them;
// RaycastAll sorts them afterwards.
class AllRay final : public btCollisionWorld::RayResultCallback {
public:
    AllRay(RayFilter f, const btVector3& from, const btVector3& to, float length,
           std::vector<RaycastHit>& out)
        : filter_(f), from_(from), to_(to), length_(length), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Tests(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter_.Accept(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        const float d = float(r.m_hitFraction) * length_;
        // One hit per collider: a mesh reports each triangle it crosses.
        auto same =
            std::find_if(out_.begin(), out_.end(), [c](const RaycastHit& h) { return h.collider == c; });
        // If a mesh reports 4 m and then 3 m, the second overwrites the first entry; in the
        // opposite order the 4 m hit is dropped.
        if (same != out_.end() && same->distance <= d) return m_closestHitFraction;
        RaycastHit& h = same != out_.end() ? *same : out_.emplace_back();
        FillHit(h, c, from_.lerp(to_, r.m_hitFraction),
                WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), d);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep the ray at full length
    }

private:
    RayFilter filter_;
    btVector3 from_, to_;
    float length_;
    std::vector<RaycastHit>& out_;
};

// The sweep counterpart of ClosestRay. Its broadphase check looks only at the user index, so
// layers and triggers are decided in Accept for each hit.
class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit ClosestSweep(RayFilter f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return OurObject(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = filter_.Accept(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        point = r.m_hitPointLocal;  // Bullet reports the sweep's hit point in world space
        return r.m_hitFraction;
    }
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};

private:
    RayFilter filter_;
};

// Writes distinct colliders straight into the caller's buffer, in the order Bullet reports
// contacts. When more overlap than fit, the later ones are dropped.
class Overlap final : public btCollisionWorld::ContactResultCallback {
public:
    Overlap(RayFilter f, const btCollisionObject* query, Collider** out, int capacity)
        : filter_(f), query_(query), out_(out), capacity_(capacity) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return OurObject(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes, not a touch.
        if (cp.getDistance() > 0 || count >= capacity_) return 0;
        // The query object can be on either side of the pair, and the child index must come from
        // the same side as the other object.
        const bool queryFirst = w0->getCollisionObject() == query_;
        const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
        Collider* c = filter_.Accept(other->getCollisionObject(), queryFirst ? index1 : index0);
        // One collider can produce several contact points, so it is looked up before it is added.
        if (!c || std::find(out_, out_ + count, c) != out_ + count) return 0;
        out_[count++] = c;
        return 0;
    }
    int count = 0;

private:
    RayFilter filter_;
    const btCollisionObject* query_;
    Collider** out_;
    int capacity_;
};

// Bullet's ray walk through the broadphase, except that a box standing alone (the ground, a wall) is
// met by a slab test where Bullet would run its iterative convex cast: nearly every ray is an enemy's
// ground or foot probe, and they all end on the ground's box. Shapes of bodies, boxes among them, take
// Bullet's own path. Like Bullet's, a ray that starts inside a box does not hit it.
class RayWalk final : public btBroadphaseRayCallback {
public:
    // Fills the fields the broadphase uses for its box tests. The ends must differ, or normalising
    // fails; callers reject a zero direction or length first. A ray of (0, -5, 0) gets direction
    // (0, -1, 0), the sign flag set on y only, and a lambda limit of 5.
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
        : from_(from), to_(to), cb_(cb) {
        fromTrans_.setIdentity();
        fromTrans_.setOrigin(from);
        toTrans_.setIdentity();
        toTrans_.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so further objects need no test.
        if (cb_.m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb_.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            HitBox(obj, static_cast<const btBoxShape&>(*shape));
        else
            btCollisionWorld::rayTestSingle(fromTrans_, toTrans_, obj, shape, obj->getWorldTransform(), cb_);
        return true;
    }

private:
    // Intersects the fractions at which the ray is between each pair of faces. With half extents 1
    // and a ray from y = 5 to y = -5 through the centre, y gives 0.6 and 0.4, swapped to 0.4..0.6.
    // The hit is at 0.4, on the +y face at y = 1.
    void HitBox(const btCollisionObject* obj, const btBoxShape& box) {
        const btTransform& pose = obj->getWorldTransform();
        // The pose only rotates and moves, so a fraction along the local ray is the same fraction
        // along the world ray.
        const btVector3 a = pose.invXform(from_), d = pose.invXform(to_) - a;
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar enter = 0, leave = 1;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces misses if it starts outside them; otherwise this axis
            // sets no limit.
            if (std::abs(d[i]) < btScalar(1e-12)) {
                if (a[i] < -half[i] || a[i] > half[i]) return;
                continue;
            }
            btScalar near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i], s = -1;
            if (near > far) {
                std::swap(near, far);
                // After the swap the ray enters by the positive face, so the normal points along
                // +axis.
                s = 1;
            }
            // enter starts at 0, so faces behind the origin are not taken. A ray starting inside
            // leaves axis at -1 and reports nothing.
            if (near > enter) {
                enter = near;
                axis = i;
                side = s;
            }
            leave = std::min(leave, far);
            // The ray has left one pair of faces before entering another, so it passes beside the
            // box.
            if (enter > leave) return;
        }
        if (axis < 0 || enter >= cb_.m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = side;
        // The normal is turned to world space here, which is why the next call passes true.
        btCollisionWorld::LocalRayResult r(obj, nullptr, pose.getBasis() * normal, enter);
        cb_.addSingleResult(r, true);
    }

    btVector3 from_, to_;
    btTransform fromTrans_, toTrans_;
    btCollisionWorld::RayResultCallback& cb_;
};

void RayTest(PhysicsWorldImpl& impl, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    RayWalk walk(from, to, cb);
    impl.world().getBroadphase()->rayTest(from, to, walk);
}

// Infinity becomes kMaxRayLength and a negative distance becomes 0, which the callers treat as no
// hit.
float ClampLength(float maxDistance) {
    return std::min(std::max(maxDistance, 0.f), kMaxRayLength);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers, const Transform* skip) {
    PhysicsWorldImpl* impl = ReadyWorld();
    const Vector3 dir = Vec3::Normalized(direction);
    const float length = ClampLength(maxDistance);
    // The direction may have any nonzero length, since distances are measured along its normalised
    // form.
    if (!impl || Vec3::SqrMagnitude(dir) == 0 || length <= 0) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb({impl, layerMask, PhysicsWorldImpl::IsTriggerQuery(triggers), skip}, from, to);
    RayTest(*impl, from, to, cb);
    if (!cb.best) return false;
    FillHit(hit, cb.best, cb.point, cb.normal, float(cb.m_closestHitFraction) * length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalises the difference, so the separate distance sets the reach. Equal end points
    // give a zero direction and return false.
    return Raycast(start, end - start, hit, Vec3::Distance(start, end), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorldImpl* impl = ReadyWorld();
    const Vector3 dir = Vec3::Normalized(direction);
    const float length = ClampLength(maxDistance);
    if (!impl || Vec3::SqrMagnitude(dir) == 0 || length <= 0 || !(radius > 0)) return false;
    btSphereShape& sphere = impl->querySphere();
    // The sphere is shared between queries, so its radius must be set on each call before it is
    // used.
    sphere.setUnscaledRadius(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    ClosestSweep cb({impl, layerMask, PhysicsWorldImpl::IsTriggerQuery(triggers), nullptr});
    impl->world().convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    // The distance is how far the centre travels, not how far the contact point lies. A sphere of
    // radius 1 dropped from y = 5 onto a floor at 0 reports about 4.
    FillHit(hit, cb.best, cb.point, cb.normal, float(cb.m_closestHitFraction) * length);
    return true;
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, RaycastHit* buffer, int capacity,
                        float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                        const Transform* skip) {
    PhysicsWorldImpl* impl = ReadyWorld();
    const Vector3 dir = Vec3::Normalized(direction);
    const float length = ClampLength(maxDistance);
    capacity = std::min(capacity, kMaxHits);
    if (!impl || !buffer || capacity <= 0 || Vec3::SqrMagnitude(dir) == 0 || length <= 0) return 0;
    // Hits go to a reused list rather than the buffer, so the cut to capacity comes after sorting.
    // Hits at 7, 2 and 5 with capacity 2 return 2 and 5.
    std::vector<RaycastHit>& hits = impl->scratchHits();
    hits.clear();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRay cb({impl, layerMask, PhysicsWorldImpl::IsTriggerQuery(triggers), skip}, from, to, length, hits);
    RayTest(*impl, from, to, cb);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const int n = std::min(capacity, static_cast<int>(hits.size()));
    // Entries past the returned count keep what the caller had in them.
    std::copy_n(hits.begin(), n, buffer);
    return n;
}

int Physics::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorldImpl* impl = ReadyWorld();
    if (!impl || !buffer || capacity <= 0 || !(radius > 0)) return 0;
    btSphereShape& sphere = impl->querySphere();
    sphere.setUnscaledRadius(radius);
    // A temporary object that is never added to the world; contactTest needs only its shape and
    // transform, both set before the call.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlap cb({impl, layerMask, PhysicsWorldImpl::IsTriggerQuery(triggers), nullptr}, &query, buffer,
               capacity);
    impl->world().contactTest(&query, cb);
    return cb.count;
}

void Physics::SyncTransforms() {
    // Calls Sync directly, where queries go through the world's SyncForQueries; without a world it
    // does nothing.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().Sync();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The ignore table is kept by Layers, so both calls work without a physics world.
    return Layers::GetIgnoreLayerCollision(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Layers::IgnoreLayerCollision(a, b, ignore);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world, callers still get a usable downward default.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

}  // namespace engine
