#pragma once
// Scenario commands of the automation driver for the battle:
//   damage OBJECT WEAPONID [head]    one hit with that weapon record on a named object:
//                                    an enemy (its body, or its head with `head`), one of its
//                                    body parts, a pickup, a power-up crate, a balloon, a barrel
//   damage-enemies WEAPONID [head]   the same hit on every living enemy on the field
namespace engine {
class ScriptRunner;
}

class BattleScriptCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};
