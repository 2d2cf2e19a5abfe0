#pragma once
// The weapon in the player's hands: turns the two fire inputs the player
// controller writes every frame (tap-fire IsFire, hold-fire IsHoldFire) into
// shots of the model's kind, casts the shot rays, pushes and damages what they
// hit, counts rounds, runs the reload through the model's animation, flashes
// the muzzle and drops casings. The kind is chosen by the model's flags: none of
// them is a plain gun; otherwise shotgun spread, grenade launcher, projectile
// weapon (fires on release), hand grenade, flamethrower, minigun or melee.
//
// Shots that the model's animation starts this frame are resolved after every
// Update of the frame (LateUpdate), so rounds, rays and damage of one frame are
// settled together; timed steps (muzzle flash off, casings, a projectile
// weapon's re-arm) run from a small fixed list, so firing allocates nothing.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/PhysicsTypes.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

struct WeaponInfo;
struct SuperFireInfo;

namespace engine {
class AudioClip;
class Collider;
class Prefab;
}  // namespace engine

class ArmControllerScript : public engine::Component {
    PM_COMPONENT(ArmControllerScript)
public:
    static constexpr int kInfiniteAmmo = 9999999;

    // ---- inputs (the player controller, every frame)
    bool IsFire = false;
    bool IsHoldFire = false;
    // The shared weapon record; handed to every hit and projectile.
    const WeaponInfo* weaponInfo = nullptr;

    // ---- state
    int currentAmmo = 0;
    float currentReloadSpeed = 1.f;
    float defaultSpeed = 1.f;
    float lastFired = -1e9f;
    bool isReloading = false, outOfAmmo = false, isShooting = false, isAimShooting = false, isDrawing = false,
         isRunning = false, isJumping = false, isMeleeAttacking = false, enableMinigunShooting = false;
    bool isGrenadeReloading = false, isGrenadeHolding = false;
    int randomAttackAnim = 1;

    // ---- MeleeSettings
    bool isMeleeWeapon = false;
    // ---- ShootSettings
    int ammo = 30;  // magazine size; the controller overwrites it from the weapon level
    bool automaticFire = false;
    float fireRate = 8.f;  // rate-limited shots per second
    float bulletDistance = 500.f;
    float bulletForce = 500.f;
    bool useShotgunSpread = false;
    float spreadSize = 2.f;
    int pellets = 30;
    bool projectileWeapon = false;
    bool grenadeLauncher = false;
    std::string projectile;  // resource path of what a projectile shot, launcher shot or throw creates
    engine::Ref<engine::GameObject> currentProjectile;  // shown in hand
    float reloadTime = 1.f;
    bool grenade = false;
    float showGrenadeTimer = 0.75f;
    bool flamethrower = false;
    bool minigun = false;
    // The super-fire weapon: shots take the look and pattern of the super fire in force.
    bool superFire = false;
    // ---- ReloadSettings
    bool casingOnReload = false;
    float casingDelay = 0.f;
    bool hasBulletInMag = false;
    std::vector<engine::Ref<engine::GameObject>> bulletInMag;
    float enableBulletTimer = 1.f;
    bool usesInsert = false;
    // ---- ImpactTags
    std::string metalImpactStaticTag = "Metal (Static)", metalImpactTag = "Metal",
                woodImpactStaticTag = "Wood (Static)", woodImpactTag = "Wood",
                concreteImpactStaticTag = "Concrete (Static)", concreteImpactTag = "Concrete",
                dirtImpactStaticTag = "Dirt (Static)", dirtImpactTag = "Dirt";
    // ---- Components
    bool useMuzzleflash = false;
    std::vector<engine::Ref<engine::GameObject>> sideMuzzle, topMuzzle, frontMuzzle;
    // Sprites to choose from: hidden renderers in the model whose sprite is copied.
    std::vector<engine::Ref<engine::SpriteRenderer>> muzzleflashSideSprites;
    bool useLightFlash = false;
    engine::Ref<engine::Light> lightFlash;
    bool playSmoke = false;
    engine::Ref<engine::ParticleSystem> smokeParticles;
    bool playSparks = false;
    engine::Ref<engine::ParticleSystem> sparkParticles;
    bool playTracers = false;
    engine::Ref<engine::ParticleSystem> bulletTracerParticles;
    engine::Ref<engine::GameObject> weaponTrail;
    // ---- Prefabs (resource paths)
    std::string casingPrefab;
    std::string metalImpactStaticPrefab, metalImpactPrefab, woodImpactStaticPrefab, woodImpactPrefab,
        concreteImpactStaticPrefab, concreteImpactPrefab, dirtImpactStaticPrefab, dirtImpactPrefab;
    // ---- Spawnpoints
    std::vector<engine::Ref<engine::GameObject>> casingSpawnPoints;
    engine::Ref<engine::GameObject> bulletSpawnPoint;
    // ---- AudioClips
    engine::Ref<engine::AudioSource> mainAudioSource;
    std::string shootSound, reloadSound;

    ArmControllerScript();
    ~ArmControllerScript() override;

    // The reload button: reloads unless already reloading or the kind never reloads by hand.
    void ManualReload();
    // Animation events of the model.
    void AddOneAmmo();
    void GrenadeThrow();
    void StartHideGrenadeTimer();

    bool IsPlainGun() const;
    // Fires one shot of the weapon's kind at once, past the fire inputs, the rate and the
    // animation (the reload and ammunition rules still hold); returns what it threw, if anything.
    engine::GameObject* FireOnce();
    // The magazine size in force.
    int MagazineSize() const { return ammo; }
    engine::Animator* animator() const { return animator_.get(); }
    // Rounds fired, in total, since the model was created (counted when a shot takes its round).
    int shotsFired() const { return shotsFired_; }

    void Reflect(engine::Reflector& r) override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Pending : unsigned char { SingleShot, LauncherShot };
    enum class Timed : unsigned char { MuzzleOff, Casings, ShowBulletsInMag, ProjectileRearm, ShowGrenade };
    struct TimedStep {
        float at;
        Timed what;
    };
    static constexpr int kMaxPending = 16;
    static constexpr int kMaxTimed = 32;

    // Update steps.
    void TrackAnimationState();
    void ProcessFireInput();
    bool Free() const;
    bool RateReady() const;
    void TapPath();
    bool SpreadsShots() const;
    void MeleeAttack();
    void MeleeStrike();
    void HoldPath();
    void FlamethrowerPath();
    void MinigunPath();
    bool HoldThenRelease(std::string_view release);
    void GrenadePath();
    void ProjectileWeaponPath();

    // Shots.
    void StartSingleShot();
    void StartLauncherShot();
    void ResolvePending(Pending what);
    void ResolveSingleShot();
    engine::GameObject* ResolveLauncherShot();
    void ShotgunShot();
    engine::GameObject* ProjectileShot();
    engine::GameObject* ThrowGrenade();
    void FlameFrame();
    void StopFlame();
    void PlayFireAnimation();
    bool TakeRound();
    void AnnounceShot(bool haptic);
    void CastBullet(const engine::Vector3& direction, bool surfaceImpacts);
    void HandleHit(const engine::RaycastHit& hit, const engine::Vector3& pushDirection, bool surfaceImpacts);
    void ReactToTag(engine::GameObject* target, const engine::RaycastHit& hit);
    void SurfaceImpacts(engine::GameObject* target, const engine::RaycastHit& hit);
    void CreateImpact(const std::string& prefab, const engine::RaycastHit& hit);
    engine::GameObject* CreateProjectile(const engine::Quaternion& rotation);
    void SpawnHitEffect(const std::string& name, const engine::Vector3& at,
                        const engine::Quaternion& rotation, float life,
                        engine::Transform* parent = nullptr) const;
    const SuperFireInfo* SuperFireInForce() const;
    void PlaySuperFireLook();

    // Reload.
    void StartReload();
    void Refill();
    void HideBulletsInMag(bool hide);
    void DropCasings();

    // Muzzle flash.
    void MuzzleFlash();
    void MuzzleOff();
    void SetMuzzleSprites(bool shown);

    // Timed steps.
    void Schedule(float delay, Timed what);
    void RunTimedSteps();
    void RunTimed(Timed what);

    engine::Transform* Muzzle() const;
    // Push factor of a hit collider: 10, times the enemy's force scale for a body part.
    float PushFactor(const engine::Collider* collider) const;
    static bool UsingTempWeaponNow();
    void PlayClip(const std::shared_ptr<const engine::AudioClip>& clip);
    void EnsureCasingRoot();

    engine::Ref<engine::Animator> animator_;
    std::shared_ptr<const engine::AudioClip> shootClip_, reloadClip_;
    std::shared_ptr<const engine::Prefab> projectilePrefab_;
    std::array<Pending, kMaxPending> pending_{};
    int pendingCount_ = 0;
    std::array<TimedStep, kMaxTimed> timed_{};
    int timedCount_ = 0;
    int shotsFired_ = 0;
};
