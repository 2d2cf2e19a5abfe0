/*
 * Settles a bullet's collision in one pass and then destroys the bullet. OnMessage lets only the
 * first contact through; OnFirstContact takes the weapon from the shooter, shows effects and
 * either damages an actor directly or, for a weapon with a blast radius, leaves that to AreaPass.
 * AreaPass works in static buffers shared by all bullets, so one pass must end before another
 * begins.
 */
#include "player/BulletHitEffect.h"

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "battle/GameWorld.h"
#include "common/GameHelper.h"
#include "data/DamageMessage.h"
#include "data/WeaponInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

void Spawn(const std::string& name, const Vector3& at, const Quaternion& rotation, float life) {
    if (GameWorld::Instance) GameWorld::Instance->SpawnEffect(name, at, rotation, life);
}

}  // namespace

bool BulletHitEffect::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnCollisionEnter") return false;
    const auto* contact = std::any_cast<const Collision*>(&arg);
    // The flag is set before the contact is handled, so a further contact arriving meanwhile is
    // ignored.
    if (!hit && contact && *contact) {
        hit = true;
        OnFirstContact(**contact);
    }
    return true;
}

void BulletHitEffect::OnFirstContact(const Collision& contact) {
    // If the shooter is gone or has no weapon, the bullet does no harm and shows nothing, but is
    // still removed at the end.
    const Actor* shooter = actor.get();
    const WeaponInfo* w = shooter ? shooter->WeaponInfo : nullptr;
    if (w && contact.contactCount > 0 && contact.collider) {
        const Vector3 p = contact.contacts[0].point;
        const Quaternion r = Quat::FromToRotation(Vec3::up, contact.contacts[0].normal);
        GameObject* other =
            contact.rigidbody ? contact.rigidbody->gameObject() : contact.collider->gameObject();
        if (contact.collider->gameObject()->layer() == GameHelper::ActorLayer) {
            Spawn(w->HitActorName, p, r, w->HitActorLife);
            // An explosive weapon sends no direct damage here, as AreaPass would then damage the
            // struck actor a second time.
            if (w->ExplodeRadius > 0.f) {
                Spawn(w->HitExplodeName, p, r, w->HitExplodeLife);
            } else {
                Spawn(w->HitSceneName, p, r, w->HitSceneLife);
                other->SendMessage(DamageMessage::Name, DamageMessage::Make(*w));
            }
        } else {
            Spawn(w->HitSceneName, p, r, w->HitSceneLife);
        }
        // Outside the layer test, so a blast also goes off against a wall.
        if (w->ExplodeRadius > 0.f) AreaPass(*w, p);
    }
    Object::Destroy(gameObject());
}

void BulletHitEffect::AreaPass(const WeaponInfo& weapon, const Vector3& at) {
    hitActors_.clear();
    const int n = Physics::OverlapSphere(at, weapon.ExplodeRadius, colliders_.data(), kMaxColliders,
                                         GameHelper::FireObjectsLayerMasks, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        Collider* c = colliders_[static_cast<size_t>(i)];
        auto* part = c ? c->gameObject()->GetComponent<BodyPart>() : nullptr;
        Actor* owner = part ? part->actor.get() : nullptr;
        if (!owner) continue;
        if (Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(weapon.ExplodeForce, at, weapon.ExplodeRadius, 3.f);
        // Keyed by id: an actor caught by five body parts has each attached body pushed, but is
        // stored once and so damaged once.
        hitActors_.emplace(owner->UniqueId, owner);
    }
    for (auto& [id, ref] : hitActors_) {
        // Checked again because handling an earlier actor may have removed this one.
        Actor* a = ref.get();
        if (!a) continue;
        a->ToFaint();
        a->gameObject()->SendMessage(DamageMessage::Name, DamageMessage::Make(weapon));
    }
}

void BulletHitEffect::Reflect(Reflector& r) {
    r.Field("actor", actor);
    r.Field("hit", hit);
}
