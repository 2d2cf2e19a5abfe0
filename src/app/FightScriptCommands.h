#pragma once
// A scenario command that fights as a person does, through the same pointer:
//   fight-until PATH OP VALUE TIMEOUT   hold the fire area and drag there so the
//                                       crosshair stays on the living enemy nearest
//                                       the gate, until the condition holds (as in
//                                       wait-until); the finger lifts while no enemy
//                                       is on screen or a window covers the battle.
// It reads only what is on screen (enemies where the camera shows them, the
// crosshair, the fire area), never the aim angles, so it plays whatever weapon is
// in hand and whichever way the drag setting turns the view.
namespace engine {
class ScriptRunner;
}

class FightScriptCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};
