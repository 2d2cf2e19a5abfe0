#pragma once
// What the game does with the advertising network's interstitial and banner
// notifications: one continuation slot per interstitial notification (a handler
// runs what it finds there and empties the slot) and the banner-loaded flag.
// The start-up object subscribes these once per process.
#include <functional>

namespace engine {
struct AdError;
class AdNetwork;
}  // namespace engine

class AdvertisementHandlers {
public:
    static inline std::function<void()> OnInterstitialEndListener;
    static inline std::function<void()> OnInterstitialShowListener;
    static inline std::function<void()> OnInterstitialAdClickedListener;
    static inline bool IsBannerLoaded = false;

    // Subscribes the interstitial handlers, asks for a first interstitial when they are on,
    // then subscribes the banner handlers.
    static void Subscribe(engine::AdNetwork& network);
    // Detaches from the network it subscribed to and empties the slots (tests, shutdown).
    static void Unsubscribe();

    static void OnInterstitialReady();
    static void OnInterstitialLoadFailed(const engine::AdError& error);
    static void OnInterstitialOpened();
    static void OnInterstitialClicked();
    static void OnInterstitialClosed();
    static void OnInterstitialShowFailed(const engine::AdError& error);
    static void OnBannerLoaded();
    static void OnBannerLoadFailed(const engine::AdError& error);

    // Runs and empties the continuation slot; false when it was empty. The slot is emptied
    // before the call, so the continuation runs once even if it starts another interstitial.
    static bool RunEndListener();
};
