#pragma once
// How the house advertising network behaves: settings under "ads." in
// assets/settings.json, the user's file or the automation driver, so that every
// outcome a real network can produce can be played on purpose.
#include <string>

namespace engine {

struct HouseAdSettings {
    float fillRate = 1.f;             // chance that a load finds an advert; 0 also drops loaded ones
    float loadLatency = 1.f;          // seconds from a load request to its answer
    float showFailureRate = 0.f;      // chance that a ready advert fails to start
    float playbackFailureRate = 0.f;  // chance that a rewarded video stops half way
    // "auto" asks the device; "none", "lan" or "carrier" pretend.
    std::string reachability = "auto";
    float videoSeconds = 15.f;        // length of a rewarded video
    float interstitialSeconds = 5.f;  // length of an interstitial
    float skipAfterSeconds = 5.f;     // a rewarded video can be skipped (unpaid) from here
    float closeAfterSeconds = 3.f;    // an interstitial can be closed from here
    // What the viewer does without a tap: "" waits for the player, "watch" closes at the
    // end, "skip" closes as soon as the close button appears.
    std::string autoAction;
    unsigned seed = 1;  // the network's own draws, apart from the game's random source

    // The current "ads." settings over these defaults.
    static HouseAdSettings FromSettings();
};

}  // namespace engine
