/*
 * Shows effect prefabs and keeps copies made of particles alone for another showing. Spawn takes
 * an idle copy through Reuse or creates a new one, and lists it in shown_ with its end time;
 * Collect later hands expired copies to PutAway, which makes them idle or destroys them. Both take
 * the time from the caller, so they must be given the same clock.
 */
#include "battle/EffectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Whether the tree holds particle systems and nothing else a second showing would have to reset.
bool OnlyParticles(const GameObject& go) {
    // One component of another type, anywhere in the tree and even on an inactive child, rules out
    // reuse for the prefab.
    for (const auto& c : go.components())
        if (!dynamic_cast<const ParticleSystem*>(c.get()) && !dynamic_cast<const Transform*>(c.get()))
            return false;
    for (const Transform* child : go.transform()->children())
        if (!OnlyParticles(*child->gameObject())) return false;
    return true;
}

}  // namespace

// Returns null for an empty name or a prefab that cannot be loaded or created. The caller must not
// keep the object beyond its life, since a pooled copy may then be shown again elsewhere.
GameObject* EffectPool::Spawn(std::string_view prefabName, const Vector3& position,
                              const Quaternion& rotation, float life, double now) {
    if (prefabName.empty()) return nullptr;
    auto found = kinds_.find(prefabName);
    if (found != kinds_.end())
        if (GameObject* go = Reuse(found->second, position, rotation, life, now)) return go;
    auto prefab = Resources::LoadPrefab(prefabName);
    if (!prefab) return nullptr;
    GameObject* go = Instantiate(*prefab, position, rotation);
    if (!go) return nullptr;
    // Judged once, on the first copy of a prefab. The scale is stored because whoever gets the
    // object may change it, and Reuse has to restore it.
    if (found == kinds_.end()) {
        Kind kind;
        kind.reusable = OnlyParticles(*go);
        kind.scale = go->transform()->localScale();
        found = kinds_.emplace(std::string(prefabName), std::move(kind)).first;
    }
    Kind& kind = found->second;
    // Not pooled: the copy gets a timed destroy and is listed in neither shown_ nor idle.
    if (!kind.reusable) {
        Object::Destroy(go, life);
        return go;
    }
    Copy copy{go, {}};
    std::vector<ParticleSystem*> systems;
    go->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) copy.particles.emplace_back(ps);
    // The entry points at the Kind inside kinds_, so a kind must not be removed or moved while one
    // of its copies is shown.
    shown_.push_back({now + life, &kind, std::move(copy)});
    return go;
}

GameObject* EffectPool::Reuse(Kind& kind, const Vector3& position, const Quaternion& rotation, float life,
                              double now) {
    while (!kind.idle.empty()) {
        Copy copy = std::move(kind.idle.back());
        kind.idle.pop_back();
        GameObject* go = copy.object.get();
        if (!go) continue;  // destroyed with the scene or a parent while idle
        Transform* t = go->transform();
        // Placed and scaled before it is activated, so the effect never appears at its previous
        // place.
        t->SetPositionAndRotation(position, rotation);
        t->setLocalScale(kind.scale);
        go->SetActive(true);
        // As a fresh copy's systems start on waking.
        for (const Ref<ParticleSystem>& ps : copy.particles)
            if (ps && ps->playOnAwake) ps->Play(false);
        shown_.push_back({now + life, &kind, std::move(copy)});
        return go;
    }
    return nullptr;
}

void EffectPool::Collect(double now) {
    // Swap-and-pop keeps the vector's storage: putting effects away allocates nothing.
    for (std::size_t i = 0; i < shown_.size();) {
        // An effect shown at 10 with a life of 3 stays at 12.9 and is put away at 13.
        if (shown_[i].until > now) {
            ++i;
            continue;
        }
        PutAway(shown_[i]);
        // The last entry fills the gap and i stays put, so that entry is tested next: if A expires
        // in A, B, C, the list becomes C, B and C follows. The check avoids moving an entry onto
        // itself.
        if (i + 1 != shown_.size()) shown_[i] = std::move(shown_.back());
        shown_.pop_back();
    }
}

void EffectPool::PutAway(Shown& shown) {
    GameObject* go = shown.copy.object.get();
    if (!go) return;  // went with what it was stuck to
    Kind& kind = *shown.kind;
    // The limit holds per prefab, not for the pool as a whole.
    if (kind.idle.size() >= kIdleLimit) {
        Object::Destroy(go);
        return;
    }
    // A hit effect may have been stuck to an enemy's body: it leaves it before the enemy goes.
    if (go->transform()->parent()) go->transform()->SetParent(nullptr, false);
    for (const Ref<ParticleSystem>& ps : shown.copy.particles)
        if (ps) ps->Stop(false, true);
    go->SetActive(false);
    kind.idle.push_back(std::move(shown.copy));
}

// Destroys shown and idle copies alike; effects that were not pooled still end by their own timed
// destroy. Both containers are emptied together because shown_ points into kinds_.
void EffectPool::Release() {
    for (Shown& shown : shown_)
        if (GameObject* go = shown.copy.object.get()) Object::Destroy(go);
    for (auto& [name, kind] : kinds_)
        for (Copy& copy : kind.idle)
            if (GameObject* go = copy.object.get()) Object::Destroy(go);
    shown_.clear();
    kinds_.clear();
}

// May count copies destroyed while idle, as those are dropped only when Reuse comes across them.
std::size_t EffectPool::Idle(std::string_view prefabName) const {
    const auto found = kinds_.find(prefabName);
    return found == kinds_.end() ? 0 : found->second.idle.size();
}
