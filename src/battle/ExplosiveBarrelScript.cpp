/*
 * Turns a flag into one delayed blast: SetOff marks the barrel, Update notices the mark and starts
 * a single routine, and the routine blows up and removes the object. Since a hit only sets the
 * flag, a chain of barrels runs over several frames instead of nesting blasts.
 */
#include "battle/ExplosiveBarrelScript.h"

#include "battle/Explosion.h"
#include "data/DamageMessage.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

void Leave(const std::string& path, const Transform& at) {
    // Wreck and effect are optional: an empty path or a missing prefab leaves nothing and the
    // blast still happens.
    if (path.empty()) return;
    auto prefab = Resources::LoadPrefab(path);
    if (!prefab) return;
    GameObject* go = Instantiate(*prefab, at.position(), at.rotation());
    Object::Destroy(go, 3.f);
}

}  // namespace

void ExplosiveBarrelScript::Update() {
    randomTime = Random::Range(minTime, maxTime);
    if (explode && !routineStarted) {
        // The flag `explode` stays set, so without this latch every frame until the barrel goes
        // would start another blast.
        routineStarted = true;
        StartRoutine(Explode(randomTime));
    }
}

Routine ExplosiveBarrelScript::Explode(float delay) {
    co_await WaitForSeconds{delay};
    Leave(destroyedBarrelPrefab, *transform());
    Explosion::DoRecordExplosion("667", transform()->position());
    Leave(explosionPrefab, *transform());
    Object::Destroy(gameObject());
}

bool ExplosiveBarrelScript::SetOff(GameObject& hit) {
    // The tag is read from the hit object itself, so a part's collider needs it too.
    if (!hit.CompareTag("ExplosiveBarrel")) return false;
    auto* barrel = hit.GetComponentInParent<ExplosiveBarrelScript>();
    if (barrel == nullptr) return false;
    barrel->explode = true;
    return true;
}

// Hits set `explode` through the barrel's tag; the message itself does nothing.
bool ExplosiveBarrelScript::OnMessage(std::string_view name, const std::any&) {
    return name == DamageMessage::Name;
}

void ExplosiveBarrelScript::Reflect(Reflector& r) {
    r.Field("explode", explode);
    r.Field("routineStarted", routineStarted);
    r.Field("minTime", minTime);
    r.Field("maxTime", maxTime);
    r.Field("explosionPrefab", explosionPrefab);
    r.Field("destroyedBarrelPrefab", destroyedBarrelPrefab);
    r.Field("explosionRadius", explosionRadius);
    r.Field("explosionForce", explosionForce);
}
