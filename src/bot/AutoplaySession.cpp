/*
 * Drives one run frame by frame: BeforeFrame puts the game at the first level and then lets the
 * bot act, and AfterFrame feeds the finished frame to the report and decides whether the run goes
 * on. The set-up waits for the main menu, and the bot stays still until it has succeeded. Once
 * finished_ is set, both calls return at once, so the report keeps its final state.
 */
#include "bot/AutoplaySession.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "bot/BotEyes.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

AutoplaySession::AutoplaySession(Options options)
    : options_(options), bot_(BotSkill::FromSettings(), options.seed) {
    if (options_.clockStart > 0) engine::WallClock::Set(options_.clockStart);
}

AutoplaySession::~AutoplaySession() = default;

// std::stoi stops at the first character it cannot use, so each number must have consumed its
// whole part of the text. "1-10" gives {1, 10} and "3" gives {3, 3}; "3x" uses one character of
// two and is refused, as are "-3" (nothing before the dash) and "10-1".
std::pair<int, int> AutoplaySession::ParseLevels(const std::string& text) {
    const auto dash = text.find('-');
    try {
        std::size_t used = 0;
        const int first = std::stoi(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) throw std::invalid_argument(text);
        int last = first;
        if (dash != std::string::npos) {
            const std::string rest = text.substr(dash + 1);
            last = std::stoi(rest, &used);
            if (used != rest.size()) throw std::invalid_argument(text);
        }
        if (first < 1 || last < first) throw std::invalid_argument(text);
        return {first, last};
    } catch (const std::exception&) {
        throw std::invalid_argument("levels must look like 3 or 1-10 (first <= last, from 1), got '" + text +
                                    "'");
    }
}

bool AutoplaySession::SetStartLevel(int level) {
    // The run starts at the level under study: this is the set-up of the run, the
    // one thing the bot cannot do by playing. It happens once, in the main menu.
    GameFlow* flow = GameFlow::Instance;
    if (!flow || flow->state != GameState::Ready) return false;
    if (flow->player.currentLevel != level) {
        flow->player.currentLevel = level;
        EventDispatcher::TriggerEvent(Texts::EventOnLevelChanged, flow->player.currentLevel);
    }
    return true;
}

void AutoplaySession::StartAtFirstLevel() {
    if (!SetStartLevel(options_.firstLevel)) return;
    levelSet_ = true;
    // Taken after the level is set, so the start entry shows the run's first level.
    startProgress_ = BalanceReport::Progress();
}

nlohmann::json AutoplaySession::Progress() const {
    return {{"start", startProgress_}, {"end", BalanceReport::Progress()}};
}

void AutoplaySession::BeforeFrame(float dt) {
    if (finished_) return;
    if (options_.clockStart > 0) engine::WallClock::Set(options_.clockStart + engine::Time::time());
    if (!levelSet_) {
        StartAtFirstLevel();
        return;
    }
    bot_.Think(dt);
}

bool AutoplaySession::AfterFrame(float dt) {
    if (finished_) return false;
    digest_.NextFrame();
    report_.Observe(dt, bot_.continuesTaken());
    if (options_.lintScreens) watch_.Observe();
    const GameFlow* flow = GameFlow::Instance;
    // A bot that shops after a win goes back to the menu first (the wheel, the walk
    // home), so the run ends there, with what the saved game holds before the next level.
    const bool home = flow && (flow->state == GameState::Ready || !bot_.skill().spendCoins);
    // Observe has already closed a won level's record in this frame. With lastLevel 10 the run
    // ends once the player stands at level 11 and no record is open.
    if (flow && levelSet_ && home && flow->player.currentLevel > options_.lastLevel && !report_.current()) {
        spdlog::info("bot: levels {}-{} played", options_.firstLevel, options_.lastLevel);
        finished_ = true;
    }
    // A frame inside a level resets the count, so only an unbroken stretch outside levels can
    // reach the limit.
    secondsBetweenLevels_ = report_.current() ? 0.0 : secondsBetweenLevels_ + dt;
    if (!finished_ && secondsBetweenLevels_ > options_.menuTimeLimit) {
        spdlog::warn("bot: stuck for {:.0f} s between levels; shown: {}", secondsBetweenLevels_,
                     BotEyes::ShownPanels());
        finished_ = stuck_ = true;
    }
    if (const LevelRecord* level = report_.current()) {
        const bool tooManyLosses = report_.LossesOfCurrent() >= bot_.skill().maxAttempts;
        if (tooManyLosses || level->gameSeconds > options_.levelTimeLimit) {
            spdlog::info("bot: gives level {} up ({}); on the field: {}", level->level,
                         tooManyLosses ? "lost too often" : "took too long", BotEyes::DescribeField());
            // Closes the record as lost. With keepPlaying, the next fighting frame opens a fresh
            // record whose losses count from zero.
            report_.GiveUp();
            finished_ = !options_.keepPlaying;
        }
    }
    return !finished_;
}
