/*
 * Forwards a video request to the one installed player, or logs an error and reports failure at
 * once when there is none.
 */
#include "ui/RewardVideo.h"

#include <spdlog/spdlog.h>

namespace {
RewardVideo::Player& Installed() {
    // A function-local static is constructed on first use, so SetPlayer works however early it is
    // called.
    static RewardVideo::Player player;
    return player;
}
}  // namespace

void RewardVideo::SetPlayer(Player player) {
    Installed() = std::move(player);
}

void RewardVideo::Play(const std::string& tag, RewardVideoCallbacks callbacks) {
    if (!Installed()) {
        spdlog::error("reward video '{}': no ad wrapper installed", tag);
        if (callbacks.OnFail) callbacks.OnFail();
        return;
    }
    Installed()(tag, std::move(callbacks));
}
