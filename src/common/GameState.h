#pragma once

// The flow state of the game. There is no value 4.
enum class GameState { Ready = 0, Playing = 1, LevelUp = 2, Win = 3, Lost = 5 };

const char* GameStateName(GameState state);
