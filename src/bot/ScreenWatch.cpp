/*
 * Lints a screen once its set of panels has stayed unchanged, and logs each distinct fault once.
 */
#include "bot/ScreenWatch.h"

#include <spdlog/spdlog.h>

#include "bot/BotEyes.h"
#include "platform/ui/ScreenLint.h"

void ScreenWatch::Observe() {
    std::string shown = BotEyes::ShownPanels();
    if (shown != shown_) {
        shown_ = std::move(shown);
        stillFrames_ = 0;
        return;
    }
    // Equality lets a still screen through once, at the 30th unchanged frame; later counts return
    // here.
    if (++stillFrames_ != kSettleFrames) return;
    ++screens_;
    for (const std::string& fault : engine::ScreenLint::Run())
        if (told_.insert(fault).second) spdlog::warn("bot: lint-screen: {} (shown: {})", fault, shown_);
}
