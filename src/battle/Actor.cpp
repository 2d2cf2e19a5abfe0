/*
 * Runs one enemy from spawn to removal. Start adds the navigation parts and launches SpawnRoutine,
 * which plays the rise animation and then starts the walk; Update watches for arrival, a stall or
 * a drift off the field. Hits lower two health pools, and when either is empty the body goes
 * through ToState into DeathRoutine, while the two forced deaths mark the state themselves. All
 * three deaths end in FinishDeath, which reports to GameWorld and destroys the object. Init needs
 * Info to be set first.
 */
#include "battle/Actor.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/ActorRagdoll.h"
#include "battle/BodyPart.h"
#include "battle/GameWorld.h"
#include "battle/PropHandler.h"
#include "common/CameraSound.h"
#include "common/EventDispatcher.h"
#include "common/EventSounds.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "data/ActorInfo.h"
#include "data/DamageMessage.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kCrossFade = 0.05f;
constexpr float kArriveDistance = 0.5f;
constexpr float kFlinchTime = 0.18f;    // seconds a hit jerks the chest back
constexpr float kFlinchDegrees = 14.f;  // how far back, at the start
// A walker that has come no closer to its destination for this long is stuck (its corridor caught
// on an edge of the mesh, or wedged between props) and hops this far towards the gate.
constexpr float kWalkStallSeconds = 8.f;
constexpr float kWalkProgressStep = 0.5f;
constexpr float kUnstickHop = 2.5f;
// An enemy this far from the gate (a balloon that drifted off, a body flung out of the world)
// can no longer be reached or shot, and would hold its sub-level for ever.
constexpr float kLostDistance = 250.f;
constexpr float kCorpseLinger = 1.5f;
constexpr float kCollidersOffLinger = 1.f;

GameObject* Effect(std::string_view path, const Vector3& position, const engine::Quaternion& rotation,
                   float life) {
    return GameWorld::Instance ? GameWorld::Instance->SpawnEffect(path, position, rotation, life) : nullptr;
}

void Scale(GameObject* effect, float s) {
    if (effect) effect->transform()->setLocalScale(effect->transform()->localScale() * s);
}

}  // namespace

void Actor::Awake() {
    GameHelper::SetupLayers();
    HipsTransform = GameHelper::FindInChildren(gameObject(), kCenterNode);
    FireBaseTransform = GameHelper::FindInChildren(gameObject(), kFireBaseNode);
    DeadEffectTransfrom = GameHelper::FindInChildren(gameObject(), kDeadEffectNode);
    HeadMeshTransform = GameHelper::FindInChildren(gameObject(), kHeadMeshNode);
    std::string missing;
    // A missing node is only logged: the actor lives on with a null reference, which is why later
    // code tests these nodes before use.
    if (!HasRequiredNodes(*gameObject(), &missing))
        spdlog::error("Actor {}: the model has no node \"{}\"", gameObject()->name(), missing);
    UniqueId = NextUniqueId++;
}

bool Actor::HasRequiredNodes(GameObject& body, std::string* missing) {
    for (const char* name : {kCenterNode, kFireBaseNode, kDeadEffectNode, kHeadMeshNode}) {
        if (GameHelper::FindInChildren(&body, name)) continue;
        if (missing) *missing = name;
        return false;
    }
    return true;
}

void Actor::Init() {
    if (!Info) throw std::logic_error("Actor::Init without an enemy type");
    ForceScale = Info->ForceScale;
    const int g = std::min(GameFlow::Current().player.currentLevel, StaticDatas::MaxEnemyHPGrowLevel);
    // Integer division makes the growth jump every 20 levels. Level 19 gives 19 * 0 = 0 and level
    // 45, if under the cap, gives 45 * 2 = 90, so a factor of 0.5 would add 45 health. The cast
    // comes first so that the product is worked out in 64 bits.
    const std::int64_t gk = static_cast<std::int64_t>(g) * (g / 20);
    const double f = Info->IsBoss ? StaticDatas::EnemyBossHPFactor : StaticDatas::EnemyHPFactor;
    const double h = Info->IsBoss ? StaticDatas::EnemyBossHeadHPFactor : StaticDatas::EnemyHeadHPFactor;
    health = Info->HP + std::floor(static_cast<double>(gk) * f);
    headHealth = Info->HeadHP + std::floor(static_cast<double>(gk) * h);
}

void Actor::Start() {
    isDropped = false;
    DeadByHead = false;
    GameHelper::SetLayer(gameObject(), GameHelper::ActorLayer, true);
    // Set directly, not through ToState: the entry work for Spawn, with its animation and effect,
    // waits until SpawnRoutine has passed the end of the frame.
    state = ActorState::Spawn;
    if (GameWorld::Instance) GameWorld::Instance->EnsureNavMesh();
    agent = GameHelper::GetOrAddComponent<engine::NavMeshAgent>(gameObject());
    obstacle = GameHelper::GetOrAddComponent<engine::NavMeshObstacle>(gameObject());
    source = gameObject()->GetComponent<engine::AudioSource>();
    AnimationController = gameObject()->GetComponentInChildren<engine::Animator>(true);
    RagdollAndIK = gameObject()->GetComponentInChildren<ActorRagdoll>(true);
    ragdoll = gameObject()->GetComponentInChildren<engine::ActiveRagdoll>(true);
    StartRoutine(SpawnRoutine());
}

engine::Routine Actor::SpawnRoutine() {
    co_await engine::EndOfFrame{};
    ToState(ActorState::Spawn);
    // Waits once more after ToState has called Play, so the animator can take up the clip before
    // its length is read.
    co_await engine::EndOfFrame{};
    if (!spawnAnimName.empty() && AnimationController) {
        engine::AnimatorStateInfo info = AnimationController->GetCurrentAnimatorStateInfo(0);
        // The clip may still be the target of a transition, so the next state is tried too. If
        // neither matches, there is no length to wait for and the routine goes straight on.
        if (!info.IsName(spawnAnimName)) info = AnimationController->GetNextAnimatorStateInfo(0);
        if (info.IsName(spawnAnimName)) co_await engine::WaitForSeconds{info.length};
    }
    if (WeaponInfo && AnimationController) {
        AnimationController->SetInteger("WeaponType_int", WeaponInfo->TypeId);
        AnimationController->SetFloat("Body_Horizontal_f", WeaponInfo->BodyHorivontalOffset);
        AnimationController->SetFloat("Body_Vertical_f", WeaponInfo->BodyVerticalOffset);
        AnimationController->SetInteger("MeleeType_int", WeaponInfo->MeleeType);
    }
    // The body can be killed or knocked faint while it rises; starting the walk then would
    // overwrite that state.
    if (state != ActorState::Spawn) co_return;
    SetRagdollKinematic(false);
    ToState(ActorState::Walk);
    if (ActorType == ::ActorType::Small) {
        if (auto prefab = engine::Resources::LoadPrefab(kSmallEffect)) {
            GameObject* fx = engine::Instantiate(*prefab, transform());
            fx->transform()->setLocalPosition(engine::Vec3::zero);
            fx->transform()->setLocalRotation(engine::Quat::identity);
            fx->transform()->setLocalScale(engine::Vec3::one);
            actorTypeSmallEffect = fx;
        }
    }
}

// Does the entry work of the new state, then records it and restarts its clock. The old state is
// neither checked nor wound up here, so callers such as ToFaint and SpawnRoutine test it first.
void Actor::ToState(ActorState newState) {
    switch (newState) {
        case ActorState::Idle:
            if (AnimationController) AnimationController->speed = 1;
            break;
        case ActorState::Walk:
            if (agent) EnterWalk();
            break;
        case ActorState::Faint:
            StopWalk();
            SetRagdollKinematic(false);
            break;
        case ActorState::Died:
            SetRagdollKinematic(false);
            StopWalk();
            // A further hit on a dead body starts its death over.
            StopRoutine(deathRoutine_);
            deathRoutine_ = StartRoutine(DeathRoutine());
            break;
        case ActorState::Puppet:
            if (RagdollAndIK) RagdollAndIK->ToPuppet();
            break;
        case ActorState::Spawn:
            EnterSpawn();
            break;
        case ActorState::Run:
        case ActorState::Attack:
        case ActorState::Reload:
        case ActorState::GetUp:
            break;
    }
    state = newState;
    stateDuration = 0;
}

void Actor::EnterWalk() {
    // The obstacle goes off before the agent goes on, and StopWalk does the reverse, so the body
    // does not stand as an obstacle in its own way.
    if (obstacle) obstacle->setEnabled(false);
    // A flyer's agent stays off, so Update's arrival and stall checks pass it by; LeftTheField
    // still covers it.
    if (ActorType != ::ActorType::Fly) {
        agent->setEnabled(true);
        const Vector3 target =
            GameWorld::Instance ? GameWorld::Instance->GetTargetPosition() : transform()->position();
        agent->SetDestination(target);
        agent->speed = Info ? Info->Speed : agent->speed;
        walkClosest_ = engine::Vec3::Distance(agent->destination(), transform()->position());
        walkStalled_ = 0.f;
    }
    if (AnimationController) {
        AnimationController->CrossFade("Zombie_Walk", kCrossFade, 0);
        if (Info) AnimationController->speed = Info->Speed * 2;
    }
}

void Actor::EnterSpawn() {
    SetRagdollKinematic(true);
    if (agent) agent->setEnabled(false);
    if (obstacle) obstacle->setEnabled(true);
    // One number picks both the animation and the effect, so it must stay below the three entries
    // of kSpawnEffects.
    const int i = engine::Random::Range(0, 3);
    spawnAnimName = "Spawn_" + std::to_string(i);
    if (AnimationController) {
        AnimationController->speed = 1;
        AnimationController->Play(spawnAnimName, 0, 0.f);
    }
    if (ActorType != ::ActorType::Fly) {
        GameObject* fx = Effect(kSpawnEffects[i], transform()->position(), engine::Quat::identity, 2.f);
        Scale(fx, ActorType == ::ActorType::Small ? 0.25f : 1.f);
    }
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
}

void Actor::StopWalk() {
    if (!agent || !agent->enabled()) return;
    agent->setEnabled(false);
    if (obstacle) obstacle->setEnabled(true);
    if (AnimationController) {
        AnimationController->speed = 1;
        AnimationController->CrossFade("Zombie_Idle", kCrossFade, 0);
    }
}

void Actor::SetRagdollKinematic(bool kinematic) {
    if (ragdoll) ragdoll->SetKinematic(kinematic);
}

void Actor::Update() {
    // Comes before the walking test so that it also covers flyers and fainted bodies, whose agent
    // is off.
    if (LeftTheField()) return;
    if (state != ActorState::Walk || !agent || !agent->enabled()) return;
    if (engine::Vec3::Distance(agent->destination(), transform()->position()) < kArriveDistance) {
        // Stand where it arrived; reaching the gate itself is the gate's trigger.
        agent->setEnabled(false);
        if (obstacle) obstacle->setEnabled(true);
        return;
    }
    WatchWalkProgress();
}

// Tells Update to do nothing more for a lost enemy. lost_ stays set, so ForceDead is started just
// once and later calls return true from the first test.
bool Actor::LeftTheField() {
    // Only a battle in play has a field; enemies placed outside one (tools, scenarios) are left be.
    if (lost_ || !IsAliving() || !GameWorld::Instance || !GameFlow::Instance ||
        GameFlow::Instance->state != GameState::Playing)
        return lost_;
    const GameWorld& world = *GameWorld::Instance;
    const Vector3 field =
        world.DefenseGate ? world.DefenseGate->transform()->position() : world.transform()->position();
    if (engine::Vec3::Distance(transform()->position(), field) <= kLostDistance) return false;
    lost_ = true;
    spdlog::info("{} left the field ({:.0f} m from the gate): it is taken off", gameObject()->name(),
                 engine::Vec3::Distance(transform()->position(), field));
    ForceDead();
    return true;
}

// Without this a stuck walker would hold its level for ever: nothing else ends a sub-level
// while an enemy lives, and one caught out of the guns' sight cannot be shot.
void Actor::WatchWalkProgress() {
    const Vector3 position = transform()->position();
    const Vector3 destination = agent->destination();
    const float left = engine::Vec3::Distance(destination, position);
    // Compared with the best distance so far, not with the last frame's, so slow steps add up.
    // With a best of 10 m, 9.6 m leaves the stall clock running, while 9.4 m becomes the new best
    // and resets it.
    if (left < walkClosest_ - kWalkProgressStep) {
        walkClosest_ = left;
        walkStalled_ = 0.f;
        return;
    }
    walkStalled_ += engine::Time::deltaTime();
    if (walkStalled_ < kWalkStallSeconds) return;
    // The hop is level and at most kUnstickHop long. An offset of (6, 0, 8) has length 10 and
    // becomes (1.5, 0, 2); a goal nearer than 2.5 m is hopped to directly.
    Vector3 towards = destination - position;
    towards.y = 0.f;
    if (engine::Vec3::Magnitude(towards) > kUnstickHop)
        towards = engine::Vec3::Normalized(towards) * kUnstickHop;
    spdlog::debug("{} made no way for {} s at ({:.1f}, {:.1f}), {:.1f} m from its goal: it hops on",
                  gameObject()->name(), kWalkStallSeconds, position.x, position.z, left);
    agent->Warp(position + towards);
    // Set again after the warp so that the route starts from the new place. The best distance is
    // then measured from where the body now stands, which gives the walker another full 8 s before
    // the next hop.
    agent->SetDestination(destination);
    walkClosest_ = engine::Vec3::Distance(destination, transform()->position());
    walkStalled_ = 0.f;
}

void Actor::FixedUpdate() {
    stateDuration += engine::Time::fixedDeltaTime();
}

void Actor::ToFaint() {
    // A corpse stays dead: a blast over it must not bring it back to a living state.
    if (!IsAliving() || ActorType == ::ActorType::Fly || !RagdollAndIK) return;
    RagdollAndIK->ToPuppet();
    ToState(ActorState::Faint);
}

bool Actor::IsBoss() const {
    return Info && Info->IsBoss;
}

Vector3 Actor::CenterPosition() const {
    if (Transform* hips = HipsTransform.get()) return hips->position();
    return transform()->position();
}

float Actor::EffectScale() const {
    if (IsBoss()) return 2.f;
    return ActorType == ::ActorType::Small ? 0.25f : 1.f;
}

// ---- damage

void Actor::OnTakeDamage(const ::WeaponInfo& attacker) {
    OnTakeDamage(attacker, nullptr);
}

void Actor::OnTakeDamage(const ::WeaponInfo& attacker, BodyPart* part) {
    // A head hit costs both pools: the body loses the damage here and HitHead takes the same
    // amount from the head. Either pool at zero kills, so with 100 body, 30 head and 40 damage to
    // the head, the body has 60 left but the head is at -10 and the enemy dies.
    health -= attacker.Damage();
    const bool headHit = part && part->IsHead();
    if (headHit) HitHead(attacker, *part);
    // A shot into the body is heard as a thud; a blast (no part) is heard as the blast.
    else if (part)
        CameraSound::Play(EventSounds::FleshHit);
    if (health > 0 && headHealth > 0) {
        flinch_ = kFlinchTime;
        return;
    }
    ToState(ActorState::Died);
    if (auto clip = engine::Resources::Load<engine::AudioClip>(EventSounds::Death))
        engine::AudioSource::PlayClipAtPoint(clip, transform()->position());
    ScheduleDeadEffect();
    DoDrop(headHit, part);
}

// After the animation has posed the body: the chest leans back by the flinch still left, so every
// hit that does not kill shows on the body (the pose the next frame animates is clean again).
void Actor::LateUpdate() {
    if (flinch_ <= 0.f) return;
    flinch_ = std::max(0.f, flinch_ - engine::Time::deltaTime());
    Transform* chest = HipsTransform.get();
    if (!chest || state == ActorState::Died) return;
    // The lean fades evenly: after 0.06 s of the 0.18 s, 0.12 s is left, k is 2/3 and the chest
    // tilts by about 9.3 degrees.
    const float k = flinch_ / kFlinchTime;
    chest->setLocalRotation(chest->localRotation() * engine::Quat::Euler(-kFlinchDegrees * k, 0.f, 0.f));
}

// Called after the body's health is lowered but before ToState, so state still shows whether the
// body was dead before this hit. Each head hit gets the sound and the first effect; the burst is
// kept for the hit that kills.
void Actor::HitHead(const ::WeaponInfo& attacker, BodyPart& part) {
    headHealth -= attacker.Damage();
    CameraSound::Play(EventSounds::HeadShot);
    Transform* at = part.transform();
    const float s = EffectScale();
    Scale(Effect(kHeadShotEffects[0], at->position(), at->rotation(), 4.f), s);
    // A head hit that empties only the body's health passes this test as well and counts as a head
    // kill.
    if (state == ActorState::Died || (health > 0 && headHealth > 0)) return;
    DeadByHead = true;
    EventDispatcher::TriggerEvent(Texts::EventOnHeadShot);
    if (HeadMeshTransform) HeadMeshTransform->gameObject()->SetActive(false);
    // The burst sprays sideways out of the neck: its up axis along the part's left.
    const engine::Quaternion sideways = engine::Quat::FromToRotation(engine::Vec3::up, -at->right());
    if (GameObject* fx = Effect(kHeadShotEffects[1], at->position(), sideways, 4.f)) {
        // Attached to the part so that it moves with the body; the first and third effects stay
        // where they were spawned.
        fx->transform()->SetParent(at, true);
        Scale(fx, s);
    }
    Scale(Effect(kHeadShotEffects[2], at->position(), sideways, 4.f), s);
}

void Actor::ScheduleDeadEffect() {
    // The timer may fire after the actor is gone, so it holds a Ref and tests it instead of
    // capturing this.
    engine::Ref<Actor> self(this);
    TimerDelay::Schedule(0.1f, [self] {
        Actor* a = self.get();
        if (!a || !a->DeadEffectTransfrom) return;
        Effect(kDeadEffect, a->DeadEffectTransfrom->position(), a->transform()->rotation(), 4.f);
    });
}

// Shows the effect at once, for the forced deaths: ForceDeadRoutine destroys the body a frame
// later, and a 0.1 s timer could then find no actor left.
void Actor::SpawnDeadEffect() {
    const Vector3 at = DeadEffectTransfrom ? DeadEffectTransfrom->position() : transform()->position();
    Effect(kDeadEffect, at, transform()->rotation(), 4.f);
}

// ---- deaths

void Actor::MarkDead(bool corpseLayer) {
    // Written directly, since ToState(Died) would start another DeathRoutine on top of the death
    // routine that is calling.
    state = ActorState::Died;
    stateDuration = 0;
    if (corpseLayer) GameHelper::SetLayer(gameObject(), GameHelper::CorpseLayer, true);
}

void Actor::DestroySmallEffect() {
    if (ActorType == ::ActorType::Small && actorTypeSmallEffect)
        engine::Object::Destroy(actorTypeSmallEffect.get());
}

void Actor::DisableColliders() {
    std::vector<engine::Collider*> colliders;
    gameObject()->GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders) c->setEnabled(false);
}

void Actor::FinishDeath() {
    // The world is told first, while the actor it is handed still exists.
    if (GameWorld::Instance) GameWorld::Instance->OnActorDied(*this);
    engine::Object::Destroy(gameObject());
}

// Only this death triggers EventOnKill; the two forced ones do not, so its listeners do not hear
// of enemies lost at the gate or in a killing volume.
engine::Routine Actor::DeathRoutine() {
    MarkDead(true);
    EventDispatcher::TriggerEvent(Texts::EventOnKill);
    DestroySmallEffect();
    co_await engine::WaitForSeconds{kCorpseLinger};
    DisableColliders();
    co_await engine::WaitForSeconds{kCollidersOffLinger};
    FinishDeath();
}

void Actor::ForceDead() {
    StartRoutine(ForceDeadRoutine());
}

// Leaves no corpse, unlike the other two deaths: the layer stays as it is and the body goes on the
// next frame. The coins are those of a body kill, dropped at the actor's own position.
engine::Routine Actor::ForceDeadRoutine() {
    DoDrop(false, nullptr);
    SetRagdollKinematic(false);
    MarkDead(false);
    DestroySmallEffect();
    SpawnDeadEffect();
    co_await engine::NextFrame{};
    FinishDeath();
}

void Actor::ForceDeadWithCorpse() {
    StartRoutine(CorpseRoutine());
}

engine::Routine Actor::CorpseRoutine() {
    // The body stops where it died and falls limp, as in any other death.
    StopWalk();
    SetRagdollKinematic(false);
    MarkDead(true);
    DestroySmallEffect();
    SpawnDeadEffect();
    co_await engine::WaitForSeconds{kCorpseLinger};
    DisableColliders();
    co_await engine::WaitForSeconds{kCollidersOffLinger};
    FinishDeath();
}

// ---- drops

void Actor::DoDrop(bool isHeadKill, BodyPart* part) {
    // A corpse can be hit again and come back here, so the flag keeps it from paying out a second
    // time.
    if (isDropped) return;
    const int coins = GameDataManager::GetKillCoinCount(IsBoss(), isHeadKill);
    ::DropInfo coin;
    coin.Type = DropType::Coin;
    coin.PrefabPath = kCoinPrefab;
    coin.RewardCount = coins;
    coin.IsHeadKill = isHeadKill;
    coin.Life = 3.f;
    const Vector3 at = part ? part->transform()->position() : transform()->position();
    MakeDrop(coin, at);
    if (!IsBoss() && DropInfo) MakeDrop(*DropInfo, at);
    isDropped = true;
}

GameObject* Actor::MakeDrop(const ::DropInfo& info, const Vector3& position) {
    auto prefab = engine::Resources::LoadPrefab(info.PrefabPath);
    if (!prefab) {
        spdlog::error("Actor {}: no pickup model \"{}\"", UniqueId, info.PrefabPath);
        return nullptr;
    }
    GameObject* drop = engine::Instantiate(*prefab, position, engine::Quat::identity);
    if (auto* handler = drop->GetComponent<PropHandler>()) handler->Init(info);
    // The throw does not point down: the random part's height lies between -1 and 1, so adding up
    // and multiplying by 5 gives an upward speed of 0 to 10, with at most 5 sideways.
    if (auto* body = drop->GetComponent<engine::Rigidbody>())
        body->setVelocity((engine::Random::insideUnitSphere() + engine::Vec3::up) * 5.f);
    return drop;
}

// ---- messages and fields

bool Actor::OnMessage(std::string_view name, const std::any& arg) {
    if (name != DamageMessage::Name) return false;
    // Damage that comes as a message has no part, so it cannot count as a head hit. The message is
    // reported as handled even if Read yields nothing.
    if (const ::WeaponInfo* attacker = DamageMessage::Read(arg)) OnTakeDamage(*attacker);
    return true;
}

void Actor::Reflect(engine::Reflector& r) {
    r.Field("UniqueId", UniqueId);
    r.Field("ActorType", ActorType);
    r.Field("health", health);
    r.Field("headHealth", headHealth);
    r.Field("ForceScale", ForceScale);
    r.Field("state", state);
    r.Field("stateDuration", stateDuration);
    r.Field("spawnAnimName", spawnAnimName);
    r.Field("isDropped", isDropped);
    r.Field("DeadByHead", DeadByHead);
    // Info is written out but not read back, because it points to a record the actor shares and
    // does not own.
    if (r.writing() && Info) {
        nlohmann::json info = *Info;
        r.Field("Info", info);
    }
    // The spawner's extra pickup, null when it carries none; the driver may give or take one.
    nlohmann::json drop = DropInfo ? nlohmann::json(*DropInfo) : nlohmann::json(nullptr);
    r.Field("DropInfo", drop);
    // Input without the key leaves the pickup alone, null removes it, and an object replaces it.
    if (r.reading() && r.input().contains("DropInfo"))
        DropInfo = drop.is_null() ? std::nullopt : std::optional<::DropInfo>(drop.get<::DropInfo>());
    r.Method("ToFaint", [this](const nlohmann::json&) {
        ToFaint();
        return nlohmann::json();
    });
    r.Method("ForceDead", [this](const nlohmann::json&) {
        ForceDead();
        return nlohmann::json();
    });
    r.Method("ForceDeadWithCorpse", [this](const nlohmann::json&) {
        ForceDeadWithCorpse();
        return nlohmann::json();
    });
}
