/*
 * Adds script commands that deal one weapon hit through the game's own damage messages. Both look
 * the weapon up by id and reach an enemy through HitActor, which sends the message to a body part
 * and not to the actor itself. Damage names its target and also serves objects that are no enemy,
 * while DamageEnemies goes over the living enemies of the current world. Bad arguments and missing
 * targets end in ScriptRunner::Fail.
 */
#include "app/BattleScriptCommands.h"

#include <vector>

#include "battle/Actor.h"
#include "battle/BodyPart.h"
#include "battle/ExplosiveBarrelScript.h"
#include "battle/GameWorld.h"
#include "data/DamageMessage.h"
#include "data/GameDataManager.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {
using Args = ScriptRunner::Args;

// The reference is to a record held by the loaded table, so it must not be kept past a reload.
const WeaponInfo& Weapon(const std::string& id) {
    auto it = GameDataManager::WeaponInfos.find(id);
    if (it == GameDataManager::WeaponInfos.end() || !it->second)
        ScriptRunner::Fail("no weapon record '" + id + "'");
    return *it->second;
}

// The flag is the last word allowed: with at 2, "head" as the third word gives true, a missing
// third word gives false, and a fourth word or another spelling fails with the usage.
bool HeadFlag(const Args& a, size_t at, const char* usage) {
    if (a.size() <= at) return false;
    if (a.size() > at + 1 || a[at] != "head") ScriptRunner::Fail(usage);
    return true;
}

// The body part a weapon would hit: the head, or the first other part (the body).
BodyPart* PartOf(Actor& actor, bool head) {
    std::vector<BodyPart*> parts;
    actor.gameObject()->GetComponentsInChildren(parts, true);
    for (BodyPart* part : parts)
        if (part->IsHead() == head) return part;
    return nullptr;
}

void HitActor(Actor& actor, const WeaponInfo& weapon, bool head) {
    BodyPart* part = PartOf(actor, head);
    if (!part)
        ScriptRunner::Fail("'" + actor.gameObject()->name() + "' has no " + (head ? "head" : "body") +
                           " part");
    part->gameObject()->SendMessage(DamageMessage::Name, DamageMessage::Make(weapon));
}

void Damage(const Args& a) {
    static const char* usage = "usage: damage OBJECT WEAPONID [head]";
    if (a.size() < 2) ScriptRunner::Fail(usage);
    const bool head = HeadFlag(a, 2, usage);
    GameObject* go = GameObject::Find(a[0]);
    if (!go) ScriptRunner::Fail("damage: no object '" + a[0] + "'");
    const WeaponInfo& weapon = Weapon(a[1]);
    Actor* actor = go->GetComponent<Actor>();
    // A body part stands for its whole actor only when a head hit is meant; another part leaves
    // actor null and gets the message directly below.
    if (!actor)
        if (auto* part = go->GetComponent<BodyPart>(); part && (head || part->IsHead()))
            actor = part->actor.get();
    if (actor) {
        HitActor(*actor, weapon, head);
        return;
    }
    if (head) ScriptRunner::Fail("damage: '" + a[0] + "' is not an enemy, it has no head");
    // A weapon hit on a barrel sets it off; the message itself does nothing there.
    ExplosiveBarrelScript::SetOff(*go);
    go->SendMessage(DamageMessage::Name, DamageMessage::Make(weapon));
}

void DamageEnemies(const Args& a) {
    static const char* usage = "usage: damage-enemies WEAPONID [head]";
    if (a.empty()) ScriptRunner::Fail(usage);
    const bool head = HeadFlag(a, 1, usage);
    const WeaponInfo& weapon = Weapon(a[0]);
    if (!GameWorld::Instance) ScriptRunner::Fail("damage-enemies: no battle world");
    // Hits can kill and unregister: collect first.
    std::vector<Ref<Actor>> living;
    for (const auto& [id, actor] : GameWorld::Instance->currentEnemies)
        if (actor && actor->IsAliving()) living.push_back(actor);
    // An earlier hit in this loop may have killed or destroyed a later target, so each is tested
    // again.
    for (const auto& actor : living)
        if (actor && actor->IsAliving()) HitActor(*actor, weapon, head);
}

}  // namespace

void BattleScriptCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("damage", Damage);
    runner.AddCommand("damage-enemies", DamageEnemies);
}
