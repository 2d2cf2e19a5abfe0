// Reload, muzzle flash and the timed steps of ArmControllerScript.
#include <spdlog/spdlog.h>

#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/SuperFireInfo.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/ArmControllerScript.h"

using namespace engine;

namespace {
// The flash ends on the first RunTimedSteps at or after this delay. At 60 frames a second a flash
// lit at time t is still on at t + 0.017 and goes out at t + 0.033.
constexpr float kMuzzleFlashTime = 0.02f;
constexpr float kCasingLife = 5.f;
}  // namespace

// Without a game world the answer is no, so a weapon outside a battle reloads normally.
bool ArmControllerScript::UsingTempWeaponNow() {
    return GameWorld::Instance != nullptr && GameWorld::Instance->IsUseTempWeapon;
}

// The isReloading test keeps a second press from restarting the animation. StartReload still turns
// down a full magazine.
void ArmControllerScript::ManualReload() {
    if (isReloading || projectileWeapon || isMeleeWeapon || grenade || minigun) return;
    StartReload();
}

// Starts the reload without adding a round or setting isReloading. TrackAnimationState sets that
// flag once the animator reports a reload state, and calls Refill when the reload state is left.
void ArmControllerScript::StartReload() {
    // This comes before the temporary weapon test, so a full temporary weapon does not give its
    // slot back.
    if (currentAmmo >= MagazineSize()) return;
    if (UsingTempWeaponNow()) {
        // Temporary weapons never reload: a spent one hands back the previous slot.
        EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
        return;
    }
    // FlamethrowerPath leaves the flame alone while isReloading is set, so without this stop the
    // smoke, light and sound could run on through the reload.
    if (flamethrower) StopFlame();
    if (animator_) {
        // The start point is indexed by the rounds left; the tables are checked against the
        // magazine at load, and a magazine beyond them (infinite ammunition) starts from 0.
        const std::vector<float>* points = weaponInfo ? &weaponInfo->ReloadAnimationPercent : nullptr;
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge index. With a table of 31 entries, 3 rounds left picks entry 3, while 40 rounds
        // left falls outside and starts at 0.
        const auto index = static_cast<size_t>(currentAmmo < 0 ? 0 : currentAmmo);
        animator_->Play("Reload", 0, points && index < points->size() ? (*points)[index] : 0.f);
    }
    PlayClip(reloadClip_);
    if (casingOnReload) Schedule(casingDelay, Timed::Casings);
    if (outOfAmmo && hasBulletInMag) {
        HideBulletsInMag(true);
        Schedule(enableBulletTimer, Timed::ShowBulletsInMag);
    }
}

// Sets the count rather than adding to it, so a repeated call changes nothing: 7 rounds left of 30
// become 30 however often it runs.
void ArmControllerScript::Refill() {
    if (weaponInfo && weaponInfo->ReloadOneByOne) return;  // only the inserted rounds count
    currentAmmo = MagazineSize();
}

// Reached through the "AddOneAmmo" message. The cap keeps a surplus event from overfilling: with a
// magazine of 8, the event at 7 rounds gives 8 and blends into the closing animation, and another
// event leaves the count at 8.
void ArmControllerScript::AddOneAmmo() {
    currentAmmo = std::min(currentAmmo + 1, MagazineSize());
    if (currentAmmo >= MagazineSize() && animator_) animator_->CrossFadeInFixedTime("Reload Close", 0.05f, 0);
}

void ArmControllerScript::HideBulletsInMag(bool hide) {
    for (const auto& b : bulletInMag)
        if (b) b->SetActive(!hide);
}

// Drops one casing at each spawn point, with that point's position and rotation. If the shared
// root is not found the casings are still created, just without a parent, and each is destroyed
// after kCasingLife.
void ArmControllerScript::DropCasings() {
    if (casingPrefab.empty()) return;
    auto model = Resources::LoadPrefab(casingPrefab);
    GameObject* root = GameObject::Find("CasingRoot");
    if (!model) return;
    for (const auto& point : casingSpawnPoints) {
        if (!point) continue;
        Transform* at = point->transform();
        GameObject* casing = Instantiate(*model, at->position(), at->rotation());
        if (root) casing->transform()->SetParent(root->transform(), true);
        Object::Destroy(casing, kCasingLife);
    }
}

void ArmControllerScript::SetMuzzleSprites(bool shown) {
    for (auto* list : {&sideMuzzle, &topMuzzle, &frontMuzzle})
        for (const auto& m : *list)
            if (m) m->SetActive(shown);
}

// Shows the flash at once and leaves its end to a timed step. A projectile weapon gets the
// super-fire look but returns before the sprites, light and particles, so it schedules no end
// either.
void ArmControllerScript::MuzzleFlash() {
    PlaySuperFireLook();
    if (projectileWeapon) return;
    if (useMuzzleflash) {
        for (auto* list : {&sideMuzzle, &topMuzzle}) {
            for (const auto& m : *list) {
                if (!m) continue;
                if (!muzzleflashSideSprites.empty()) {
                    auto* sprite = m->GetComponent<SpriteRenderer>();
                    // Each flash object draws its own pick. The emptiness test above matters
                    // because an empty list has no valid index to draw.
                    const SpriteRenderer* pick =
                        muzzleflashSideSprites[static_cast<size_t>(Random::Range(
                                                   0, static_cast<int>(muzzleflashSideSprites.size())))]
                            .get();
                    // Sprite and colour are copied together, and a pick whose sprite is already
                    // shown leaves both as they are.
                    if (sprite && pick && sprite->sprite != pick->sprite) {
                        sprite->sprite = pick->sprite;
                        sprite->color = pick->color;
                    }
                }
                m->SetActive(true);
            }
        }
        for (const auto& m : frontMuzzle)
            if (m) m->SetActive(true);
    }
    if (useLightFlash && lightFlash) lightFlash->setEnabled(true);
    if (playSmoke && smokeParticles) smokeParticles->Play();
    if (playSparks && sparkParticles) sparkParticles->Play();
    if (playTracers && bulletTracerParticles) bulletTracerParticles->Play();
    Schedule(kMuzzleFlashTime, Timed::MuzzleOff);
}

void ArmControllerScript::MuzzleOff() {
    SetMuzzleSprites(false);
    // A flamethrower's light belongs to FlameFrame and StopFlame, so the end of a flash must not
    // put it out.
    if (lightFlash && !flamethrower) lightFlash->setEnabled(false);
}

// Does nothing unless a super fire is in force. The effects are placed in the world at the
// muzzle's current pose and are given no parent.
void ArmControllerScript::PlaySuperFireLook() {
    const SuperFireInfo* super = SuperFireInForce();
    if (!super) return;
    Transform* muzzle = Muzzle();
    SpawnHitEffect(super->EffectMuzzle, muzzle->position(), muzzle->rotation(), 1.f);
    // A black hole opens where the shot lands (HandleHit); the other bullets leave the muzzle.
    if (super->SuperFireType != SuperFireType::Hole)
        SpawnHitEffect(super->EffectBullet, muzzle->position(), muzzle->rotation(), 1.5f);
    if (!super->SoundFire.empty()) PlayClip(Resources::Load<AudioClip>(super->SoundFire));
}

// Records the moment a step is due; RunTimedSteps carries it out. A flash ending at 10.02 that is
// followed by a shot at 10.01 has its end moved to 10.03, so it takes up a single slot.
void ArmControllerScript::Schedule(float delay, Timed what) {
    // One flash is shown at a time: a new shot moves its end instead of queueing another.
    if (what == Timed::MuzzleOff) {
        for (int i = 0; i < timedCount_; ++i) {
            if (timed_[static_cast<size_t>(i)].what == Timed::MuzzleOff) {
                timed_[static_cast<size_t>(i)].at = Time::time() + delay;
                return;
            }
        }
    }
    // When the list is full the step runs early instead of being dropped; a lost MuzzleOff, for
    // instance, would leave the flash showing.
    if (timedCount_ >= kMaxTimed) {
        spdlog::warn("weapon {}: too many timed steps; running one now", gameObject()->name());
        RunTimed(what);
        return;
    }
    timed_[static_cast<size_t>(timedCount_++)] = {Time::time() + delay, what};
}

// Goes through the unordered list once and runs what is due. Steps due in the same frame run in
// slot order, not by time.
void ArmControllerScript::RunTimedSteps() {
    const float now = Time::time();
    for (int i = 0; i < timedCount_;) {
        auto& step = timed_[static_cast<size_t>(i)];
        if (step.at > now) {
            ++i;
            continue;
        }
        const Timed what = step.what;
        // The last step fills the freed slot, so i stays put to examine it next. With three steps
        // and slot 0 due, slot 2 moves to slot 0 and the count becomes 2. The step is removed
        // before it runs, and its kind is copied first because this line overwrites it.
        step = timed_[static_cast<size_t>(--timedCount_)];
        RunTimed(what);
    }
}

void ArmControllerScript::RunTimed(Timed what) {
    switch (what) {
        case Timed::MuzzleOff:
            MuzzleOff();
            break;
        case Timed::Casings:
            DropCasings();
            break;
        case Timed::ShowBulletsInMag:
            HideBulletsInMag(false);
            break;
        // Brings back the model that StartHideGrenadeTimer hid.
        case Timed::ShowGrenade:
            if (currentProjectile) currentProjectile->SetActive(true);
            break;
        // Ends the wait begun by ProjectileShot: the model returns to the hand as the reload
        // animation starts from its beginning. A temporary weapon then also asks for the previous
        // slot.
        case Timed::ProjectileRearm:
            if (animator_) animator_->Play("Reload", 0, 0.f);
            PlayClip(reloadClip_);
            if (currentProjectile) currentProjectile->SetActive(true);
            if (UsingTempWeaponNow()) EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
            break;
    }
}
