#pragma once
// Driver commands that check a screen the way a player sees it:
//   expect-visible TARGET ["TEXT"]   the UI object is drawn (DrawnCheck: active, not faded
//                                    out, at least half on screen, not covered at its
//                                    centre), and with TEXT a drawn text inside it shows it
//   lint-screen                      checks the screen as a player meets it (ScreenLint): prints
//                                    one line per fault and fails when there is any; reads the
//                                    last frame's pixels for contrast when a renderer draws
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ScriptRunner;
}

class UiCheckCommands {
public:
    // The last drawn frame, RGBA8, top row first; false when nothing is drawn.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>&, int&, int&)>;
    static void Register(engine::ScriptRunner& runner, PixelSource pixels = {});
    // The screen's faults, one line each (pixels from `pixels` when it has a frame).
    static std::vector<std::string> Lint(const PixelSource& pixels);
};
