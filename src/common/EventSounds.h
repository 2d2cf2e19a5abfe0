#pragma once
// The sounds of the moments a player should hear apart, one recipe each under Sounds/Events/
// (tools/gen_sounds.py writes them; the sound test holds each to its loudness band).
#include <string_view>

struct EventSounds {
    static constexpr std::string_view FleshHit = "Sounds/Events/flesh_hit";
    static constexpr std::string_view HeadShot = "Sounds/Events/headshot";
    static constexpr std::string_view Death = "Sounds/Events/death";
    static constexpr std::string_view GateHit = "Sounds/Events/gate_hit";
    static constexpr std::string_view Pickup = "Sounds/Events/pickup";
    static constexpr std::string_view Blast = "Sounds/Events/blast";
    static constexpr std::string_view BossWarning = "Sounds/Events/boss_warning";
    static constexpr std::string_view Tap = "Sounds/Events/tap";
    static constexpr std::string_view Purchase = "Sounds/Events/purchase";
    static constexpr std::string_view Celebration = "Sounds/Events/celebration";
};
