/*
 * Plays the part of an advertising network with countdowns and random draws. Load calls start a
 * countdown; Tick runs it down and a draw against the fill rate decides the result. A show fills
 * the single showing_ slot, which Tick advances until the advert fails, is closed or waits for the
 * viewer. Outcomes are queued as closures in pending_ and reach the listeners only from Tick, so
 * without regular Tick calls nothing loads, plays or is reported.
 */
#include "platform/services/HouseAdNetwork.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/resources/NamedRoots.h"

namespace engine {
namespace {

const AdError kNoFill{1, "no advert to show"};
const AdError kNoConnection{2, "no network connection"};
const AdError kNotReady{3, "no advert loaded"};
const AdError kShowFailed{4, "the advert could not start"};
const AdError kPlaybackFailed{5, "the video stopped playing"};

std::optional<NetworkReachability> ReachabilityOverride(const std::string& name) {
    if (name == "none") return NetworkReachability::NotReachable;
    if (name == "lan") return NetworkReachability::ViaLocalAreaNetwork;
    if (name == "carrier") return NetworkReachability::ViaCarrierDataNetwork;
    // An unknown name is logged and then treated like "auto": no override.
    if (name != "auto") spdlog::warn("house ads: unknown reachability \"{}\", asking the device", name);
    return std::nullopt;
}

}  // namespace

HouseAdNetwork& HouseAdNetwork::Shared() {
    static HouseAdNetwork network;
    return network;
}

void HouseAdNetwork::Configure(const HouseAdSettings& settings) {
    settings_ = settings;
    // Remembered so that Tick configures again only after the settings change.
    settingsRevision_ = Settings::Revision();
    // Every call restarts the random sequence, so the same seed and the same order of draws give
    // the same outcomes.
    random_.seed(settings.seed);
    Reachability::SetOverride(ReachabilityOverride(settings.reachability));
    // Only a fill rate of zero takes loaded adverts away; with a partial rate they stay ready.
    if (settings.fillRate <= 0.f) ExpireLoaded();
}

void HouseAdNetwork::ExpireLoaded() {
    // No fill at all means none from now on, also for adverts loaded before. A real network
    // then loads again by itself, so the adverts come back once there is fill again.
    if (rewardedReady_) {
        // Cleared first, because StartRewardedLoad does nothing while a video is ready.
        rewardedReady_ = false;
        StartRewardedLoad();
    }
    if (interstitialReady_) {
        interstitialReady_ = false;
        // Set directly rather than through LoadInterstitial, which would add a call nobody made to
        // calls_.
        if (!interstitialLoad_) interstitialLoad_ = Load{settings_.loadLatency};
    }
}

void HouseAdNetwork::Record(std::string call) {
    calls_.push_back(std::move(call));
}

void HouseAdNetwork::Post(std::function<void()> notification) {
    pending_.push_back(std::move(notification));
}

bool HouseAdNetwork::Reachable() const {
    return Reachability::Current() != NetworkReachability::NotReachable;
}

bool HouseAdNetwork::Draw(float chance) {
    // Chances of 0 and 1 are settled without a random number, so they are certain and leave the
    // sequence where it was.
    if (chance <= 0.f) return false;
    if (chance >= 1.f) return true;
    return std::uniform_real_distribution<float>(0.f, 1.f)(random_) < chance;
}

void HouseAdNetwork::Init(const std::string& appKey, const std::vector<std::string>& units) {
    Record("Init");
    // The key is a setting of the build; only whether one is present is worth a line.
    spdlog::info("house ads: initialised ({} units, application key {})", units.size(),
                 appKey.empty() ? "missing" : "set");
    initialised_ = true;
    // Only rewarded videos load on their own; an interstitial or banner waits for its load call.
    if (std::find(units.begin(), units.end(), "rewardedVideo") != units.end()) StartRewardedLoad();
}

void HouseAdNetwork::SetTrackNetworkState(bool track) {
    Record(track ? "TrackNetworkState on" : "TrackNetworkState off");
}

void HouseAdNetwork::ValidateIntegration() {
    Record("ValidateIntegration");
    spdlog::info("house ads: integration {}", initialised_ ? "ready" : "not initialised");
}

void HouseAdNetwork::OnApplicationPause(bool paused) {
    Record(paused ? "Pause" : "Resume");
}

bool HouseAdNetwork::IsRewardedVideoAvailable() {
    // A loaded video is kept while the network is away and counts as available again when it
    // returns.
    return initialised_ && rewardedReady_ && !showing_ && Reachable();
}

bool HouseAdNetwork::IsInterstitialReady() {
    return initialised_ && interstitialReady_ && !showing_;
}

void HouseAdNetwork::StartRewardedLoad() {
    // One load at a time, and none while a video is waiting to be shown.
    if (!rewardedLoad_ && !rewardedReady_) rewardedLoad_ = Load{settings_.loadLatency};
}

void HouseAdNetwork::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    // The draw runs only if a video is available, so a refused call uses up no random number.
    if (!IsRewardedVideoAvailable() || Draw(settings_.showFailureRate)) {
        // The lost connection is named first. With a video still ready, the cause is a failed draw
        // or another advert on screen, and the video stays loaded for the next attempt.
        const AdError error = !Reachable() ? kNoConnection : rewardedReady_ ? kShowFailed : kNotReady;
        Post([this, error] { onRewardedVideoShowFailed.Emit(error); });
        return;
    }
    rewardedReady_ = false;
    Showing show{AdKind::Rewarded, 0.f, std::max(settings_.videoSeconds, 0.f), false, -1.f};
    // A failing video breaks off halfway: one of 30 seconds stops at 15.
    if (Draw(settings_.playbackFailureRate)) show.failAt = show.length * 0.5f;
    showing_ = show;
    // The next video loads while this one plays, which works only because rewardedReady_ was
    // cleared above.
    StartRewardedLoad();
}

void HouseAdNetwork::AbandonRewardedVideo() {
    Record("AbandonRewardedVideo");
    // Skips the CanClose check, so it works before the skip button appears. The closed
    // notification is still queued; an interstitial on screen is left alone.
    if (showing_ && showing_->kind == AdKind::Rewarded) CloseShowing();
}

void HouseAdNetwork::LoadInterstitial() {
    Record("LoadInterstitial");
    // Asking again while one is loading or ready starts nothing and queues no second ready
    // notification.
    if (!interstitialLoad_ && !interstitialReady_) interstitialLoad_ = Load{settings_.loadLatency};
}

void HouseAdNetwork::ShowInterstitial() {
    Record("ShowInterstitial");
    if (!IsInterstitialReady() || Draw(settings_.showFailureRate)) {
        const AdError error = interstitialReady_ ? kShowFailed : kNotReady;
        Post([this, error] { onInterstitialShowFailed.Emit(error); });
        return;
    }
    interstitialReady_ = false;
    showing_ = Showing{AdKind::Interstitial, 0.f, std::max(settings_.interstitialSeconds, 0.f), false, -1.f};
    Post([this] { onInterstitialOpened.Emit(); });
}

void HouseAdNetwork::LoadBanner() {
    Record("LoadBanner");
    // The wish is kept apart from the loading, so FinishBannerLoad knows whether to show the
    // banner when it arrives.
    bannerWanted_ = true;
    if (bannerLoaded_) {
        bannerVisible_ = true;
        return;
    }
    if (!bannerLoad_) bannerLoad_ = Load{settings_.loadLatency};
}

void HouseAdNetwork::DisplayBanner() {
    Record("DisplayBanner");
    bannerWanted_ = true;
    // Before the banner has loaded this shows nothing yet; the wish above brings it up later.
    bannerVisible_ = bannerLoaded_;
}

void HouseAdNetwork::HideBanner() {
    Record("HideBanner");
    // Hiding during a load does not stop it: the banner arrives hidden and waits for DisplayBanner
    // or LoadBanner.
    bannerWanted_ = false;
    bannerVisible_ = false;
}

void HouseAdNetwork::Tick(float dt) {
    // Settings come first so this frame's loads and draws already use them. Loads and the advert
    // then advance before the queue is sent, so what they cause goes out in the same call.
    if (Settings::Revision() != settingsRevision_) Configure(HouseAdSettings::FromSettings());
    AdvanceLoads(dt);
    AdvanceShowing(dt);
    if (pending_.empty()) return;
    // Notifications posted while these run wait for the next frame. The queue's
    // storage goes back to it afterwards, so a quiet frame allocates nothing.
    std::vector<std::function<void()>> due;
    // Running from a separate list lets a listener post more without disturbing the loop.
    due.swap(pending_);
    for (auto& notification : due) notification();
    due.clear();
    // If a listener has posted something, the queue keeps its new entries and the old storage is
    // freed.
    if (pending_.empty()) pending_.swap(due);
}

void HouseAdNetwork::AdvanceLoads(float dt) {
    auto advance = [dt](std::optional<Load>& load) {
        if (!load) return false;
        // Returns true once, in the tick where the time runs out. With 0.5 seconds left and ticks
        // of 0.2, that is the third tick. The load is cleared before its Finish method runs, so
        // that method can start another.
        load->remaining -= dt;
        if (load->remaining > 0.f) return false;
        load.reset();
        return true;
    };
    if (advance(rewardedLoad_)) FinishRewardedLoad();
    if (advance(interstitialLoad_)) FinishInterstitialLoad();
    if (advance(bannerLoad_)) FinishBannerLoad();
}

void HouseAdNetwork::FinishRewardedLoad() {
    if (Reachable() && Draw(settings_.fillRate)) {
        rewardedReady_ = true;
        return;
    }
    // Networks keep trying for rewarded inventory on their own.
    rewardedLoad_ = Load{std::max(settings_.loadLatency, 1.f)};
}

void HouseAdNetwork::FinishInterstitialLoad() {
    // Unlike rewarded videos, a failed interstitial is reported and not tried again until
    // LoadInterstitial is called.
    if (!Reachable()) {
        Post([this] { onInterstitialLoadFailed.Emit(kNoConnection); });
    } else if (!Draw(settings_.fillRate)) {
        Post([this] { onInterstitialLoadFailed.Emit(kNoFill); });
    } else {
        interstitialReady_ = true;
        Post([this] { onInterstitialReady.Emit(); });
    }
}

void HouseAdNetwork::FinishBannerLoad() {
    if (!Reachable() || !Draw(settings_.fillRate)) {
        const AdError error = Reachable() ? kNoFill : kNoConnection;
        Post([this, error] { onBannerLoadFailed.Emit(error); });
        return;
    }
    bannerLoaded_ = true;
    // Stays hidden if HideBanner was called during the load.
    bannerVisible_ = bannerWanted_;
    Post([this] { onBannerLoaded.Emit(); });
}

void HouseAdNetwork::AdvanceShowing(float dt) {
    if (!showing_) return;
    Showing& show = *showing_;
    if (!show.finished) {
        // Capped at the length, so the end is met exactly and the progress never passes the whole.
        show.elapsed = std::min(show.elapsed + dt, show.length);
        // Checked before the end, so a failing video of zero length fails instead of paying.
        // Listeners get the failure first, then the closing.
        if (show.failAt >= 0.f && show.elapsed >= show.failAt) {
            Post([this] { onRewardedVideoShowFailed.Emit(kPlaybackFailed); });
            CloseShowing();
            // CloseShowing has emptied showing_, so the reference `show` must not be used after
            // it.
            return;
        }
        if (show.elapsed >= show.length) Finish();
    }
    ApplyAutoAction();
}

void HouseAdNetwork::Finish() {
    Showing& show = *showing_;
    // The advert stays on screen until it is closed. For a rewarded video the order is therefore
    // rewarded, ended, closed; an interstitial reaches its end without a notification.
    show.finished = true;
    if (show.kind != AdKind::Rewarded) return;
    const AdPlacement placement;
    Post([this, placement] { onRewardedVideoRewarded.Emit(placement); });
    Post([this] { onRewardedVideoEnded.Emit(); });
}

void HouseAdNetwork::ApplyAutoAction() {
    if (!showing_) return;
    if (settings_.autoAction == "watch" && showing_->finished) Close();
    // Closes at the first moment allowed: with skipAfterSeconds at 5, a video of 30 seconds closes
    // unpaid at about 5. A video shorter than the wait finishes first, so it pays and then closes.
    if (settings_.autoAction == "skip" && CanClose()) Close();
}

bool HouseAdNetwork::CanClose() const {
    if (!showing_) return false;
    // An advert played to the end can be closed even if it is shorter than the waiting time.
    if (showing_->finished) return true;
    const float after =
        showing_->kind == AdKind::Rewarded ? settings_.skipAfterSeconds : settings_.closeAfterSeconds;
    return showing_->elapsed >= after;
}

bool HouseAdNetwork::Close() {
    if (!CanClose()) return false;
    CloseShowing();
    return true;
}

void HouseAdNetwork::CloseShowing() {
    // Copied before the reset, which destroys it. Callers must make sure that an advert is
    // showing.
    const AdKind kind = showing_->kind;
    showing_.reset();
    if (kind == AdKind::Rewarded)
        Post([this] { onRewardedVideoClosed.Emit(); });
    else
        Post([this] { onInterstitialClosed.Emit(); });
}

void HouseAdNetwork::Click() {
    if (!showing_) return;
    Record("Click");
    if (showing_->kind == AdKind::Rewarded) {
        const AdPlacement placement;
        Post([this, placement] { onRewardedVideoClicked.Emit(placement); });
    } else {
        Post([this] { onInterstitialClicked.Emit(); });
    }
}

float HouseAdNetwork::SecondsLeft() const {
    return showing_ ? std::max(showing_->length - showing_->elapsed, 0.f) : 0.f;
}

void HouseAdNetwork::Reset() {
    initialised_ = rewardedReady_ = interstitialReady_ = bannerLoaded_ = bannerVisible_ = bannerWanted_ =
        false;
    rewardedLoad_.reset();
    interstitialLoad_.reset();
    bannerLoad_.reset();
    showing_.reset();
    // Notifications not yet sent are dropped, so none from before the reset reaches a listener.
    pending_.clear();
    calls_.clear();
    // Comes last: with the ready flags already cleared, a fill rate of zero finds nothing to
    // expire and starts no load.
    Configure(HouseAdSettings::FromSettings());
}

void HouseAdNetwork::ResetAll() {
    Reset();
    // Signals without arguments share one type and fit in one list; the others differ in type and
    // are cleared one by one.
    for (auto* signal :
         {&onRewardedVideoEnded, &onRewardedVideoClosed, &onInterstitialReady, &onInterstitialOpened,
          &onInterstitialClicked, &onInterstitialClosed, &onBannerLoaded}) {
        signal->Clear();
    }
    onRewardedVideoClicked.Clear();
    onRewardedVideoRewarded.Clear();
    onRewardedVideoShowFailed.Clear();
    onInterstitialLoadFailed.Clear();
    onInterstitialShowFailed.Clear();
    onBannerLoadFailed.Clear();
}

void HouseAdNetwork::RegisterNamedRoot() {
    NamedRoots::Register("HouseAds", [](Reflector& r) {
        HouseAdNetwork& network = Shared();
        // The fields work on a copy, and Configure applies them together when the driver writes.
        // Such values hold until the program's settings next change, when Tick replaces them.
        HouseAdSettings s = network.settings_;
        r.Field("fillRate", s.fillRate);
        r.Field("loadLatency", s.loadLatency);
        r.Field("showFailureRate", s.showFailureRate);
        r.Field("playbackFailureRate", s.playbackFailureRate);
        r.Field("reachability", s.reachability);
        r.Field("videoSeconds", s.videoSeconds);
        r.Field("interstitialSeconds", s.interstitialSeconds);
        r.Field("skipAfterSeconds", s.skipAfterSeconds);
        r.Field("closeAfterSeconds", s.closeAfterSeconds);
        r.Field("autoAction", s.autoAction);
        if (r.reading()) network.Configure(s);
        // Read after Configure, which may have expired loaded adverts.
        bool showingAd = network.showing_.has_value();
        bool canClose = network.CanClose();
        bool rewardedReady = network.rewardedReady_;
        bool interstitialReady = network.interstitialReady_;
        bool bannerVisible = network.bannerVisible_;
        // Reported only; the driver changes this state through the methods below.
        if (r.writing()) {
            r.Field("showing", showingAd);
            r.Field("canClose", canClose);
            r.Field("rewardedReady", rewardedReady);
            r.Field("interstitialReady", interstitialReady);
            r.Field("bannerVisible", bannerVisible);
        }
        r.Method("Close", [&network](const nlohmann::json&) { return nlohmann::json(network.Close()); });
        r.Method("LoadInterstitial", [&network](const nlohmann::json&) {
            network.LoadInterstitial();
            return nlohmann::json();
        });
        r.Method("Click", [&network](const nlohmann::json&) {
            network.Click();
            return nlohmann::json();
        });
    });
}

}  // namespace engine
