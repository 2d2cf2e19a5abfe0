/*
 * Connects the ad network's interstitial and banner notifications to the continuation slots that
 * GameHelper fills before it shows an ad. Subscribe attaches the handlers and Unsubscribe detaches
 * them, both through one shared subscription record. When an interstitial closes or fails, its
 * handler asks for the next one if interstitials are on, runs the end continuation and then takes
 * the loading overlay down.
 */
#include "monetization/AdvertisementHandlers.h"

#include <spdlog/spdlog.h>

#include "common/EventDispatcher.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "platform/services/AdNetwork.h"

using engine::AdError;
using engine::AdNetwork;

namespace {

// Holds the ids that Add returned, which Remove needs to detach the same handlers. A null network
// means nothing is subscribed.
struct Subscription {
    AdNetwork* network = nullptr;
    int ready = 0, loadFailed = 0, opened = 0, clicked = 0, closed = 0, showFailed = 0;
    int bannerLoaded = 0, bannerLoadFailed = 0;
};
Subscription g_subscription;

bool RunAndEmpty(std::function<void()>& slot) {
    if (!slot) return false;
    std::function<void()> callback = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly. This
    // must come before the call, or it would wipe a continuation that the callback has just
    // stored.
    slot = nullptr;
    callback();
    return true;
}

}  // namespace

void AdvertisementHandlers::Subscribe(AdNetwork& network) {
    // Detaching first keeps a second Subscribe from registering each handler twice; it also drops
    // continuations still waiting.
    Unsubscribe();
    Subscription& s = g_subscription;
    s.network = &network;
    s.ready = network.onInterstitialReady.Add([] { OnInterstitialReady(); });
    s.loadFailed =
        network.onInterstitialLoadFailed.Add([](const AdError& e) { OnInterstitialLoadFailed(e); });
    s.clicked = network.onInterstitialClicked.Add([] { OnInterstitialClicked(); });
    s.opened = network.onInterstitialOpened.Add([] { OnInterstitialOpened(); });
    s.closed = network.onInterstitialClosed.Add([] { OnInterstitialClosed(); });
    s.showFailed =
        network.onInterstitialShowFailed.Add([](const AdError& e) { OnInterstitialShowFailed(e); });
    // Asked for only after the interstitial handlers are attached, so an answer that comes at once
    // still reaches them.
    if (GameHelper::InterstitialsOn()) network.LoadInterstitial();
    s.bannerLoaded = network.onBannerLoaded.Add([] { OnBannerLoaded(); });
    s.bannerLoadFailed = network.onBannerLoadFailed.Add([](const AdError& e) { OnBannerLoadFailed(e); });
}

void AdvertisementHandlers::Unsubscribe() {
    Subscription& s = g_subscription;
    if (s.network != nullptr) {
        s.network->onInterstitialReady.Remove(s.ready);
        s.network->onInterstitialLoadFailed.Remove(s.loadFailed);
        s.network->onInterstitialClicked.Remove(s.clicked);
        s.network->onInterstitialOpened.Remove(s.opened);
        s.network->onInterstitialClosed.Remove(s.closed);
        s.network->onInterstitialShowFailed.Remove(s.showFailed);
        s.network->onBannerLoaded.Remove(s.bannerLoaded);
        s.network->onBannerLoadFailed.Remove(s.bannerLoadFailed);
    }
    // Clearing the record lets Unsubscribe run again, or before any Subscribe, without removing
    // stale ids.
    s = Subscription{};
    OnInterstitialEndListener = nullptr;
    OnInterstitialShowListener = nullptr;
    OnInterstitialAdClickedListener = nullptr;
}

bool AdvertisementHandlers::RunEndListener() {
    return RunAndEmpty(OnInterstitialEndListener);
}

void AdvertisementHandlers::OnInterstitialReady() {}

void AdvertisementHandlers::OnInterstitialLoadFailed(const AdError& error) {
    spdlog::info("onInterstitialAdLoadFailedEvent: {}", error.ToString());
    if (GameHelper::InterstitialsOn()) AdNetwork::Instance().LoadInterstitial();
    // A continuation waiting here would otherwise never run and leave its caller stuck.
    RunEndListener();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

void AdvertisementHandlers::OnInterstitialOpened() {
    RunAndEmpty(OnInterstitialShowListener);
}

void AdvertisementHandlers::OnInterstitialClicked() {
    RunAndEmpty(OnInterstitialAdClickedListener);
}

void AdvertisementHandlers::OnInterstitialClosed() {
    spdlog::info("onInterstitialAdClosedEvent ");
    if (GameHelper::InterstitialsOn()) AdNetwork::Instance().LoadInterstitial();
    // Runs before the overlay is told to hide, so a continuation that raises the overlay again has
    // it hidden by the next line.
    RunEndListener();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

void AdvertisementHandlers::OnInterstitialShowFailed(const AdError& error) {
    spdlog::info("onInterstitialAdShowFailedEvent: {}", error.ToString());
    // These two are dropped without being run, so a show that failed logs neither a success nor a
    // click.
    OnInterstitialShowListener = nullptr;
    OnInterstitialAdClickedListener = nullptr;
    if (GameHelper::InterstitialsOn()) AdNetwork::Instance().LoadInterstitial();
    RunEndListener();
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

void AdvertisementHandlers::OnBannerLoaded() {
    spdlog::info("onBannerAdLoadedEvent ");
    // Nothing in these handlers resets the flag; ShowBanner reads it to choose between displaying
    // the banner and loading one.
    IsBannerLoaded = true;
}

void AdvertisementHandlers::OnBannerLoadFailed(const AdError& error) {
    spdlog::info("onBannerAdLoadFailedEvent: {}", error.ToString());
}
