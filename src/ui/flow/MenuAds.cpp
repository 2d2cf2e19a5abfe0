/*
 * Wraps ad requests from the menus with the current level and layout, and ties each video outcome
 * to the loading mask. A rewarded video goes to the scripted player if one is set, otherwise to
 * the flow's ad port; both get the same three callbacks.
 */
#include "ui/flow/MenuAds.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/MessageBoxModel.h"
#include "common/Texts.h"
#include "ui/flow/FlowPorts.h"

namespace {
void LoadingOff() {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}
// A function-local static is built on first use, so it can be set at any point of start-up; while
// empty, the ad port is used.
MenuAds::VideoPlayer& Scripted() {
    static MenuAds::VideoPlayer player;
    return player;
}
}  // namespace

void MenuAds::SetVideoPlayer(VideoPlayer player) {
    Scripted() = std::move(player);
}

std::string MenuAds::LevelText() {
    // Without a running game flow the level reads as 1.
    return std::to_string(GameFlow::Instance != nullptr ? GameFlow::Instance->player.currentLevel : 1);
}

std::string MenuAds::PrefabName() {
    return GameFlow::Instance != nullptr ? GameFlow::Instance->CurrentPrefabName() : std::string();
}

std::vector<std::string> MenuAds::LevelAndPrefab() {
    return {"level", LevelText(), "prefabName", PrefabName()};
}

void MenuAds::Log(const std::string& name, const std::vector<std::string>& keyValues) {
    FlowPorts::Get().ads().LogEvent(name, keyValues);
}

void MenuAds::ShowVideoFailed() {
    LoadingOff();
    MessageBoxModel model;
    model.Content = std::string(Texts::String_VIDEO_PLAYED_FAILED);
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, true, model);
}

void MenuAds::RewardVideo(const std::string& tag, Callback onReward, Callback onFail) {
    // The mask comes down before the caller's code runs, so whatever that code opens is not
    // covered.
    Callback rewarded = [onReward] {
        LoadingOff();
        if (onReward) onReward();
    };
    // Kept as a named callback because it has two users: the player reports a failure through it,
    // and a port that refuses to start (returns false) gets it run here.
    Callback failed = [onFail] {
        ShowVideoFailed();
        if (onFail) onFail();
    };
    if (Scripted()) {
        Scripted()(tag, rewarded, LoadingOff, failed);
        return;
    }
    // The same ad wrapper as the flow's videos, so both reach one network in one way.
    if (!FlowPorts::Get().ads().PlayRewardVideo(tag, LevelText(), PrefabName(), rewarded, LoadingOff, failed))
        failed();
}

void MenuAds::Interstitial(const std::string& tag, Callback onDone) {
    FlowPorts::Get().ads().PlayInterstitialAd(tag, LevelText(), std::move(onDone));
}
