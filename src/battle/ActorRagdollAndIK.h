#pragma once
// Binds an enemy's active ragdoll to its states and keeps the enemy on the
// ground. After each frame it decides when a pushed enemy faints, when a fainted
// one gets up and when a dead one goes limp; every physics step it moves the
// root up or down to follow the ground under the feet (or lets it fall); in the
// animation's IK pass it plants the feet on the ground.
#include "battle/ActorRagdoll.h"
#include "platform/core/MathTypes.h"
#include "platform/routine/Routine.h"

class Actor;
namespace engine {
class ActiveRagdoll;
class Animator;
class Balancer;
class Transform;
}  // namespace engine

class ActorRagdollAndIK final : public ActorRagdoll {
    PM_COMPONENT(ActorRagdollAndIK)
public:
    struct FootHit {
        bool Success = false;
        engine::Vector3 Position{0, 0, 0};
    };

    static constexpr float kCastFrom = 1.0f;
    static constexpr float kGetUpGroundTime = 4.f;  // seconds lying still before getting up
    static constexpr float kHeadShotLimpDelay = 0.6f;
    static constexpr const char* kGetUpState = "Zombie_GetUp";

    float _footOffset = -0.11f;
    float _footUpperLimit = 0.4f;
    float _footLowerLimit = -0.4f;
    float _footWeightDistance = 0.05f;
    float _upDownVelocity = 4.f;
    engine::Vector3 _velocity{0, 0, 0};
    FootHit _leftFootHit, _rightFootHit;
    float _groundTime = 0.f;

    engine::Ref<Actor> actor;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    engine::Ref<engine::Balancer> balancer;

    void ToPuppet() override;

    // The root's target height from the ground probe and the feet: the lowest of
    // them, raised so that the highest is at most `_footUpperLimit` above it.
    static float RootTargetHeight(const float* heights, int count, float footUpperLimit);
    // One step of the root's height towards its target, by at most `maxStep`.
    static float StepTowards(float y, float target, float maxStep);
    // IK weight of a foot `d` below the ground contact (negative: above it).
    static float FootWeight(float d, float weightDistance);

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool Probe(const engine::Vector3& from, const engine::Vector3& direction, engine::Vector3& point,
               engine::Vector3& normal) const;
    engine::Vector3 RagdollShift(bool keepY) const;
    void UpdateStates();
    void ScheduleLimp();
    bool GetUpClipDone() const;
    void FollowGround(float dt);
    void PlaceFoot(engine::Transform* foot, FootHit& hit, int goal, const engine::Vector3& k);
    void OnAnimatorIK(int layer);

    bool limpScheduled_ = false;
};
