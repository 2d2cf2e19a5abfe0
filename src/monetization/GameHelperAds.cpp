// The advertising and analytics wrappers of GameHelper.
#include <cmath>
#include <memory>

#include <spdlog/spdlog.h>

#include "common/EventDispatcher.h"
#include "common/GameHelper.h"
#include "common/MessageBoxModel.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "monetization/AdvertisementHandlers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"

using engine::AdError;
using engine::AdNetwork;
using engine::AdPlacement;

namespace {

constexpr int kTimedOutCode = 408;

// The current rewarded-video request and its subscriptions; it stays subscribed after its
// video closed until the next request, so a late "rewarded" still pays the right caller.
struct RewardRequest {
    std::string tag;
    GameHelper::RewardCallback reward;
    GameHelper::EndCallback end;
    GameHelper::FailCallback fail;
    bool rewarded = false;
    // Ended, closed or failed: the network answered, the watchdog stands down.
    bool answered = false;
    AdNetwork* network = nullptr;
    int clicked = 0, rewardedId = 0, ended = 0, closed = 0, failed = 0;
};
std::shared_ptr<RewardRequest> g_request;
std::function<bool()> g_interstitialSwitch;

void Release(RewardRequest& request) {
    AdNetwork& n = *request.network;
    n.onRewardedVideoClicked.Remove(request.clicked);
    n.onRewardedVideoRewarded.Remove(request.rewardedId);
    n.onRewardedVideoEnded.Remove(request.ended);
    n.onRewardedVideoClosed.Remove(request.closed);
    n.onRewardedVideoShowFailed.Remove(request.failed);
}

void ShowMessage(std::string_view content) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, true,
                                  MessageBoxModel{std::string(content), {}, {}});
}

void Subscribe(const std::shared_ptr<RewardRequest>& request, AdNetwork& network) {
    // The listeners share the request, so it outlives a callback that starts the next one.
    const std::shared_ptr<RewardRequest>& r = request;
    r->network = &network;
    r->clicked = network.onRewardedVideoClicked.Add([r = r](const AdPlacement&) {
        GameHelper::LogEvent(Texts::StatisticsEventRewardedVideoClicked, {"tag", r->tag});
    });
    r->rewardedId = network.onRewardedVideoRewarded.Add([r = r](const AdPlacement& placement) {
        if (r->rewarded) return;
        r->rewarded = true;
        GameHelper::LogEvent(Texts::StatisticsEventRewardedVideoSucceed, {"tag", r->tag});
        if (r->reward) r->reward(placement);
    });
    r->ended = network.onRewardedVideoEnded.Add([r = r] {
        r->answered = true;
        if (r->end) r->end();
    });
    r->closed = network.onRewardedVideoClosed.Add([r = r] {
        r->answered = true;
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        if (r->end) r->end();
    });
    r->failed = network.onRewardedVideoShowFailed.Add([r = r](const AdError& e) {
        r->answered = true;
        if (r->fail) r->fail(e);
    });
}

// How long a rewarded video may go without ending, closing or failing (real seconds).
double RewardedTimeout() {
    const double seconds =
        engine::Settings::GetNumber(GameHelper::kRewardedTimeoutSetting, GameHelper::kDefaultRewardedTimeout);
    return std::isfinite(seconds) && seconds >= 1 && seconds <= 3600 ? seconds
                                                                     : GameHelper::kDefaultRewardedTimeout;
}

// A video that never ends, or a network that never answers, would hold the loading
// overlay and the caller's flow forever: after the time-out the request is taken off
// the screen and goes down the caller's failure path, as a video that failed to show.
void GiveUp(RewardRequest& r, double seconds) {
    Release(r);
    r.answered = true;
    spdlog::warn("PlayRewardVideo {}: no end after {} s; closed as failed", r.tag, seconds);
    r.network->AbandonRewardedVideo();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    if (r.fail) r.fail(AdError{kTimedOutCode, "the video did not end in time"});
}

engine::Routine Watch(std::weak_ptr<RewardRequest> weak, double seconds) {
    const double deadline = engine::Time::unscaledTime() + seconds;
    while (true) {
        co_await engine::NextFrame{};
        const auto r = weak.lock();
        if (!r || r->answered || r != g_request) co_return;
        if (engine::Time::unscaledTime() >= deadline) {
            GiveUp(*r, seconds);
            co_return;
        }
    }
}

void StartWatchdog(const std::shared_ptr<RewardRequest>& request) {
    engine::Component* host = TimerDelay::Host();
    if (!host || !host->gameObject()->activeInHierarchy()) return;
    host->StartRoutine(Watch(request, RewardedTimeout()));
}

}  // namespace

void GameHelper::PlayRewardVideo(RewardCallback reward, EndCallback end, FailCallback fail,
                                 std::string_view tag, const std::string& level,
                                 const std::string& prefabName) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    if (!IsConnectingNetwork()) {
        ShowMessage(Texts::String_VIDEO_PLAYED_FAILED_CHECK_NETWORK);
        return;
    }
    AdNetwork& network = AdNetwork::Instance();
    if (!network.IsRewardedVideoAvailable()) {
        ShowMessage(Texts::String_NO_VIDEO_CAN_BE_PLAYED);
        return;
    }
    if (g_request) Release(*g_request);
    g_request = std::make_shared<RewardRequest>();
    g_request->tag = std::string(tag);
    g_request->reward = std::move(reward);
    g_request->end = std::move(end);
    g_request->fail = std::move(fail);
    Subscribe(g_request, network);
    StartWatchdog(g_request);
    network.ShowRewardedVideo();
    LogEvent(Texts::StatisticsEventRewardedVideo,
             {"tag", std::string(tag), "level", level, "prefabName", prefabName});
}

void GameHelper::PlayInterstitialAd(std::function<void()> listener, std::string_view tag,
                                    const std::string& level) {
    if (InterstitialsOn()) {
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
        AdvertisementHandlers::OnInterstitialEndListener = nullptr;
        AdNetwork& network = AdNetwork::Instance();
        if (network.IsInterstitialReady()) {
            // Always a callable, so the slot is filled and emptied once even without a listener.
            AdvertisementHandlers::OnInterstitialEndListener = [listener = std::move(listener)] {
                if (listener) listener();
            };
            const std::string tagText(tag);
            AdvertisementHandlers::OnInterstitialShowListener = [tagText] {
                LogEvent(Texts::StatisticsEventInterstitialSucceed, {"tag", tagText});
            };
            AdvertisementHandlers::OnInterstitialAdClickedListener = [tagText] {
                LogEvent(Texts::StatisticsEventInterstitialClicked, {"tag", tagText});
            };
            network.ShowInterstitial();
            LogEvent(Texts::StatisticsEventInterstitial, {"tag", tagText, "level", level});
            return;
        }
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    }
    if (listener) listener();
}

void GameHelper::ShowBanner() {
    if (AdvertisementHandlers::IsBannerLoaded)
        AdNetwork::Instance().DisplayBanner();
    else
        AdNetwork::Instance().LoadBanner();
}

void GameHelper::HideBanner() {
    // Hidden whatever the loaded flag says: a banner asked for before it loaded must not
    // appear after the game wanted it gone.
    AdNetwork::Instance().HideBanner();
}

bool GameHelper::CheckRewardVideoReady() {
    return AdNetwork::Instance().IsRewardedVideoAvailable();
}

bool GameHelper::IsConnectingNetwork() {
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

void GameHelper::LogEvent(std::string_view eventName, const std::vector<std::string>& kvs) {
    if (kvs.empty()) {
        engine::Analytics::LogEvent(eventName);
        return;
    }
    if (kvs.size() % 2 != 0)
        spdlog::error("LogEvent {}: key \"{}\" has no value; left out", eventName, kvs.back());
    parameters.clear();
    for (std::size_t i = 0; i + 1 < kvs.size(); i += 2) parameters[kvs[i]] = kvs[i + 1];
    engine::Analytics::LogEvent(eventName, parameters);
}

void GameHelper::SetInterstitialSwitch(std::function<bool()> isOn) {
    g_interstitialSwitch = std::move(isOn);
}

bool GameHelper::InterstitialsOn() {
    return g_interstitialSwitch && g_interstitialSwitch();
}
