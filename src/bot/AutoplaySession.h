#pragma once
// One autoplay run: the bot plays levels first..last from the main menu, the
// report watches, and the run ends when the last level is won, a level is given
// up, or the time limit is reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bot/AutoplayBot.h"
#include "bot/BalanceReport.h"

class AutoplaySession {
public:
    struct Options {
        int firstLevel = 1;
        int lastLevel = 10;
        // Game seconds one level may take before the bot gives it up.
        double levelTimeLimit = 900;
        std::uint64_t seed = 0;
    };

    explicit AutoplaySession(Options options);

    // Before a frame: the bot looks and acts.
    void BeforeFrame(float dt);
    // After a frame: the report follows the game; returns false when the run is over.
    bool AfterFrame(float dt);

    bool finished() const { return finished_; }
    const BalanceReport& report() const { return report_; }
    const AutoplayBot& bot() const { return bot_; }

    // "A-B" or "A" into a first and last level; throws std::invalid_argument.
    static std::pair<int, int> ParseLevels(const std::string& text);

private:
    void StartAtFirstLevel();

    Options options_;
    AutoplayBot bot_;
    BalanceReport report_;
    bool levelSet_ = false;
    bool finished_ = false;
};
