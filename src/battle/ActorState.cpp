/*
 * Turns an enemy state into its fixed English name; the strings are literals, so the caller never
 * frees them.
 */
#include "battle/ActorState.h"

const char* ActorStateName(ActorState state) {
    switch (state) {
        case ActorState::Idle:
            return "Idle";
        case ActorState::Walk:
            return "Walk";
        case ActorState::Run:
            return "Run";
        case ActorState::Faint:
            return "Faint";
        case ActorState::Died:
            return "Died";
        case ActorState::Attack:
            return "Attack";
        case ActorState::Reload:
            return "Reload";
        case ActorState::GetUp:
            return "GetUp";
        case ActorState::Puppet:
            return "Puppet";
        case ActorState::Spawn:
            return "Spawn";
    }
    // Reached only by a value outside the enumerators, such as 10 cast to ActorState.
    return "Unknown";
}
