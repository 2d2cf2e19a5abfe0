#pragma once
// One per engine: holds the baked navmesh and the crowd of agents and obstacles.
// The crowd advances in OnAnimate, i.e. after Update and the routines of the
// frame (so a destination set in Update is walked the same frame) and before the
// animation pass; install it before the AnimationSystem so that poses and the IK
// pass see the agents' new positions. It advances by the frame's scaled delta
// time: a time scale of 0 stops every agent.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

class dtCrowd;

namespace engine {

class Engine;
class NavMeshData;
class NavMeshAgent;
class NavMeshObstacle;

class NavMeshSystem final : public EngineSystem {
public:
    static constexpr int kDefaultCapacity = 256;  // agents and obstacles together

    // Creates the system and adds it to the engine; the caller owns it.
    static std::unique_ptr<NavMeshSystem> Install(Engine& engine, int capacity = kDefaultCapacity);
    NavMeshSystem(Engine& engine, int capacity);
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    static NavMeshSystem* Current();

    // Replaces the navmesh (none clears it); agents and obstacles rejoin the new crowd.
    void SetNavMesh(std::unique_ptr<NavMeshData> data);
    const NavMeshData* navMesh() const { return data_.get(); }
    dtCrowd* crowd() const { return crowd_; }

    void OnAnimate(float dt) override;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Register(NavMeshObstacle* obstacle);
    void Unregister(NavMeshObstacle* obstacle);
    // Takes the agent out of the crowd and puts it back at its Transform.
    void Rejoin(NavMeshAgent* agent);
    // Added to every agent's look-ahead so that it sees the widest obstacle.
    float ExtraQueryRange() const { return largestObstacle_; }
    // Where an obstacle moved; re-pins it at its Transform.
    void RefreshObstacle(NavMeshObstacle* obstacle);

    int agentCount() const { return static_cast<int>(agents_.size()); }
    int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

private:
    void CreateCrowd();
    void DestroyCrowd();
    // False when the agent stands too far from the navmesh to join (said unless `warnOffMesh` is off).
    bool AddToCrowd(NavMeshAgent* agent, bool warnOffMesh = true);
    void AddToCrowd(NavMeshObstacle* obstacle);
    void RemoveSlot(int slot);
    void PinObstacles();

    Engine* engine_;
    int capacity_;
    std::unique_ptr<NavMeshData> data_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    float largestObstacle_ = 0;
};

}  // namespace engine
