/*
 * Turns a flow state into its fixed name; a number outside the enumerators, such as 4, gives
 * "Unknown".
 */
#include "common/GameState.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Ready:
            return "Ready";
        case GameState::Playing:
            return "Playing";
        case GameState::LevelUp:
            return "LevelUp";
        case GameState::Win:
            return "Win";
        case GameState::Lost:
            return "Lost";
    }
    return "Unknown";
}
