#pragma once
// A recorded run as a small text file: what the run started from (build and
// content versions, seed, window size, held wall clock, the bot's starting level,
// every setting, the saved game) and every input event with the frame it was
// applied in, then the frame count and the determinism digest it ended with.
//
//   pellmark-replay 1
//   build 3f2a…            content 9c01…        (one per line)
//   seed 3 / size 540x960 / clock 1798070400 / start-level 1
//   settings {…}           save {…}             (one JSON object each)
//   0 pd 270 480 0         (frame, event, x, y, button or finger; kd/ku carry a key code)
//   end 8812 events 1203 hash 5be0… save 77aa…
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/RunDigest.h"
#include "platform/input/InputEvent.h"

struct ReplayFile {
    struct Event {
        long frame = 0;
        engine::InputEvent event;
    };

    std::string build;
    std::string content;
    std::uint64_t seed = 0;
    int width = 540;
    int height = 960;
    double clock = 0;    // the wall clock is held at this epoch plus the game time
    int startLevel = 0;  // the bot's set-up of the first level; 0 for a person's run
    nlohmann::json settings = nlohmann::json::object();
    nlohmann::json save = nlohmann::json::object();
    std::vector<Event> events;
    long endFrame = 0;
    RunDigest digest;

    std::string ToText() const;
    // Throws std::runtime_error with one line naming what is wrong.
    static ReplayFile FromText(const std::string& text);
    static ReplayFile Load(const std::string& path);
    bool Save(const std::string& path) const;
};
