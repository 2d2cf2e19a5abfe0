/*
 * Applies one blast in two passes. The first goes over the colliders in range, pushing bodies,
 * damaging props, marking barrels and gathering each enemy once; the second makes the gathered
 * enemies faint and damages them. The overlap buffer and the receiver list are shared by all
 * blasts, so a second blast must not start while one is still running.
 */
#include "battle/Explosion.h"

#include <array>

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "battle/ExplosiveBarrelScript.h"
#include "battle/GameWorld.h"
#include "common/CameraSound.h"
#include "common/EventDispatcher.h"
#include "common/EventSounds.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/DamageMessage.h"
#include "data/GameDataManager.h"
#include "data/WeaponInfo.h"
#include "data/WeaponRules.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kUpwardsModifier = 3.f;
// Fixed in size, so one blast handles at most kMaxHits colliders.
std::array<engine::Collider*, engine::Physics::kMaxHits> g_overlaps;

void AddReceiver(std::vector<engine::Ref<Actor>>& list, Actor* actor) {
    // An enemy has a collider for each body part in range; without this search it would take the
    // damage several times.
    for (const auto& r : list)
        if (r.get() == actor) return;
    list.emplace_back(actor);
}

void PushBody(engine::Collider* c, const engine::Vector3& position, float radius, float power) {
    engine::Rigidbody* body = c->attachedRigidbody();
    if (!body) return;
    // Bodies that belong to no actor take the full power; an actor's parts are scaled by its own
    // factor.
    float scale = 1.f;
    if (auto* part = body->gameObject()->GetComponent<BodyPart>(); part && part->actor)
        scale = part->actor->ForceScale;
    body->AddExplosionForce(scale * power, position, radius, kUpwardsModifier);
}

}  // namespace

std::vector<engine::Ref<Actor>>& Explosion::receivers() {
    static std::vector<engine::Ref<Actor>> list = [] {
        std::vector<engine::Ref<Actor>> v;
        v.reserve(64);
        return v;
    }();
    return list;
}

void Explosion::DoExplosion(const engine::Vector3& position, float radius, float power,
                            const WeaponInfo& weaponInfo) {
    // Comes before the loop below, which compares against PropLayer.
    GameHelper::SetupLayers();
    EventDispatcher::TriggerEvent(Texts::EventShakeCameraHard);
    if (!weaponInfo.HitExplodeName.empty()) {
        if (GameWorld::Instance)
            GameWorld::Instance->SpawnEffect(weaponInfo.HitExplodeName, position, engine::Quat::identity,
                                             weaponInfo.HitExplodeLife);
        radius = weaponInfo.ExplodeRadius;
    }
    auto& caught = receivers();
    caught.clear();
    const int n = engine::Physics::OverlapSphere(position, radius, g_overlaps.data(),
                                                 static_cast<int>(g_overlaps.size()));
    const std::any message = DamageMessage::Make(weaponInfo);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = g_overlaps[static_cast<size_t>(i)];
        engine::GameObject* go = c->gameObject();
        PushBody(c, position, radius, power);
        // Enemies are only collected here. Damaging them per collider would multiply the blast by
        // the parts it reached.
        if (c->attachedRigidbody())
            if (auto* part = go->GetComponent<BodyPart>(); part && part->actor)
                AddReceiver(caught, part->actor.get());
        if (go->layer() == GameHelper::PropLayer) go->SendMessage(DamageMessage::Name, message);
        // Only sets the barrel's flag. Its own blast comes later from its routine, so it cannot
        // overwrite the buffer during this loop.
        ExplosiveBarrelScript::SetOff(*go);
    }
    // Every enemy caught falls first, then takes the blast once on its whole body.
    for (const auto& ref : caught) {
        Actor* actor = ref.get();
        // The reference is tested again because the damage dealt to an earlier actor may have
        // removed this one.
        if (!actor) continue;
        actor->ToFaint();
        actor->gameObject()->SendMessage(DamageMessage::Name, message);
    }
}

bool Explosion::DoRecordExplosion(const char* recordId, const engine::Vector3& position) {
    auto it = GameDataManager::WeaponInfos.find(recordId);
    if (it == GameDataManager::WeaponInfos.end() || !it->second) return false;
    WeaponInfo& record = *it->second;
    // Has to precede the blast, which builds its damage message from the record.
    WeaponRules::RaiseBlastRecord(record);
    DoExplosion(position, record.ExplodeRadius, record.ExplodeForce, record);
    // A barrel, a bomb or the continue blast has no launcher of its own to sound it.
    CameraSound::Play(EventSounds::Blast);
    return true;
}
