#pragma once
// Scenario commands of the automation driver for the battle content:
//   instantiate PATH [NAME] [AT]     create a prefab at a point "x,y,z" or at an object
//   bake-navmesh [LAYER...]          bake the navmesh from the scene (default: Ground, Obstacle)
//   navigate OBJECT TARGET [SPEED]   walk an object's NavMeshAgent to a point or an object
//   play OBJECT STATE [FADE]         play (or cross-fade to) an animator state
//   expect-state OBJECT STATE        the animator's layer 0 plays (or fades to) the state
//   expect-near OBJECT TARGET DIST   horizontal distance at most DIST
//   wait-near OBJECT TARGET DIST TIMEOUT
//                                    step frames until within DIST, failing after TIMEOUT s
// OBJECT and TARGET are object names or paths ("DefenseGate/GatePoint").
namespace engine {
class ScriptRunner;
}

class ScriptCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};
