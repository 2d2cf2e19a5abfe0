// Shots of ArmControllerScript: single shots, pellets, launcher and projectile
// shots, the flame, and what a hit does.
#include <cmath>

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "battle/ExplosiveBarrelScript.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/DamageMessage.h"
#include "data/GameDataManager.h"
#include "data/SuperFireInfo.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/ArmControllerScript.h"
#include "player/GrenadeScript.h"
#include "player/ProjectileScript.h"
#include "player/ShakeManager.h"

using namespace engine;

namespace {

constexpr float kImpactLife = 4.f;
// Forward part of a pellet's direction before it is normalized. With spreadSize at 2 the widest
// pellet leans atan(2 / 15), about 7.6 degrees, off the model's forward; a smaller value here
// widens the cone.
constexpr float kPelletForward = 15.f;
constexpr float kFlameRadius = 1.f;

// Layers of either mask stop a bullet's ray. The flame's sphere cast passes the fire-object mask
// alone.
std::uint32_t ShotMask() {
    return GameHelper::SceneLayerMasks | GameHelper::FireObjectsLayerMasks;
}

GameObject* HitObject(const RaycastHit& hit) {
    return hit.transform ? hit.transform->gameObject() : nullptr;
}

}  // namespace

// While aiming, the animator's own transitions start the shot; otherwise the Fire state restarts
// from time 0, so a shot during the last one's animation still shows from its beginning. A model
// without an animator fires all the same.
void ArmControllerScript::PlayFireAnimation() {
    if (!animator_) return;
    if (animator_->GetBool("isAiming"))
        animator_->SetTrigger("Shoot");
    else
        animator_->Play("Fire", 0, 0.f);
}

// Shots that use rounds pass through here before they announce, sound or cast anything, and a
// false result ends them. The count stops at 0, and shotsFired_ moves only when a round was really
// taken.
bool ArmControllerScript::TakeRound() {
    if (currentAmmo <= 0) return false;
    --currentAmmo;
    ++shotsFired_;
    return true;
}

// The flame passes false because it comes here on each frame that has rounds left, and would
// otherwise call LightShake every time.
void ArmControllerScript::AnnounceShot(bool haptic) {
    EventDispatcher::TriggerEvent(Texts::EventDoFire);
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
    if (haptic) ShakeManager::LightShake();
}

// Shows the shot now and queues its outcome. No round is taken yet: ResolveSingleShot does that,
// so an animation can play for a shot that then finds the magazine empty.
void ArmControllerScript::StartSingleShot() {
    PlayFireAnimation();
    MuzzleFlash();
    // The check keeps the write inside the fixed array. With 16 shots already queued, a further
    // one has been shown but takes no round and casts no ray.
    if (pendingCount_ < kMaxPending) pending_[static_cast<size_t>(pendingCount_++)] = Pending::SingleShot;
}

void ArmControllerScript::StartLauncherShot() {
    PlayFireAnimation();
    MuzzleFlash();
    if (pendingCount_ < kMaxPending) pending_[static_cast<size_t>(pendingCount_++)] = Pending::LauncherShot;
}

// The object a launcher shot creates is dropped here; only FireOnce hands it to a caller.
void ArmControllerScript::ResolvePending(Pending what) {
    if (what == Pending::SingleShot)
        ResolveSingleShot();
    else
        ResolveLauncherShot();
}

// With two shots queued and one round left, the first takes the count from 1 to 0 and the second
// ends at TakeRound without event, sound or ray.
void ArmControllerScript::ResolveSingleShot() {
    if (!TakeRound()) return;
    AnnounceShot(true);
    PlayClip(shootClip_);
    CastBullet(Muzzle()->forward(), true);
}

GameObject* ArmControllerScript::ResolveLauncherShot() {
    if (!TakeRound()) return nullptr;
    AnnounceShot(true);
    PlayClip(shootClip_);
    return CreateProjectile(Muzzle()->rotation());
}

// The whole spread costs one round, however many pellets it casts. It is settled at once instead
// of going through pending_, and the animation and flash come before the round check.
void ArmControllerScript::ShotgunShot() {
    PlayFireAnimation();
    MuzzleFlash();
    if (!TakeRound()) return;
    AnnounceShot(true);
    PlayClip(shootClip_);
    Transform* model = transform();
    for (int i = 0; i < pellets; ++i) {
        // Picks a point on a disc by radius and angle, then aims at it. As the radius itself is
        // uniform, half the pellets fall within half the radius, so they crowd toward the middle.
        // Example: r = 2 and a = 0 give (2, 0, 15), normalized to about (0.13, 0, 0.99).
        const float r = Random::Range(0.f, spreadSize);
        const float a = Random::Range(0.f, 6.2831855f);
        const Vector3 local = Vec3::Normalized(Vector3(r * std::cos(a), r * std::sin(a), kPelletForward));
        // The cone follows the model's axes although the rays start at the muzzle. False makes
        // each pellet push along its own direction and skip the surface tag table.
        CastBullet(model->TransformDirection(local), false);
    }
}

GameObject* ArmControllerScript::ProjectileShot() {
    if (!TakeRound()) return nullptr;
    AnnounceShot(true);
    PlayClip(shootClip_);
    MuzzleFlash();
    GameObject* shot = CreateProjectile(Muzzle()->rotation());
    // The projectile in hand disappears as the fired one leaves; the re-arm step is booked
    // reloadTime ahead.
    if (currentProjectile) currentProjectile->SetActive(false);
    Schedule(reloadTime, Timed::ProjectileRearm);
    return shot;
}

void ArmControllerScript::GrenadeThrow() {
    ThrowGrenade();
}

// Unlike the other shots, a throw neither takes a round nor announces itself, so currentAmmo does
// not limit it here. The grenade starts at the muzzle but is turned like the model.
GameObject* ArmControllerScript::ThrowGrenade() {
    PlayClip(shootClip_);
    GameObject* thrown = CreateProjectile(transform()->rotation());
    // Raised last, when the grenade already exists and holds its weapon record, so the throw no
    // longer depends on what a listener does to the weapon in hand.
    if (UsingTempWeaponNow()) EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
    return thrown;
}

// The order of the tests settles the kind when several flags are set: with both grenade and
// projectileWeapon true, a grenade is thrown. The result is null for kinds that throw nothing, and
// also when a launcher or projectile weapon has no round or no prefab.
GameObject* ArmControllerScript::FireOnce() {
    if (isMeleeWeapon) {
        MeleeStrike();
    } else if (flamethrower) {
        FlameFrame();
    } else if (grenade) {
        return ThrowGrenade();
    } else if (projectileWeapon) {
        return ProjectileShot();
    } else if (SpreadsShots()) {
        ShotgunShot();
    } else {
        // Repeats the visible half of StartSingleShot but resolves directly, so a launcher's
        // object can be returned now and pending_ stays untouched.
        PlayFireAnimation();
        MuzzleFlash();
        if (grenadeLauncher) return ResolveLauncherShot();
        ResolveSingleShot();
    }
    return nullptr;
}

void ArmControllerScript::MeleeStrike() {
    // The swing's blow (an event of the attack clip) reaches down the aim line like a shot,
    // without a round: the dead never come closer than the gate. The aim line is the weapon's
    // own forward: the blade's tip turns with the swing.
    AnnounceShot(true);
    // Only the direction comes from the model: CastBullet still starts the ray at the muzzle and
    // gives it the full bulletDistance.
    CastBullet(transform()->forward(), true);
}

void ArmControllerScript::StartHideGrenadeTimer() {
    if (currentProjectile) currentProjectile->SetActive(false);
    Schedule(showGrenadeTimer, Timed::ShowGrenade);
}

// The position is always the muzzle's; the caller chooses the rotation. Without a loaded prefab
// the result is null, and a launcher or projectile shot has spent its round by then.
GameObject* ArmControllerScript::CreateProjectile(const Quaternion& rotation) {
    if (!projectilePrefab_) return nullptr;
    GameObject* go = Instantiate(*projectilePrefab_, Muzzle()->position(), rotation);
    if (auto* p = go->GetComponent<ProjectileScript>()) p->WeaponInfo = weaponInfo;
    if (auto* g = go->GetComponent<GrenadeScript>()) g->WeaponInfo = weaponInfo;
    return go;
}

void ArmControllerScript::FlameFrame() {
    if (currentAmmo > 0) {
        TakeRound();
        AnnounceShot(false);
        // The isPlaying tests here and on the sound let both run on across frames; starting them
        // on every call would keep them at their first instant.
        if (smokeParticles && !smokeParticles->isPlaying()) smokeParticles->Play();
        if (lightFlash) lightFlash->setEnabled(true);
    }
    if (mainAudioSource && !mainAudioSource->isPlaying()) {
        mainAudioSource->clip = shootClip_;
        mainAudioSource->Play();
    }
    Transform* muzzle = Muzzle();
    RaycastHit hit;
    if (!Physics::SphereCast(muzzle->position(), kFlameRadius, muzzle->forward(), hit, bulletDistance,
                             GameHelper::FireObjectsLayerMasks, QueryTriggerInteraction::Ignore))
        return;
    GameObject* target = HitObject(hit);
    const Quaternion look = Quat::LookRotation(hit.normal);
    if (!weaponInfo || !target) return;
    if (hit.rigidbody) {
        hit.rigidbody->AddForce(transform()->forward() * bulletForce * PushFactor(hit.collider));
        // An actor gets two effects, this one and the scene effect below. This one is parented to
        // the target so that it moves along with it; HandleHit passes no parent.
        if (target->layer() == GameHelper::ActorLayer)
            SpawnHitEffect(weaponInfo->HitActorName, hit.point, look, weaponInfo->HitActorLife,
                           target->transform());
        SpawnHitEffect(weaponInfo->HitSceneName, hit.point, look, weaponInfo->HitSceneLife);
        target->SendMessage(DamageMessage::Name, DamageMessage::Make(*weaponInfo));
    } else {
        SpawnHitEffect(weaponInfo->HitSceneName, hit.point, look, weaponInfo->HitSceneLife);
    }
}

// Ends what FlameFrame leaves running between calls: smoke, sound and light.
void ArmControllerScript::StopFlame() {
    if (smokeParticles) smokeParticles->Stop();
    if (mainAudioSource && mainAudioSource->isPlaying()) mainAudioSource->Stop();
    if (lightFlash) lightFlash->setEnabled(false);
}

// Any missing link, be it no collider, no body part or no actor, leaves the plain factor 10.
// Callers multiply by bulletForce: at 500, an actor with ForceScale 0.5 is pushed with 2500
// instead of 5000.
float ArmControllerScript::PushFactor(const Collider* collider) const {
    const auto* part = collider ? collider->gameObject()->GetComponent<BodyPart>() : nullptr;
    const Actor* owner = part ? part->actor.get() : nullptr;
    return 10.f * (owner ? owner->ForceScale : 1.f);
}

// A miss has no effect beyond the round already spent. The flag also picks the push: the model's
// forward for single shots and melee, the ray's own direction for pellets.
void ArmControllerScript::CastBullet(const Vector3& direction, bool surfaceImpacts) {
    RaycastHit hit;
    if (Physics::Raycast(Muzzle()->position(), direction, hit, bulletDistance, ShotMask(),
                         QueryTriggerInteraction::Ignore))
        HandleHit(hit, surfaceImpacts ? transform()->forward() : direction, surfaceImpacts);
}

void ArmControllerScript::HandleHit(const RaycastHit& hit, const Vector3& pushDirection,
                                    bool surfaceImpacts) {
    GameObject* target = HitObject(hit);
    if (!target) return;
    const Quaternion look = Quat::LookRotation(hit.normal);
    const SuperFireInfo* super = SuperFireInForce();
    // The rigidbody decides: a hit with one is pushed and sent damage, while a hit without one
    // only shows the scene effect. Super-fire effects and tag reactions below apply to both.
    if (hit.rigidbody) {
        hit.rigidbody->AddForce(pushDirection * bulletForce * PushFactor(hit.collider));
        if (weaponInfo && target->layer() == GameHelper::ActorLayer)
            SpawnHitEffect(weaponInfo->HitActorName, hit.point, look, weaponInfo->HitActorLife);
        if (weaponInfo) SpawnHitEffect(weaponInfo->HitSceneName, hit.point, look, weaponInfo->HitSceneLife);
        if (weaponInfo) target->SendMessage(DamageMessage::Name, DamageMessage::Make(*weaponInfo));
    } else if (weaponInfo) {
        SpawnHitEffect(weaponInfo->HitSceneName, hit.point, look, weaponInfo->HitSceneLife);
    }
    if (super) {
        SpawnHitEffect(super->EffectHit, hit.point, look, 1.5f);
        // The Hole type adds a second effect that outlasts the first, 2.5 against 1.5.
        if (super->SuperFireType == SuperFireType::Hole)
            SpawnHitEffect(super->EffectBullet, hit.point, look, 2.5f);
        // Only the first sound is used. The list is tested for emptiness before front() is called
        // on it.
        if (!super->SoundHit.empty() && !super->SoundHit.front().empty())
            PlayClip(Resources::Load<AudioClip>(super->SoundHit.front()));
    }
    ReactToTag(target, hit);
    if (surfaceImpacts) SurfaceImpacts(target, hit);
}

void ArmControllerScript::ReactToTag(GameObject* target, const RaycastHit& hit) {
    if (target->CompareTag("Target") || target->CompareTag("GasTank")) {
        CreateImpact(metalImpactPrefab, hit);
        target->SendMessage("OnHit");
    } else if (ExplosiveBarrelScript::SetOff(*target)) {
        CreateImpact(metalImpactPrefab, hit);
    }
}

void ArmControllerScript::SurfaceImpacts(GameObject* target, const RaycastHit& hit) {
    // Points at this object's own fields and is rebuilt per call, so changed tags or prefabs count
    // from the next hit. The loop does not stop at a match: two entries given the same tag would
    // both create an impact.
    const std::pair<const std::string*, const std::string*> table[] = {
        {&metalImpactStaticTag, &metalImpactStaticPrefab},       {&metalImpactTag, &metalImpactPrefab},
        {&woodImpactStaticTag, &woodImpactStaticPrefab},         {&woodImpactTag, &woodImpactPrefab},
        {&concreteImpactStaticTag, &concreteImpactStaticPrefab}, {&concreteImpactTag, &concreteImpactPrefab},
        {&dirtImpactStaticTag, &dirtImpactStaticPrefab},         {&dirtImpactTag, &dirtImpactPrefab},
    };
    for (const auto& [tag, prefab] : table)
        if (target->CompareTag(*tag)) CreateImpact(*prefab, hit);
}

void ArmControllerScript::CreateImpact(const std::string& prefab, const RaycastHit& hit) {
    if (prefab.empty()) return;
    auto model = Resources::LoadPrefab(prefab);
    if (!model) return;
    // Turns the prefab's forward axis onto the surface normal, so on a level floor it faces
    // straight up.
    GameObject* go = Instantiate(*model, hit.point, Quat::FromToRotation(Vec3::forward, hit.normal));
    Object::Destroy(go, kImpactLife);
}

// With a game world the effect and its lifetime are handed over to it; without one, the object is
// created here and its removal booked here too.
void ArmControllerScript::SpawnHitEffect(const std::string& name, const Vector3& at,
                                         const Quaternion& rotation, float life, Transform* parent) const {
    if (name.empty()) return;
    GameObject* fx = nullptr;
    if (GameWorld::Instance) {
        fx = GameWorld::Instance->SpawnEffect(name, at, rotation, life);
    } else if (auto model = Resources::LoadPrefab(name)) {
        fx = Instantiate(*model, at, rotation);
        Object::Destroy(fx, life);
    }
    if (fx && parent) fx->transform()->SetParent(parent, true);
}

// Null means no super-fire look: HandleHit then adds no extra effect or sound.
const SuperFireInfo* ArmControllerScript::SuperFireInForce() const {
    if (!superFire || !GameFlow::Instance) return nullptr;
    return GameDataManager::FindSuperFireInfo(GameFlow::Instance->SuperFireIdInForce());
}
