/*
 * Receives damage messages for one bone and passes them to the actor together with itself, so that
 * the actor can tell which part was hit. Without an actor the hit is dropped.
 */
#include "battle/BodyPart.h"

#include "battle/Actor.h"
#include "data/DamageMessage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody.h"

void BodyPart::Awake() {
    Body = gameObject()->GetComponent<engine::Rigidbody>();
    // An actor set beforehand is kept; the search upwards is only the fallback.
    if (!actor) actor = gameObject()->GetComponentInParent<Actor>();
}

bool BodyPart::IsHead() const {
    return gameObject()->name().starts_with("Head");
}

void BodyPart::OnTakeDamage(const WeaponInfo& attacker) {
    if (Actor* a = actor.get()) a->OnTakeDamage(attacker, this);
}

bool BodyPart::OnMessage(std::string_view name, const std::any& arg) {
    if (name != DamageMessage::Name) return false;
    if (const WeaponInfo* attacker = DamageMessage::Read(arg)) OnTakeDamage(*attacker);
    return true;
}

void BodyPart::Reflect(engine::Reflector& r) {
    r.Field("actor", actor);
}
