/*
 * Unpacks trigger and collision messages into the collider that arrived and passes both to Touch.
 * Touch filters by layer, body part and living actor before it kills.
 */
#include "battle/Shrink.h"

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "common/GameHelper.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

bool Shrink::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnTriggerEnter") {
        if (auto* other = std::any_cast<engine::Collider*>(&arg)) Touch(*other);
        return true;
    }
    if (name == "OnCollisionEnter") {
        // The first test catches a payload of another type, the second a null collision.
        if (auto* collision = std::any_cast<const engine::Collision*>(&arg); collision && *collision)
            Touch((*collision)->collider);
        return true;
    }
    return false;
}

void Shrink::Touch(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    GameHelper::SetupLayers();
    if (go->layer() != GameHelper::ActorLayer) return;
    auto* part = go->GetComponent<BodyPart>();
    if (!part) return;
    Actor* actor = part->actor.get();
    // Several parts of one body can arrive in turn; an actor already dead is skipped.
    if (actor && actor->IsAliving()) actor->ForceDeadWithCorpse();
}
