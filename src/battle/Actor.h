#pragma once
// An enemy body (zombie). It rises with a spawn animation, walks to the defence
// gate on the navmesh, takes hits on its body parts, may be knocked into a
// ragdoll faint and get up again, and dies in one of three ways: by damage, at
// the gate, or in a killing volume. Killed or at the gate, it drops its coins and
// any pickup the spawner gave it.
#include <optional>
#include <string>

#include "battle/ActorState.h"
#include "battle/ActorType.h"
#include "data/DropInfo.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/routine/Routine.h"

class ActorRagdoll;
class BodyPart;
struct ActorInfo;
struct WeaponInfo;
namespace engine {
class ActiveRagdoll;
class Animator;
class AudioSource;
class NavMeshAgent;
class NavMeshObstacle;
class Transform;
}  // namespace engine

class Actor final : public engine::Component {
    PM_COMPONENT(Actor)
public:
    // The four nodes every enemy model must have (looked up when the body is created).
    static constexpr const char* kCenterNode = "Chest_jnt";
    static constexpr const char* kFireBaseNode = "Head_jnt";
    static constexpr const char* kDeadEffectNode = "Spine_jnt 1";
    static constexpr const char* kHeadMeshNode = "Head";

    static constexpr const char* kDeadEffect = "Effects/RawArts/common/effects_dead";
    static constexpr const char* kSmallEffect = "Effects/RawArts/common/effects_LB";
    static constexpr const char* kHeadShotEffects[3] = {"Effects/RawArts/common/effects_HeadShot_01",
                                                        "Effects/RawArts/common/effects_HeadShot_02",
                                                        "Effects/RawArts/common/effects_HeadShot_03"};
    static constexpr const char* kSpawnEffects[3] = {"Effects/RawArts/common/effects_Born_Drill",
                                                     "Effects/RawArts/common/effects_Born_Fly",
                                                     "Effects/RawArts/common/effects_Born_Transfer"};
    static constexpr const char* kCoinPrefab = "Props/Prop_01";

    // The id the next created actor takes; counts up from 1 over the app run.
    static inline int NextUniqueId = 1;

    int UniqueId = 0;
    const ActorInfo* Info = nullptr;  // the shared record of the enemy type
    ::ActorType ActorType = ::ActorType::Normal;
    double health = 5.0;
    double headHealth = 5.0;
    float ForceScale = 1.f;
    ActorState state = ActorState::Idle;
    float stateDuration = 0.f;
    std::string spawnAnimName;

    engine::Ref<engine::Animator> AnimationController;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<ActorRagdoll> RagdollAndIK;
    engine::Ref<engine::ActiveRagdoll> ragdoll;

    engine::Ref<engine::Transform> HipsTransform;        // "Chest_jnt": the centre point
    engine::Ref<engine::Transform> FireBaseTransform;    // "Head_jnt"
    engine::Ref<engine::Transform> DeadEffectTransfrom;  // "Spine_jnt 1"
    engine::Ref<engine::Transform> HeadMeshTransform;    // "Head"

    std::optional<::DropInfo> DropInfo;  // extra pickup given by the spawner
    bool isDropped = false;
    bool DeadByHead = false;
    engine::Ref<engine::GameObject> actorTypeSmallEffect;

    // An armed actor's weapon; the spawner never arms an enemy, so this stays none.
    const ::WeaponInfo* WeaponInfo = nullptr;

    // Body and head health grown by the current level (after Info and ActorType are set).
    void Init();
    // One hit: from a blast on the whole body (no part), or on one body part.
    void OnTakeDamage(const ::WeaponInfo& attacker);
    void OnTakeDamage(const ::WeaponInfo& attacker, BodyPart* part);
    void ToState(ActorState newState);
    void ToFaint();
    // Death at the defence gate.
    void ForceDead();
    // Death in a killing volume (or when its balloon is shot): a corpse, no drop.
    void ForceDeadWithCorpse();
    // Coins and the spawner's pickup, made once.
    void DoDrop(bool isHeadKill, BodyPart* part);

    bool IsAliving() const { return state != ActorState::Died; }
    bool IsWalking() const { return state == ActorState::Walk; }
    bool IsAttacking() const { return state == ActorState::Attack; }
    bool IsReloading() const { return state == ActorState::Reload; }
    bool IsBoss() const;
    ActorState currentState() const { return state; }
    float currentStateDuration() const { return stateDuration; }
    double Health() const { return health; }
    double HeadHealth() const { return headHealth; }
    engine::Vector3 CenterPosition() const;

    // Scale of effects on this body: x2 for a boss, x0.25 for a small enemy.
    float EffectScale() const;

    // Whether `body` has the four nodes the actor looks up; names the first missing one.
    static bool HasRequiredNodes(engine::GameObject& body, std::string* missing = nullptr);

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Routine SpawnRoutine();
    engine::Routine DeathRoutine();
    engine::Routine ForceDeadRoutine();
    engine::Routine CorpseRoutine();
    void EnterWalk();
    void EnterSpawn();
    void StopWalk();
    void WatchWalkProgress();
    // True once the enemy is beyond reach of the guns; it is then taken off as if wound down.
    bool LeftTheField();
    void SetRagdollKinematic(bool kinematic);
    void MarkDead(bool corpseLayer);
    void DestroySmallEffect();
    void SpawnDeadEffect();
    void ScheduleDeadEffect();
    void HitHead(const ::WeaponInfo& attacker, BodyPart& part);
    void DisableColliders();
    engine::GameObject* MakeDrop(const ::DropInfo& info, const engine::Vector3& position);
    void FinishDeath();

    engine::RoutineHandle deathRoutine_;
    // The walk's closest approach to its destination so far, and how long it has not improved.
    float walkClosest_ = 0.f;
    float walkStalled_ = 0.f;
    bool lost_ = false;
    // A hit that does not kill jerks the chest back; this much of the flinch is left (seconds).
    float flinch_ = 0.f;
};
