#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSystem.h"

namespace engine {

namespace {
// Below this the agent counts as arrived even with a zero stopping distance;
// crowd agents brake towards the goal and would otherwise creep for seconds.
constexpr float kArrivalTolerance = 0.05f;
// A Transform moved sideways by more than this since the crowd last placed it
// was moved by game code, and the agent follows it there.
constexpr float kTeleportTolerance = 1e-3f;
// Farther than this it is a jump: the agent re-joins the crowd there with a new path.
constexpr float kNudgeDistance = 1.f;
constexpr float kTurnMinSpeed = 0.1f;

dtCrowd* CrowdOf() {
    auto* sys = NavMeshSystem::Current();
    return sys ? sys->crowd() : nullptr;
}

bool Snap(const Vector3& p, dtPolyRef& ref, Vector3& snapped) {
    auto* sys = NavMeshSystem::Current();
    if (!sys || !sys->crowd() || !sys->navMesh()) return false;
    const float* ext = sys->crowd()->getQueryHalfExtents();
    sys->crowd()->getNavMeshQuery()->findNearestPoly(&p.x, ext, sys->crowd()->getFilter(0), &ref, &snapped.x);
    return ref != 0;
}
}  // namespace

void NavMeshAgent::FillParams(dtCrowdAgentParams& p, float extraQueryRange) const {
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = stopped_ ? 0.f : speed;
    // Far enough to see the largest obstacle's rim in time to go around it.
    p.collisionQueryRange = radius * 8.f + extraQueryRange;
    p.pathOptimizationRange = radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(this);
}

void NavMeshAgent::OnEnable() {
    if (auto* sys = NavMeshSystem::Current()) sys->Register(this);
}

void NavMeshAgent::OnDisable() {
    if (auto* sys = NavMeshSystem::Current()) sys->Unregister(this);
}

void NavMeshAgent::OnDestroy() {
    OnDisable();
}

void NavMeshAgent::Attach(int slot) {
    slot_ = slot;
    lastWritten_ = transform()->position();
    requested_ = false;
    if (hasDestination_) RequestTarget();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasDestination_ = true;
    return RequestTarget();
}

bool NavMeshAgent::RequestTarget() {
    requested_ = false;
    dtCrowd* crowd = CrowdOf();
    if (!crowd || slot_ < 0) return false;
    dtPolyRef ref = 0;
    Vector3 snapped{};
    if (!Snap(destination_, ref, snapped)) return false;
    destination_ = snapped;
    requested_ = crowd->requestMoveTarget(slot_, ref, &snapped.x);
    return requested_;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    requested_ = false;
    if (dtCrowd* crowd = CrowdOf(); crowd && slot_ >= 0) crowd->resetMoveTarget(slot_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform()->setPosition(position);
    auto* sys = NavMeshSystem::Current();
    if (!sys || !registered_) return false;
    // Re-joining the crowd places the agent at the new point with a fresh corridor.
    sys->Rejoin(this);
    return slot_ >= 0;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    stopped_ = stopped;
}

bool NavMeshAgent::hasPath() const {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || slot_ < 0 || !requested_) return false;
    return crowd->getAgent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || slot_ < 0 || !requested_) return false;
    const unsigned char s = crowd->getAgent(slot_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!hasPath()) return 0.f;
    const dtCrowdAgent* ag = CrowdOf()->getAgent(slot_);
    float total = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        total += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    // The crowd looks a few corners ahead; past them, count the straight line.
    const bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) total += dtVdist(from, ag->targetPos);
    return total;
}

Vector3 NavMeshAgent::velocity() const {
    dtCrowd* crowd = CrowdOf();
    if (!crowd || slot_ < 0) return Vec3::zero;
    const float* v = crowd->getAgent(slot_)->vel;
    return {v[0], v[1], v[2]};
}

void NavMeshAgent::BeforeCrowdUpdate() {
    auto* sys = NavMeshSystem::Current();
    if (slot_ < 0) return;
    dtCrowdAgentParams p{};
    FillParams(p, sys->ExtraQueryRange());
    sys->crowd()->updateAgentParameters(slot_, &p);
    FollowTransform(*sys->crowd());
}

void NavMeshAgent::FollowTransform(dtCrowd& crowd) {
    // Only a sideways move counts: the height is the navmesh's, and ground
    // following may raise or lower the object between frames.
    const Vector3 now = transform()->position();
    const Vector2 shift{now.x - lastWritten_.x, now.z - lastWritten_.z};
    const float moved = glm::length(shift);
    if (!(moved > kTeleportTolerance)) return;
    if (moved > kNudgeDistance) {
        Warp(now);
        return;
    }
    // A nudge (a push, a small correction) slides the agent along its path.
    dtCrowdAgent* ag = crowd.getEditableAgent(slot_);
    const Vector3 onMesh = now - Vector3{0, baseOffset, 0};
    ag->corridor.movePosition(&onMesh.x, NavMeshSystem::Current()->navMesh()->query(), crowd.getFilter(0));
    dtVcopy(ag->npos, ag->corridor.getPos());
    lastWritten_ = now;
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
    if (slot_ < 0) return;
    const dtCrowdAgent* ag = CrowdOf()->getAgent(slot_);
    const Vector3 pos{ag->npos[0], ag->npos[1] + baseOffset, ag->npos[2]};
    transform()->setPosition(pos);
    lastWritten_ = transform()->position();
    if (updateRotation) TurnTowardsVelocity(dt);
    if (hasPath() && remainingDistance() <= std::max(stoppingDistance, kArrivalTolerance)) Arrive();
}

void NavMeshAgent::Arrive() {
    dtCrowd* crowd = CrowdOf();
    crowd->resetMoveTarget(slot_);
    requested_ = false;
    dtCrowdAgent* ag = crowd->getEditableAgent(slot_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

void NavMeshAgent::TurnTowardsVelocity(float dt) {
    Vector3 v = velocity();
    v.y = 0;
    if (Vec3::Magnitude(v) < kTurnMinSpeed) return;
    const Quaternion from = transform()->rotation();
    const Quaternion to = Quat::LookRotation(v);
    const float angle = Quat::Angle(from, to);
    const float maxStep = angularSpeed * dt;
    transform()->setRotation(angle <= maxStep ? to : Quat::Slerp(from, to, maxStep / angle));
}

void NavMeshAgent::Reflect(Reflector& r) {
    r.Field("speed", speed);
    r.Field("acceleration", acceleration);
    r.Field("angularSpeed", angularSpeed);
    r.Field("stoppingDistance", stoppingDistance);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("baseOffset", baseOffset);
    r.Field("updateRotation", updateRotation);
    if (r.writing()) {
        // Run-time state, for dumps and scripted checks.
        bool onMesh = isOnNavMesh(), path = hasPath();
        float remaining = remainingDistance();
        r.Field("destination", destination_);
        r.Field("isStopped", stopped_);
        r.Field("isOnNavMesh", onMesh);
        r.Field("hasPath", path);
        r.Field("remainingDistance", remaining);
    }
}

}  // namespace engine
