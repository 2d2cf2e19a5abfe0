/*
 * Runs a thrown grenade from creation to removal: Awake draws the force and adds the spin, Start
 * applies the throw and starts one of two timed routines. The routine alone decides when the
 * object goes; collisions arrive as messages and only count bounces and play a sound.
 */
#include "player/GrenadeScript.h"

#include "battle/Explosion.h"
#include "common/CameraSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"

using namespace engine;

void GrenadeScript::Awake() {
    throwForce = Random::Range(minimumForce, maximumForce);
    if (auto* body = GetComponent<Rigidbody>())
        body->AddTorque(Vector3(static_cast<float>(Random::Range(500, 1500)), 0.f, 0.f));
}

void GrenadeScript::Start() {
    // The lift is a fifth of the forward push: a throwForce of 600 adds 120 straight up, whatever
    // way the grenade faces.
    if (auto* body = GetComponent<Rigidbody>())
        body->AddForce(transform()->forward() * throwForce + Vec3::up * throwForce * 0.2f);
    StartRoutine(isSmokeGrenade ? Smoke() : Fuse());
}

Routine GrenadeScript::Fuse() {
    co_await WaitForSeconds{grenadeTimer};
    exploded = true;
    // Without a WeaponInfo there is no blast, but the sound and the removal still follow.
    if (WeaponInfo) Explosion::DoExplosion(transform()->position(), radius, power, *WeaponInfo);
    CameraSound::Play(ExplosionSoundClip);
    Object::Destroy(gameObject());
}

Routine GrenadeScript::Smoke() {
    // The three waits run one after another, so each counts from the end of the one before: 1, 5
    // and 3 seconds start the smoke at 1, stop it at 6 and remove the grenade at 9.
    co_await WaitForSeconds{startSmokeTime};
    if (smokeParticles) smokeParticles->Play();
    co_await WaitForSeconds{stopSmokeTime};
    if (smokeParticles) smokeParticles->Stop();
    co_await WaitForSeconds{destroyTimer};
    Object::Destroy(gameObject());
}

bool GrenadeScript::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnCollisionEnter") return false;
    ++bounces;
    if (!impactSound.empty()) {
        if (auto clip = Resources::Load<AudioClip>(impactSound))
            AudioSource::PlayClipAtPoint(clip, transform()->position());
    }
    return true;
}

void GrenadeScript::Reflect(Reflector& r) {
    r.Field("grenadeTimer", grenadeTimer);
    r.Field("radius", radius);
    r.Field("power", power);
    r.Field("minimumForce", minimumForce);
    r.Field("maximumForce", maximumForce);
    r.Field("throwForce", throwForce);
    r.Field("isSmokeGrenade", isSmokeGrenade);
    r.Field("startSmokeTime", startSmokeTime);
    r.Field("stopSmokeTime", stopSmokeTime);
    r.Field("destroyTimer", destroyTimer);
    r.Field("smokeParticles", smokeParticles);
    r.Field("impactSound", impactSound);
    r.Field("ExplosionSoundClip", ExplosionSoundClip);
    r.Field("bounces", bounces);
    r.Field("exploded", exploded);
}
