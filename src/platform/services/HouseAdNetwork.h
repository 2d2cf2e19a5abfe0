#pragma once
// The advertising network of the desktop game: our own adverts, shown in a
// full-screen overlay (HouseAdOverlay draws it), with the notifications a real
// network sends. Fill, latency, failures and reachability come from
// HouseAdSettings, so tests and scripts can produce every outcome.
//
// Rewarded videos load by themselves (after Init and after each show). A
// rewarded video pays only when watched to the end; it can be skipped unpaid
// once skipAfterSeconds have passed. An interstitial can be closed after
// closeAfterSeconds. Notifications wait in a queue and are sent by Tick, on the
// main thread at the start of a frame.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdSettings.h"

namespace engine {

class HouseAdNetwork final : public AdNetwork {
public:
    enum class AdKind { Rewarded, Interstitial };

    // What the overlay shows now.
    struct Showing {
        AdKind kind = AdKind::Rewarded;
        float elapsed = 0;      // seconds played
        float length = 0;       // seconds of the whole advert
        bool finished = false;  // played to the end
        float failAt = -1;      // a playback failure happens at this second (< 0: none)
    };

    static HouseAdNetwork& Shared();

    void Configure(const HouseAdSettings& settings);
    const HouseAdSettings& settings() const { return settings_; }

    void Init(const std::string& appKey, const std::vector<std::string>& units) override;
    void SetTrackNetworkState(bool track) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void AbandonRewardedVideo() override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;

    // Advances loads and the advert on screen by `dt` seconds of real time, then sends the
    // notifications that are due. "ads." settings changed since the last Configure apply first.
    void Tick(float dt);

    const std::optional<Showing>& showing() const { return showing_; }
    bool bannerVisible() const { return bannerVisible_; }
    // The close (or skip) button is on screen.
    bool CanClose() const;
    // The viewer's close or skip; false when the button is not there yet.
    bool Close();
    // The viewer taps the advert.
    void Click();
    float SecondsLeft() const;

    bool initialised() const { return initialised_; }
    // The operations asked of the network, in order ("Init", "LoadInterstitial", ...);
    // never the keys.
    const std::vector<std::string>& calls() const { return calls_; }
    // Back to a fresh process: nothing loaded or shown, listeners kept, settings re-read.
    void Reset();
    // Drops every listener too (between tests).
    void ResetAll();

    // "HouseAds": the settings and what is shown, readable and writable by the driver,
    // with the viewer's actions as methods (Close, Click).
    static void RegisterNamedRoot();

private:
    struct Load {
        float remaining = 0;
    };

    bool Reachable() const;
    bool Draw(float chance);
    void Record(std::string call);
    void Post(std::function<void()> notification);
    void StartRewardedLoad();
    void ExpireLoaded();
    void AdvanceLoads(float dt);
    void FinishRewardedLoad();
    void FinishInterstitialLoad();
    void FinishBannerLoad();
    void AdvanceShowing(float dt);
    void Finish();
    void CloseShowing();
    void ApplyAutoAction();

    HouseAdSettings settings_;
    unsigned settingsRevision_ = 0;
    std::mt19937 random_{1};
    bool initialised_ = false;
    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool bannerWanted_ = false;
    std::optional<Load> rewardedLoad_, interstitialLoad_, bannerLoad_;
    std::optional<Showing> showing_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::string> calls_;
};

}  // namespace engine
