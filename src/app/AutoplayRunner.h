#pragma once
// `pellmark --autoplay`: the bot plays through the real interface, headless or in
// the window, and with --report writes the balance report (JSON, and CSV beside
// it). With --jobs above 1 and several levels, each level is played by a child
// process of its own, one per core, and the parent merges their reports.
#include "app/GameOptions.h"

namespace engine {
class Engine;
}
class EngineServices;
class RunRecording;

class AutoplayRunner {
public:
    // Plays in this process on the running engine; returns the exit code. A recording,
    // when given, keeps the run's input and is written when the run ends.
    static int Run(engine::Engine& eng, const GameOptions& options, const EngineServices& services,
                   RunRecording* recording = nullptr);
    // True when the options ask for child processes (the parent runs no game).
    static bool WantsParallel(const GameOptions& options);
    static int RunParallel(const GameOptions& options, const char* selfPath);
    // Before the main scene loads: a headless bot run holds the wall clock from
    // the start, so what start-up stamps with it (idle earnings) replays too.
    static void HoldClock(const GameOptions& options);
};
