/*
 * Keeps the gate's health and turns enemies entering its trigger into losses. A trigger message
 * leads to OnEnemyArrived, which filters out everything but a living enemy's first arrival during
 * play, takes the health, and ends in either a health event or LoseAll. Listeners such as the
 * barricade learn the new value through EventOnHealthChanged.
 */
#include "battle/DefenseGate.h"

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "common/CameraSound.h"
#include "common/EventDispatcher.h"
#include "common/EventSounds.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider.h"

using namespace engine;

void DefenseGate::Awake() {
    self = this;
}

void DefenseGate::OnDestroy() {
    // Clears the pointer only if it is still this gate, since another gate may have woken up and
    // taken it over.
    if (self == this) self = nullptr;
}

void DefenseGate::InitHealth() {
    Health = StaticDatas::MaxHealth;
    PlayTape("SA_Prop_PoliceTape_04_00");
    EventDispatcher::TriggerEvent(Texts::EventOnHealthChanged, Health);
}

void DefenseGate::AddHealth(int add) {
    Health = std::min(StaticDatas::MaxHealth, Health + add);
    PlayTape("SA_Prop_PoliceTape_04_00");
    EventDispatcher::TriggerEvent(Texts::EventOnHealthChanged, Health);
}

bool DefenseGate::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnTriggerEnter") return false;
    if (auto* const* other = std::any_cast<Collider*>(&arg)) OnEnemyArrived(*other);
    return true;
}

void DefenseGate::OnEnemyArrived(Collider* other) {
    if (!other || !GameFlow::Instance || GameFlow::Instance->state != GameState::Playing) return;
    GameObject* go = other->gameObject();
    if (go->layer() != GameHelper::ActorLayer) return;
    auto* part = go->GetComponent<BodyPart>();
    Actor* actor = part ? part->actor.get() : nullptr;
    // One enemy has many body parts that can each enter the volume; the id lookup makes only the
    // first one cost health.
    if (!actor || !actor->IsAliving() || enemies.contains(actor->UniqueId)) return;
    // Ids are never reused and a destroyed enemy cannot arrive again: its entry would only
    // grow the map over a long session.
    std::erase_if(enemies, [](const auto& entry) { return !entry.second; });
    // Recorded before the outcome is decided; a boss is not killed here, so its entry is what
    // marks it as counted.
    enemies[actor->UniqueId] = actor;
    if (actor->IsBoss()) {
        // A boss at the gate takes every heart at once and stays standing; the hit is felt and
        // counted like any other (the HUD's hurt flash, the shake, the balance report).
        Health = 0;
        GateHit();
        LoseAll();
        return;
    }
    actor->ForceDead();
    Health -= 1;
    GateHit();
    if (Health > 0) {
        EventDispatcher::TriggerEvent(Texts::EventOnHealthChanged, Health);
        return;
    }
    LoseAll();
}

// Health must already be reduced, because it picks the tape clip: 2 left plays the _01 clip, 1 or
// 0 the _02 clip.
void DefenseGate::GateHit() {
    EventDispatcher::TriggerEvent(Texts::EventOnHPLost);
    EventDispatcher::TriggerEvent(Texts::EventShakeCameraHard);
    CameraSound::Play(EventSounds::GateHit);
    PlayTape(Health < 2 ? "SA_Prop_PoliceTape_04_02" : "SA_Prop_PoliceTape_04_01");
}

// Sends the health event itself, so OnEnemyArrived sends its own only while health remains.
void DefenseGate::LoseAll() {
    Health = 0;
    GameFlow::Current().ToLost();
    EventDispatcher::TriggerEvent(Texts::EventOnHealthChanged, Health);
}

void DefenseGate::PlayTape(const char* clip) {
    if (Animation) Animation->Play(clip);
}

void DefenseGate::Reflect(Reflector& r) {
    r.Field("Health", Health);
    r.Field("Animation", Animation);
    r.Method("InitHealth", [this](const nlohmann::json&) {
        InitHealth();
        return nlohmann::json();
    });
    r.Method("AddHealth", [this](const nlohmann::json& args) {
        // A call without an argument throws from at(); otherwise the reply is the health after the
        // cap.
        AddHealth(args.at(0).get<int>());
        return nlohmann::json(Health);
    });
}
