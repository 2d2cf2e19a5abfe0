/*
 * Turns damage messages into OnTakeDamage calls and destroys the prop once the flow is in the
 * Ready state.
 */
#include "battle/PropBase.h"

#include "common/CameraSound.h"
#include "common/EventSounds.h"
#include "common/GameFlow.h"
#include "data/DamageMessage.h"

bool PropBase::OnUpdate() {
    if (GameFlow::Instance && GameFlow::Instance->state == GameState::Ready) {
        engine::Object::Destroy(gameObject());
        return false;
    }
    return true;
}

bool PropBase::OnMessage(std::string_view name, const std::any& arg) {
    if (name != DamageMessage::Name) return false;
    // A damage message without a readable weapon causes no hit but still counts as handled.
    if (const WeaponInfo* attacker = DamageMessage::Read(arg)) OnTakeDamage(*attacker);
    return true;
}

void PropBase::SoundPickup() {
    CameraSound::Play(EventSounds::Pickup);
}
