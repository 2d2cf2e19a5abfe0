/*
 * Drives one weapon: turns the fire flags into shots, swings, throws and reloads, and takes the
 * animator's current state as the word on what the weapon is doing. Each Update first copies that
 * state into flags, then runs the fire paths, which test the flags and return early for weapons of
 * another kind. Shots queued during the frame are resolved in LateUpdate. Named messages reach the
 * ammo, grenade and melee steps through OnMessage.
 */
#include "player/ArmControllerScript.h"

#include <spdlog/spdlog.h>

#include "battle/GameWorld.h"
#include "data/StaticDatas.h"
#include "data/SuperFireInfo.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr const char* kCasingRoot = "CasingRoot";

bool RapidReloadOn() {
    return GameWorld::Instance != nullptr && GameWorld::Instance->IsRapidReload;
}

// The names must match the animator's states exactly. A reload state under another name would not
// count as a reload in TrackAnimationState.
bool IsReloadState(const AnimatorStateInfo& s) {
    if (s.IsName("Reload")) return true;
    static constexpr std::string_view kInserts[] = {"Reload Insert 1", "Reload Insert 2", "Reload Insert 3",
                                                    "Reload Insert 4", "Reload Insert 5", "Reload Insert 6"};
    for (auto name : kInserts)
        if (s.IsName(name)) return true;
    return false;
}

// An empty path means the weapon has no such sound. The null clip it yields is skipped by
// PlayClip.
std::shared_ptr<const AudioClip> LoadClip(const std::string& path) {
    return path.empty() ? nullptr : Resources::Load<AudioClip>(path);
}

}  // namespace

ArmControllerScript::ArmControllerScript() = default;
ArmControllerScript::~ArmControllerScript() = default;

// True when none of the special kinds is set. The fire paths use it to choose between a normal
// shot and the special ones, so a new weapon kind has to be added here too.
bool ArmControllerScript::IsPlainGun() const {
    return !projectileWeapon && !useShotgunSpread && !isMeleeWeapon && !grenade && !grenadeLauncher &&
           !flamethrower && !minigun;
}

// Weapons share one root, looked up by name. The first to wake creates it, and it is kept across
// scene loads.
void ArmControllerScript::EnsureCasingRoot() {
    if (!GameObject::Find(kCasingRoot)) GameObject::Create(kCasingRoot)->DontDestroyOnLoad();
}

void ArmControllerScript::Awake() {
    EnsureCasingRoot();
    animator_ = gameObject()->GetComponentInChildren<Animator>(true);
    // The base speed that reloads scale and that is put back afterwards.
    defaultSpeed = animator_ ? animator_->speed : 1.f;
    currentReloadSpeed = 1.f;
    currentAmmo = ammo;
    shootClip_ = LoadClip(shootSound);
    reloadClip_ = LoadClip(reloadSound);
    if (!projectile.empty()) {
        projectilePrefab_ = Resources::LoadPrefab(projectile);
        // A missing model is logged and the weapon carries on, so projectilePrefab_ can be null
        // even when a path is set.
        if (!projectilePrefab_)
            spdlog::error("weapon {}: no projectile model at {}", gameObject()->name(), projectile);
    }
    if (IsPlainGun()) SetMuzzleSprites(false);
    if (!isMeleeWeapon && !grenade && lightFlash) lightFlash->setEnabled(false);
    if (isMeleeWeapon) {
        if (mainAudioSource) mainAudioSource->clip = shootClip_;
        if (weaponTrail) weaponTrail->SetActive(false);
    }
    // Starts as if reloading, so the first throw or shot can't be readied until
    // TrackAnimationState has seen the model in "Idle".
    if (grenade || projectileWeapon) isGrenadeReloading = true;
}

// Zeroing the counts drops the queued shots and timed steps.
void ArmControllerScript::OnDestroy() {
    pendingCount_ = 0;
    timedCount_ = 0;
}

void ArmControllerScript::Update() {
    // MeleeAttack uses this value minus one as an index into three names, so it has to stay within
    // 1 to 3.
    if (isMeleeWeapon) randomAttackAnim = Random::Range(1, 4);
    // Goes before the fire paths so that they decide on this frame's animation state.
    TrackAnimationState();
    ProcessFireInput();
    outOfAmmo = currentAmmo == 0;
    RunTimedSteps();
}

void ArmControllerScript::LateUpdate() {
    // Shots started during this frame's updates take their rounds and cast now,
    // in the order they were started.
    for (int i = 0; i < pendingCount_; ++i) ResolvePending(pending_[static_cast<size_t>(i)]);
    pendingCount_ = 0;
}

// Overwrites the state flags from animator layer 0, so a value set elsewhere lasts only until the
// next call. Without an animator it returns at once and the flags keep their values.
void ArmControllerScript::TrackAnimationState() {
    Animator* anim = animator_.get();
    if (!anim) return;
    const AnimatorStateInfo s = anim->GetCurrentAnimatorStateInfo(0);
    isShooting = s.IsName("Fire");
    enableMinigunShooting = s.IsName("Spin");
    isAimShooting = s.IsName("Aim Fire");
    isRunning = s.IsName("Run");
    isJumping = s.IsName("Jump");
    isDrawing = s.IsName("Draw");
    const bool idle = s.IsName("Idle");
    if (usesInsert && idle) isReloading = false;
    if ((grenade || projectileWeapon) && idle) isGrenadeReloading = false;
    if (IsReloadState(s)) {
        // Applied on entering the reload only, and always from defaultSpeed, so it never
        // compounds. Rapid reload replaces currentReloadSpeed instead of adding to it: with a
        // defaultSpeed of 1 and a currentReloadSpeed of 1.5, a normal reload plays at 1.5.
        if (!isReloading)
            anim->speed =
                defaultSpeed * (RapidReloadOn() ? StaticDatas::RapidReloadSpeed : currentReloadSpeed);
        isReloading = true;
    } else {
        // For a weapon without inserts, the first update that finds the model out of its reload
        // state refills the magazine. Clearing isReloading below keeps that to once per reload.
        if (isReloading) {
            Refill();
            anim->speed = defaultSpeed;
        }
        // An insert reload stays under way until the model is back in "Idle".
        if (!usesInsert) isReloading = false;
    }
    if (isMeleeWeapon) {
        isMeleeAttacking = s.IsName("Attack 1") || s.IsName("Attack 2") || s.IsName("Attack 3");
        if (weaponTrail) weaponTrail->SetActive(isMeleeAttacking);
    }
}

// A reload normally blocks firing, but one that loads round by round may be broken off by a shot.
// With no weaponInfo, every reload blocks.
bool ArmControllerScript::Free() const {
    return !outOfAmmo && !isShooting && !isAimShooting && !isRunning && !isJumping &&
           (!isReloading || (weaponInfo && weaponInfo->ReloadOneByOne));
}

// fireRate is in shots per second: at 10, more than 0.1 seconds must have passed since lastFired.
// A rate of zero or less is never ready, and the test also keeps the division from seeing zero.
// Callers set lastFired themselves after firing.
bool ArmControllerScript::RateReady() const {
    return fireRate > 0.f && Time::time() - lastFired > 1.f / fireRate;
}

void ArmControllerScript::ProcessFireInput() {
    TapPath();
    HoldPath();
    FlamethrowerPath();
    MinigunPath();
    GrenadePath();
    ProjectileWeaponPath();
    // An empty magazine starts a reload without a key press. Blades, grenades and miniguns are
    // left out.
    if (currentAmmo == 0 && !isReloading && !isMeleeWeapon && !grenade && !minigun) StartReload();
}

// A super fire of the ManyBullets kind makes an ordinary gun fire like a shotgun. A null super
// fire means none is in force.
bool ArmControllerScript::SpreadsShots() const {
    if (useShotgunSpread) return true;
    const SuperFireInfo* super = SuperFireInForce();
    return super && super->SuperFireType == SuperFireType::ManyBullets;
}

// Automatic weapons ignore taps and fire through HoldPath. Taps don't go through RateReady; Free()
// turns them down while a fire animation plays. The first branch is for plain guns under a
// ManyBullets super fire, since IsPlainGun() is false for real shotguns.
void ArmControllerScript::TapPath() {
    if (!IsFire || automaticFire || !Free()) return;
    if (IsPlainGun() && SpreadsShots()) {
        ShotgunShot();
    } else if (IsPlainGun()) {
        StartSingleShot();
    } else if (useShotgunSpread) {
        ShotgunShot();
    } else if (grenadeLauncher) {
        StartLauncherShot();
    } else if (isMeleeWeapon) {
        MeleeAttack();
    }
}

void ArmControllerScript::MeleeAttack() {
    // Free() tests neither of these. Without them, holding fire would trigger a new swing on every
    // update.
    if (isMeleeAttacking || isDrawing) return;
    static constexpr std::string_view kAttacks[] = {"Attack 1", "Attack 2", "Attack 3"};
    // A randomAttackAnim of 2 picks index 1, "Attack 2".
    if (animator_) animator_->SetTrigger(kAttacks[static_cast<size_t>(randomAttackAnim - 1)]);
    if (mainAudioSource) mainAudioSource->Play();
}

void ArmControllerScript::HoldPath() {
    if (!IsHoldFire || !Free()) return;
    // Blades are not aimed-fire weapons, so they only ever get hold-fire: holding swings them.
    if (isMeleeWeapon) {
        MeleeAttack();
        return;
    }
    if (!(IsPlainGun() || useShotgunSpread || grenadeLauncher) || !RateReady()) return;
    if (SpreadsShots())
        ShotgunShot();
    else if (IsPlainGun())
        StartSingleShot();
    else
        StartLauncherShot();
    // Starts the wait that RateReady measures before the next held shot.
    lastFired = Time::time();
}

// Stricter than Free(): any reload stops the flame, even one that loads round by round. StopFlame
// runs on every update in which the weapon neither fires nor reloads, so it must be harmless to
// repeat.
void ArmControllerScript::FlamethrowerPath() {
    if (!flamethrower) return;
    if (IsHoldFire && !isReloading && !outOfAmmo && !isShooting && !isAimShooting && !isRunning && !isJumping)
        FlameFrame();
    else if (!isReloading)
        StopFlame();
}

// Holding fire only spins the barrels up at first. Shots begin once the animator has reached
// "Spin", which sets enableMinigunShooting, and then follow fireRate. Letting go, running dry,
// running or jumping clears "Spin Up".
void ArmControllerScript::MinigunPath() {
    if (!minigun) return;
    const bool spinning = IsHoldFire && !outOfAmmo && !isShooting && !isRunning && !isJumping;
    if (spinning && RateReady() && enableMinigunShooting) {
        StartSingleShot();
        lastFired = Time::time();
    }
    if (animator_) animator_->SetBool("Spin Up", spinning);
}

// Holding fire readies a throw or a shot; letting go releases it with `release`.
bool ArmControllerScript::HoldThenRelease(std::string_view release) {
    if (IsHoldFire) {
        // Both flags are needed. TrackAnimationState clears isGrenadeReloading while the model is
        // still in "Idle", which can happen before the "Hold" animation has begun;
        // isGrenadeHolding then still prevents a second trigger.
        if (!isGrenadeReloading && !isGrenadeHolding && !isRunning && !isJumping) {
            isGrenadeReloading = isGrenadeHolding = true;
            if (animator_) animator_->SetTrigger("Hold");
        }
        return false;
    }
    // Running or jumping only postpones the release. isGrenadeHolding stays set, so it goes out on
    // the first update after the movement ends, if fire is still up.
    if (!isGrenadeHolding || isRunning || isJumping) return false;
    isGrenadeHolding = false;
    if (animator_) animator_->SetTrigger(release);
    return true;
}

// The result is ignored because this only starts the animation; the throw itself comes with the
// "GrenadeThrow" message. ProjectileWeaponPath instead fires as soon as the release happens.
void ArmControllerScript::GrenadePath() {
    if (grenade) HoldThenRelease("Throw");
}

void ArmControllerScript::ProjectileWeaponPath() {
    if (projectileWeapon && HoldThenRelease("Shoot")) ProjectileShot();
}

// Returns false for a name it doesn't handle, so the caller can tell. Payloads are ignored.
bool ArmControllerScript::OnMessage(std::string_view name, const std::any&) {
    if (name == "AddOneAmmo") {
        AddOneAmmo();
    } else if (name == "GrenadeThrow") {
        GrenadeThrow();
    } else if (name == "StartHideGrenadeTimer") {
        StartHideGrenadeTimer();
    } else if (name == "MeleeStrike") {
        MeleeStrike();
    } else {
        return false;
    }
    return true;
}

// Falls back to the weapon's own transform when no spawn point is set, so callers always get a
// usable one.
Transform* ArmControllerScript::Muzzle() const {
    return bulletSpawnPoint ? bulletSpawnPoint->transform() : transform();
}

void ArmControllerScript::PlayClip(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && mainAudioSource) mainAudioSource->PlayOneShot(clip);
}

// The first group is run-time state, the rest mostly settings. Awake overwrites currentAmmo,
// currentReloadSpeed and defaultSpeed, so values given to them earlier don't last.
void ArmControllerScript::Reflect(Reflector& r) {
    r.Field("IsFire", IsFire);
    r.Field("IsHoldFire", IsHoldFire);
    r.Field("currentAmmo", currentAmmo);
    r.Field("currentReloadSpeed", currentReloadSpeed);
    r.Field("defaultSpeed", defaultSpeed);
    r.Field("lastFired", lastFired);
    r.Field("isReloading", isReloading);
    r.Field("outOfAmmo", outOfAmmo);
    r.Field("isShooting", isShooting);
    r.Field("isAimShooting", isAimShooting);
    r.Field("isDrawing", isDrawing);
    r.Field("isRunning", isRunning);
    r.Field("isJumping", isJumping);
    r.Field("isMeleeAttacking", isMeleeAttacking);
    r.Field("enableMinigunShooting", enableMinigunShooting);
    r.Field("isGrenadeReloading", isGrenadeReloading);
    r.Field("isGrenadeHolding", isGrenadeHolding);
    r.Field("randomAttackAnim", randomAttackAnim);
    r.Field("shotsFired", shotsFired_);

    r.Field("isMeleeWeapon", isMeleeWeapon);
    r.Field("ammo", ammo);
    r.Field("automaticFire", automaticFire);
    r.Field("fireRate", fireRate);
    r.Field("bulletDistance", bulletDistance);
    r.Field("bulletForce", bulletForce);
    r.Field("useShotgunSpread", useShotgunSpread);
    r.Field("spreadSize", spreadSize);
    r.Field("pellets", pellets);
    r.Field("projectileWeapon", projectileWeapon);
    r.Field("grenadeLauncher", grenadeLauncher);
    r.Field("projectile", projectile);
    r.Field("currentProjectile", currentProjectile);
    r.Field("reloadTime", reloadTime);
    r.Field("grenade", grenade);
    r.Field("showGrenadeTimer", showGrenadeTimer);
    r.Field("flamethrower", flamethrower);
    r.Field("minigun", minigun);
    r.Field("superFire", superFire);

    r.Field("casingOnReload", casingOnReload);
    r.Field("casingDelay", casingDelay);
    r.Field("hasBulletInMag", hasBulletInMag);
    r.Field("bulletInMag", bulletInMag);
    r.Field("enableBulletTimer", enableBulletTimer);
    r.Field("usesInsert", usesInsert);

    r.Field("metalImpactStaticTag", metalImpactStaticTag);
    r.Field("metalImpactTag", metalImpactTag);
    r.Field("woodImpactStaticTag", woodImpactStaticTag);
    r.Field("woodImpactTag", woodImpactTag);
    r.Field("concreteImpactStaticTag", concreteImpactStaticTag);
    r.Field("concreteImpactTag", concreteImpactTag);
    r.Field("dirtImpactStaticTag", dirtImpactStaticTag);
    r.Field("dirtImpactTag", dirtImpactTag);

    r.Field("useMuzzleflash", useMuzzleflash);
    r.Field("sideMuzzle", sideMuzzle);
    r.Field("topMuzzle", topMuzzle);
    r.Field("frontMuzzle", frontMuzzle);
    r.Field("muzzleflashSideSprites", muzzleflashSideSprites);
    r.Field("useLightFlash", useLightFlash);
    r.Field("lightFlash", lightFlash);
    r.Field("playSmoke", playSmoke);
    r.Field("smokeParticles", smokeParticles);
    r.Field("playSparks", playSparks);
    r.Field("sparkParticles", sparkParticles);
    r.Field("playTracers", playTracers);
    r.Field("bulletTracerParticles", bulletTracerParticles);
    r.Field("weaponTrail", weaponTrail);

    r.Field("casingPrefab", casingPrefab);
    r.Field("metalImpactStaticPrefab", metalImpactStaticPrefab);
    r.Field("metalImpactPrefab", metalImpactPrefab);
    r.Field("woodImpactStaticPrefab", woodImpactStaticPrefab);
    r.Field("woodImpactPrefab", woodImpactPrefab);
    r.Field("concreteImpactStaticPrefab", concreteImpactStaticPrefab);
    r.Field("concreteImpactPrefab", concreteImpactPrefab);
    r.Field("dirtImpactStaticPrefab", dirtImpactStaticPrefab);
    r.Field("dirtImpactPrefab", dirtImpactPrefab);

    r.Field("casingSpawnPoints", casingSpawnPoints);
    r.Field("bulletSpawnPoint", bulletSpawnPoint);
    r.Field("mainAudioSource", mainAudioSource);
    r.Field("shootSound", shootSound);
    r.Field("reloadSound", reloadSound);
    // The callbacks capture `this`, so they must not be called after the component is gone.
    r.Method("ManualReload", [this](const nlohmann::json&) {
        ManualReload();
        return nlohmann::json();
    });
    // Returns the count right after the call. A round that is only taken in LateUpdate is still
    // included.
    r.Method("FireOnce", [this](const nlohmann::json&) {
        FireOnce();
        return nlohmann::json(currentAmmo);
    });
}
