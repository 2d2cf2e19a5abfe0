#pragma once
// One autoplay run: the bot plays levels first..last from the main menu, the
// report watches, and the run ends when the last level is won, a level is given
// up, or the time limit is reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/AutoplayBot.h"
#include "bot/BalanceReport.h"
#include "bot/RunDigestWatch.h"
#include "bot/ScreenWatch.h"

class AutoplaySession {
public:
    struct Options {
        int firstLevel = 1;
        int lastLevel = 10;
        // Game seconds one level may take before the bot gives it up.
        double levelTimeLimit = 900;
        // Game seconds the bot may spend between levels (menus, shop, wheel) before
        // the run is called stuck and ends.
        double menuTimeLimit = 600;
        std::uint64_t seed = 0;
        // Headless runs hold the wall clock at this epoch plus the game time, so
        // what the saved game stamps with it replays too; 0 leaves the clock alone.
        double clockStart = 0;
        // A level given up is recorded as lost and then tried again, instead of
        // ending the run (soak runs play on for hours).
        bool keepPlaying = false;
        // Lint each screen the bot meets (ScreenWatch); the faults are logged and counted.
        bool lintScreens = false;
    };

    explicit AutoplaySession(Options options);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Before a frame: the bot looks and acts.
    void BeforeFrame(float dt);
    // After a frame: the report follows the game; returns false when the run is over.
    bool AfterFrame(float dt);

    bool finished() const { return finished_; }
    // The run ended because the bot found nothing to do between levels.
    bool stuck() const { return stuck_; }
    const BalanceReport& report() const { return report_; }
    const AutoplayBot& bot() const { return bot_; }
    // The screen check's findings (none unless `lintScreens`).
    const ScreenWatch& screenWatch() const { return watch_; }
    // The run's fingerprint so far; the saved game's hash is taken when asked.
    RunDigest Digest() const { return digest_.Digest(); }
    // The progress the run started from and, once over, the one it ends with.
    nlohmann::json Progress() const;

    // The run's one set-up step: in the main menu, the level under study becomes the
    // current one. False while the menu is not shown yet (try again next frame). A
    // replay of the run repeats it in the same frame.
    static bool SetStartLevel(int level);

    // "A-B" or "A" into a first and last level; throws std::invalid_argument.
    static std::pair<int, int> ParseLevels(const std::string& text);

private:
    void StartAtFirstLevel();

    Options options_;
    AutoplayBot bot_;
    BalanceReport report_;
    RunDigestWatch digest_;
    ScreenWatch watch_;
    double secondsBetweenLevels_ = 0;
    bool stuck_ = false;
    bool levelSet_ = false;
    bool finished_ = false;
    nlohmann::json startProgress_;
};
