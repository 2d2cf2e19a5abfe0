#pragma once
// Wires the engine services, the game's components and the main scene, then
// runs the frame loop the options ask for.
#include "app/GameOptions.h"

class GameApp {
public:
    // Returns the process exit code.
    static int Run(const GameOptions& options);
};
