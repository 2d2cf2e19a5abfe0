/*
 * Keeps lists of registered agents and obstacles and mirrors them into one Detour crowd, which is
 * rebuilt with each navmesh. The lists outlast the crowd: components can register before there is
 * a navmesh, and SetNavMesh adds them all again. Each frame the agents prepare, the obstacles are
 * pinned, the crowd steps, the obstacles are pinned again and the agents take over the result. The
 * lists hold raw pointers, so a component must unregister before it dies.
 */
#include "platform/navigation/NavMeshSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <spdlog/spdlog.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace engine {

namespace {
NavMeshSystem* g_current = nullptr;
// Placement searches this far around a point for the navmesh (twice horizontally).
constexpr float kPlacementRadius = 2.f;

// Changes avoidance profile 0 in place and keeps its other values. Candidate velocities are
// sampled in 7 directions on 3 rings, refined over 3 passes.
void SetAvoidanceQuality(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 3;
    p.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(0, &p);
}
}  // namespace

std::unique_ptr<NavMeshSystem> NavMeshSystem::Install(Engine& engine, int capacity) {
    return std::make_unique<NavMeshSystem>(engine, capacity);
}

NavMeshSystem::NavMeshSystem(Engine& engine, int capacity) : engine_(&engine), capacity_(capacity) {
    if (g_current) spdlog::warn("a second NavMeshSystem was created; it replaces the first as current");
    g_current = this;
    engine.AddSystem(this);
}

NavMeshSystem::~NavMeshSystem() {
    // Components can outlive the system. Clearing their flags makes a later Unregister, on
    // whichever system is then current, return at once.
    for (auto* a : agents_) {
        a->Detach();
        a->registered_ = false;
    }
    for (auto* o : obstacles_) {
        o->slot_ = -1;
        o->registered_ = false;
    }
    DestroyCrowd();
    // The engine may already be gone (it clears Current when it dies).
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    // A newer system may have taken over as current and must stay so.
    if (g_current == this) g_current = nullptr;
}

NavMeshSystem* NavMeshSystem::Current() {
    return g_current;
}

void NavMeshSystem::SetNavMesh(std::unique_ptr<NavMeshData> data) {
    for (auto* a : agents_) a->Detach();
    for (auto* o : obstacles_) o->slot_ = -1;
    // The crowd points into the old navmesh, so it goes before data_ is replaced.
    DestroyCrowd();
    data_ = std::move(data);
    if (!data_) return;
    CreateCrowd();
    // Obstacles join first, so largestObstacle_ is up to date when the agents' look-ahead is
    // computed from it.
    for (auto* o : obstacles_) AddToCrowd(o);
    // A new navmesh (another battle place) can leave every agent of the old one far off it:
    // that is one fact, said once, not once an agent.
    int offMesh = 0;
    std::string first;
    for (auto* a : agents_) {
        // AddToCrowd also returns false when there is no crowd; that failure was already logged
        // and is not counted as off the mesh.
        if (AddToCrowd(a, false) || !crowd_) continue;
        if (offMesh++ == 0) first = a->transform()->HierarchyPath();
    }
    if (offMesh > 0)
        spdlog::warn("navigation: {} agent(s) are not near the new navmesh (the first: '{}')", offMesh,
                     first);
}

void NavMeshSystem::CreateCrowd() {
    crowd_ = dtAllocCrowd();
    // Detour takes this value as the largest agent radius and derives its placement search from
    // it: 2 reaches 4 units sideways and 3 up and down.
    if (!crowd_->init(capacity_, kPlacementRadius, data_->mesh())) {
        spdlog::error("navigation: the crowd could not be created for {} agents", capacity_);
        DestroyCrowd();
        return;
    }
    SetAvoidanceQuality(*crowd_);
}

void NavMeshSystem::DestroyCrowd() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

void NavMeshSystem::Register(NavMeshAgent* agent) {
    if (agent->registered_) return;
    agent->registered_ = true;
    // The agent is listed even if it cannot join now, so the next SetNavMesh tries it again.
    agents_.push_back(agent);
    AddToCrowd(agent);
}

void NavMeshSystem::Unregister(NavMeshAgent* agent) {
    if (!agent->registered_) return;
    agent->registered_ = false;
    RemoveSlot(agent->slot_);
    agent->Detach();
    std::erase(agents_, agent);
}

// The agent keeps its place in agents_; if it cannot join again, it stays registered but outside
// the crowd.
void NavMeshSystem::Rejoin(NavMeshAgent* agent) {
    if (!agent->registered_) return;
    RemoveSlot(agent->slot_);
    agent->Detach();
    AddToCrowd(agent);
}

void NavMeshSystem::Register(NavMeshObstacle* obstacle) {
    if (obstacle->registered_) return;
    obstacle->registered_ = true;
    obstacles_.push_back(obstacle);
    AddToCrowd(obstacle);
}

void NavMeshSystem::Unregister(NavMeshObstacle* obstacle) {
    if (!obstacle->registered_) return;
    obstacle->registered_ = false;
    RemoveSlot(obstacle->slot_);
    obstacle->slot_ = -1;
    std::erase(obstacles_, obstacle);
}

void NavMeshSystem::RemoveSlot(int slot) {
    if (crowd_ && slot >= 0) crowd_->removeAgent(slot);
}

// True means there is nothing left to report, not that the agent joined: a full crowd also returns
// true after its own warning.
bool NavMeshSystem::AddToCrowd(NavMeshAgent* agent, bool warnOffMesh) {
    if (!crowd_) return false;
    dtCrowdAgentParams p{};
    agent->FillParams(p, ExtraQueryRange());
    const Vector3 pos = agent->transform()->position();
    const int slot = crowd_->addAgent(&pos.x, &p);
    if (slot < 0) {
        spdlog::warn("navigation: no crowd slot left for agent '{}' ({} in use)",
                     agent->transform()->HierarchyPath(), capacity_);
        return true;  // said already
    }
    // Detour hands out a slot even when it finds no navmesh nearby. Giving it back keeps stray
    // agents from using up the capacity.
    if (crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
        if (warnOffMesh)
            spdlog::warn("navigation: agent '{}' is not near the navmesh",
                         agent->transform()->HierarchyPath());
        crowd_->removeAgent(slot);
        return false;
    }
    agent->Attach(slot);
    return true;
}

void NavMeshSystem::AddToCrowd(NavMeshObstacle* obstacle) {
    // Grows only, and is updated before the crowd check so that obstacles registered without a
    // navmesh count too.
    largestObstacle_ = std::max(largestObstacle_, obstacle->FootprintRadius());
    if (!crowd_) return;
    // Speed, acceleration and update flags stay 0, so the crowd does not steer the obstacle.
    dtCrowdAgentParams p{};
    p.radius = obstacle->FootprintRadius();
    p.height = obstacle->FootprintHeight();
    p.collisionQueryRange = p.radius;
    p.pathOptimizationRange = p.radius;
    p.userData = obstacle;
    const Vector3 pos = obstacle->FootprintCenter();
    const int slot = crowd_->addAgent(&pos.x, &p);
    if (slot < 0) {
        spdlog::warn("navigation: no crowd slot left for obstacle '{}'",
                     obstacle->transform()->HierarchyPath());
        return;
    }
    obstacle->slot_ = slot;
}

// Writes the position straight into the crowd and clears the velocities, so that avoidance treats
// the disc as standing still. Radius and height keep their values from AddToCrowd.
void NavMeshSystem::RefreshObstacle(NavMeshObstacle* obstacle) {
    if (!crowd_ || obstacle->slot_ < 0) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(obstacle->slot_);
    const Vector3 pos = obstacle->FootprintCenter();
    dtVcopy(ag->npos, &pos.x);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

void NavMeshSystem::PinObstacles() {
    for (auto* o : obstacles_) RefreshObstacle(o);
}

void NavMeshSystem::OnAnimate(float dt) {
    if (!crowd_ || dt <= 0) return;
    // Index loops: no callback here can change the lists, but keep it cheap and plain.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdUpdate();
    // Obstacles may have moved since the last frame; the agents must avoid them where they are
    // now.
    PinObstacles();
    crowd_->update(dt, nullptr);
    // Collision resolution also nudges the pinned discs; put them back.
    PinObstacles();
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdUpdate(dt);
}

}  // namespace engine
