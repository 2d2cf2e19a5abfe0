/*
 * Carries a projectile from its launch to its blast. Start gives the single push and books the
 * removal after despawnTime; each physics step then turns the nose and probes the path ahead. A
 * contact comes either from that probe or from the OnCollisionEnter message, and both lead to
 * OnContact, which sets gone_ or stuck_ and so ends the steps.
 */
#include "player/ProjectileScript.h"

#include <array>

#include "battle/Explosion.h"
#include "common/CameraSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

using namespace engine;

void ProjectileScript::Start() {
    if (auto* body = GetComponent<Rigidbody>()) body->AddForce(transform()->forward() * force);
    Object::Destroy(gameObject(), despawnTime);
}

void ProjectileScript::FixedUpdate() {
    if (stuck_ || gone_) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    const Vector3 v = body->velocity();
    // A body at rest has no direction to look along, so it keeps its last rotation.
    if (Vec3::SqrMagnitude(v) > 0.f) transform()->setRotation(Quat::LookRotation(v));
    SweepAhead(*body);
}

// Sets one bit for each layer that collides with the projectile's own, so the ray meets the same
// layers as the body would. Colliding with layers 0 and 3 gives 1 + 8 = 9.
std::uint32_t ProjectileScript::SweepMask() const {
    std::uint32_t mask = 0;
    const int own = gameObject()->layer();
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (Layers::LayersCollide(own, layer)) mask |= 1u << layer;
    return mask;
}

bool ProjectileScript::SweepAhead(Rigidbody& body) {
    const Vector3 v = body.velocity();
    const float step = Vec3::Magnitude(v) * Time::fixedDeltaTime();
    // Also keeps the division by the speed below from dividing by zero. At speed 100 and a physics
    // step of 0.02 s the ray is 2 units long.
    if (step <= 0.f) return false;
    std::array<RaycastHit, 8> hits;
    const int n = Physics::RaycastAll(transform()->position(), v / Vec3::Magnitude(v), hits.data(),
                                      static_cast<int>(hits.size()), step, SweepMask(),
                                      QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = hits[static_cast<size_t>(i)];
        // The ray starts at the projectile's own position, so its own colliders and those of its
        // children are passed over.
        if (!hit.collider || hit.collider->transform()->IsChildOf(transform())) continue;
        // Moved before OnContact, which sets off the blast at the transform's position.
        transform()->setPosition(hit.point);
        body.setPosition(hit.point);
        OnContact();
        return true;
    }
    return false;
}

bool ProjectileScript::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnCollisionEnter") return false;
    if (!gone_) OnContact();
    return true;
}

void ProjectileScript::OnContact() {
    ++explosions;
    if (WeaponInfo) Explosion::DoExplosion(transform()->position(), radius, power, *WeaponInfo);
    CameraSound::Play(ExplosionSoundClip);
    if (!isArrow) {
        gone_ = true;
        Object::Destroy(gameObject());
        return;
    }
    stuck_ = true;
    if (auto* body = GetComponent<Rigidbody>()) {
        body->setVelocity(Vec3::zero);
        body->setIsKinematic(true);
    }
}

void ProjectileScript::Reflect(Reflector& r) {
    r.Field("force", force);
    r.Field("despawnTime", despawnTime);
    r.Field("radius", radius);
    r.Field("power", power);
    r.Field("isArrow", isArrow);
    r.Field("ExplosionSoundClip", ExplosionSoundClip);
    r.Field("explosions", explosions);
}
