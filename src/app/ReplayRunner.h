#pragma once
// `pellmark --replay FILE`: plays a recorded run's input again, headless or in
// the window (the window's own pointer and keys are ignored), from the same
// settings, saved game, seed and clock, and says whether it ended as the
// recording did (the same determinism digest).
#include <string>

#include "app/GameOptions.h"
#include "app/ReplayFile.h"

namespace engine {
class Engine;
}
class EngineServices;

class ReplayRunner {
public:
    // Before the engine starts: reads the file, refuses one from another build or
    // content (std::runtime_error, one line), then puts the recorded settings, seed,
    // window size, clock and saved game in place, the saved game in `dataFolder` (a fresh
    // one, so the player's is never touched).
    static ReplayFile Prepare(GameOptions& options, const std::string& dataFolder);
    // Plays it; 0 when the digest is the recorded one, 8 when it is not.
    static int Play(engine::Engine& eng, const ReplayFile& replay, const EngineServices& services);
};
