#pragma once
// A small controller in the shape the enemies use: a spawn that ends by exit
// time, a looping idle and walk, and a death reachable from any state.
inline constexpr const char* kZombieController = R"({
  "parameters": [ {"name": "Walk", "type": "Trigger"}, {"name": "Dead", "type": "Bool"},
                  {"name": "Hits", "type": "Int"}, {"name": "Speed", "type": "Float", "default": 1} ],
  "layers": [ { "name": "Base Layer", "defaultState": "Spawn", "ikPass": true,
    "states": [
      {"name": "Spawn", "clip": {"length": 1, "events": [{"time": 0.5, "function": "OnRise", "int": 3}]}},
      {"name": "Idle", "clip": {"length": 2, "loop": true,
        "bones": [{"path": "Bone", "rotation": [[0, 0, 0, 0], [2, 0, 0, 0]]}],
        "events": [{"time": 0.5, "function": "Breathe", "string": "in"}]}},
      {"name": "Walk", "speed": 2, "clip": {"length": 1, "loop": true,
        "bones": [{"path": "Bone", "rotation": [[0, 0, 90, 0], [1, 0, 90, 0]], "position": [[0, 0, 1, 0]]}],
        "events": [{"time": 0.25, "function": "FootStep", "float": 0.5}]}},
      {"name": "Die", "clip": {"length": 1}}
    ],
    "transitions": [
      {"from": "Spawn", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}], "duration": 0.25},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Any State", "to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}],
       "canTransitionToSelf": false},
      {"from": "Idle", "to": "Die", "conditions": [{"parameter": "Hits", "mode": "Greater", "threshold": 2}]}
    ] } ] })";
