#pragma once
// The advertising SDK as the game uses it: rewarded videos, interstitials and a
// banner, with their notifications. Notifications are sent on the main thread,
// between frames, never from inside the call that caused them.
#include <string>
#include <vector>

#include "platform/services/AdError.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/AdSignal.h"

namespace engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The network in use: the house network unless a test installed another.
    static AdNetwork& Instance();
    // Installs a network (not owned); none restores the house network.
    static void SetInstance(AdNetwork* network);

    // `units` names the advertisement kinds to prepare ("rewardedVideo", "interstitial").
    virtual void Init(const std::string& appKey, const std::vector<std::string>& units) = 0;
    virtual void SetTrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // True only when a show can start now.
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    // Takes a rewarded video that has run too long off the screen; the caller has
    // stopped listening and treats it as failed. A network that cannot do this ignores it.
    virtual void AbandonRewardedVideo() {}
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    // A standard-size banner at the bottom of the screen, shown once loaded.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    AdSignal<AdPlacement> onRewardedVideoClicked;
    AdSignal<AdPlacement> onRewardedVideoRewarded;
    AdSignal<> onRewardedVideoEnded;
    AdSignal<> onRewardedVideoClosed;
    AdSignal<AdError> onRewardedVideoShowFailed;

    AdSignal<> onInterstitialReady;
    AdSignal<AdError> onInterstitialLoadFailed;
    AdSignal<> onInterstitialOpened;
    AdSignal<> onInterstitialClicked;
    AdSignal<> onInterstitialClosed;
    AdSignal<AdError> onInterstitialShowFailed;

    AdSignal<> onBannerLoaded;
    AdSignal<AdError> onBannerLoadFailed;
};

}  // namespace engine
