#pragma once
// The bot's screen check (`bot.lintScreens`): each screen the bot meets (the set of
// shown panels) is linted once it has held still long enough for its opening motion
// to end, and every fault is logged the first time it is seen.
#include <set>
#include <string>

class ScreenWatch {
public:
    // Frames a screen must stay the same before it is checked (panels open in 0.25 s).
    static constexpr int kSettleFrames = 30;

    // After a frame.
    void Observe();
    // Distinct faults found, and screens checked.
    int faults() const { return static_cast<int>(told_.size()); }
    int screens() const { return screens_; }

private:
    std::string shown_;
    int stillFrames_ = 0;
    int screens_ = 0;
    std::set<std::string> told_;
};
