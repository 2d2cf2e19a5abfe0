#pragma once
// `pellmark --record FILE`: keeps what a run starts from and every input event
// it applies (from the window, the bot or both), and writes them as a replay
// file when the run ends. A recorded run steps the fixed frame time and holds
// the wall clock at its start plus the game time, so a replay meets the same
// frames and the same clock.
#include <string>

#include "app/GameOptions.h"
#include "app/ReplayFile.h"

class RunRecording {
public:
    // After the settings and the data folder are set and before the main scene
    // loads: takes the seed, window size, settings and saved game, and holds the clock.
    RunRecording(std::string path, const GameOptions& options);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // The bot's run starts at this level (its one set-up step; a replay repeats it).
    void SetStartLevel(int level) { file_.startLevel = level; }
    // Before each frame: the held clock follows the game time.
    void BeforeFrame() const;
    // After each frame.
    void EndFrame() { ++frame_; }
    // Writes the file with the digest the run ended with; false (and logged) when it cannot.
    bool Finish(const RunDigest& digest);

    // The epoch a run with these options holds the clock at: the bot's start
    // (a setting) when it plays, else the whole second the run started in.
    static double ClockStart(const GameOptions& options);

private:
    std::string path_;
    ReplayFile file_;
    long frame_ = 0;
};
