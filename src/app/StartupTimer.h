#pragma once
// Measures the cold start: from the first line of main to the first frame that ends
// with the main menu up (the flow controller Ready, the menu panel and its Play button
// shown). Logs the figure once, with the frames it took.
#include <chrono>
#include <optional>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}

class StartupTimer final : public engine::EngineSystem {
public:
    using Clock = std::chrono::steady_clock;

    // Called on main's first line; later calls keep the first mark.
    static void MarkProcessStart();
    static Clock::time_point ProcessStart();
    // True when the frame just ended left the main menu up and ready for a tap.
    static bool MainMenuReady();

    explicit StartupTimer(engine::Engine& engine);
    ~StartupTimer() override;
    StartupTimer(const StartupTimer&) = delete;
    StartupTimer& operator=(const StartupTimer&) = delete;

    void OnEndFrame() override;
    // Milliseconds from the process start to the menu, once it was up.
    std::optional<double> readyAfterMs() const { return readyAfterMs_; }

private:
    engine::Engine& engine_;
    int frames_ = 0;
    std::optional<double> readyAfterMs_;
};
