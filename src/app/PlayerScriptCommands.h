#pragma once
// Scenario commands of the automation driver for the player's aim, played through
// the same pointer a person uses:
//   aim-at TARGET [NODE] [FRAMES]   drag the pointer so the weapon's aim line meets
//                                   TARGET (an object name or path, or "nearest-enemy"
//                                   for the closest living enemy), at its NODE ("Head_jnt")
//                                   when given; a pointer already held (on the fire area,
//                                   say) is dragged from where it is and stays held.
namespace engine {
class ScriptRunner;
}

class PlayerScriptCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};
