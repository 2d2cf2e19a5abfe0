/*
 * Defines the enemy states and their JSON form, which is the name and not the number.
 */
#pragma once
#include <nlohmann/json.hpp>

// What an enemy is doing. Run, Attack and Reload have no behaviour of their own.
enum class ActorState {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Faint = 3,
    Died = 4,
    Attack = 5,
    Reload = 6,
    GetUp = 7,
    Puppet = 8,
    Spawn = 9
};

// Reading compares the JSON value with these strings; one that matches none, such as "walk" or the
// number 1, becomes the first entry, Idle, without an error. A new state needs a pair here and a
// case in ActorStateName.
NLOHMANN_JSON_SERIALIZE_ENUM(ActorState, {
                                             {ActorState::Idle, "Idle"},
                                             {ActorState::Walk, "Walk"},
                                             {ActorState::Run, "Run"},
                                             {ActorState::Faint, "Faint"},
                                             {ActorState::Died, "Died"},
                                             {ActorState::Attack, "Attack"},
                                             {ActorState::Reload, "Reload"},
                                             {ActorState::GetUp, "GetUp"},
                                             {ActorState::Puppet, "Puppet"},
                                             {ActorState::Spawn, "Spawn"},
                                         })

const char* ActorStateName(ActorState state);
