#pragma once
// Walks its object over the baked navmesh towards a destination, steering around
// other agents and enabled obstacles, and stops on arrival. The crowd moves the
// Transform once per frame after Update (see NavMeshSystem). Disabling the
// component takes the agent out of the crowd at once; enabling puts it back where
// its Transform stands, so switching between agent and obstacle is cheap.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

struct dtCrowdAgentParams;
class dtCrowd;

namespace engine {

class NavMeshSystem;

class NavMeshAgent : public Component {
    PM_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;            // metres per second
    float acceleration = 8.f;      // metres per second squared
    float angularSpeed = 120.f;    // degrees per second the object turns towards its velocity
    float stoppingDistance = 0.f;  // arrival is declared this close to the destination
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;  // the Transform stands this high above the navmesh surface
    bool updateRotation = true;

    // False when no navmesh is baked or the destination is not near it; the
    // request is then kept and made once the agent is on a navmesh.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    void ResetPath();
    // Moves the agent (and its Transform) to a point without walking there.
    bool Warp(const Vector3& position);

    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);
    bool isOnNavMesh() const { return slot_ >= 0; }
    bool hasPath() const;
    bool pathPending() const;
    // Along the current path; infinity while a path is being searched, 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;

    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSystem;
    void FillParams(dtCrowdAgentParams& p, float extraQueryRange) const;
    // Called by the system around each crowd update.
    void Attach(int slot);
    void Detach() { slot_ = -1; }
    void BeforeCrowdUpdate();
    void FollowTransform(dtCrowd& crowd);
    void AfterCrowdUpdate(float dt);
    bool RequestTarget();
    void Arrive();
    void TurnTowardsVelocity(float dt);

    int slot_ = -1;
    Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool requested_ = false;  // the crowd holds our destination as its move target
    bool stopped_ = false;
    bool registered_ = false;
    Vector3 lastWritten_{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace engine
