/*
 * Builds the advertising settings from the "ads." keys, with the struct's own defaults filling the
 * gaps.
 */
#include "platform/services/HouseAdSettings.h"

#include "platform/core/Settings.h"

namespace engine {

// Each lookup passes the field's current value as its default, so a key that is not set keeps the
// initialiser from the header.
HouseAdSettings HouseAdSettings::FromSettings() {
    HouseAdSettings s;
    auto number = [](const char* key, float def) { return Settings::GetFloat(key, def); };
    s.fillRate = number("ads.fillRate", s.fillRate);
    s.loadLatency = number("ads.loadLatency", s.loadLatency);
    s.showFailureRate = number("ads.showFailureRate", s.showFailureRate);
    s.playbackFailureRate = number("ads.playbackFailureRate", s.playbackFailureRate);
    s.reachability = Settings::GetString("ads.reachability", s.reachability);
    s.videoSeconds = number("ads.videoSeconds", s.videoSeconds);
    s.interstitialSeconds = number("ads.interstitialSeconds", s.interstitialSeconds);
    s.skipAfterSeconds = number("ads.skipAfterSeconds", s.skipAfterSeconds);
    s.closeAfterSeconds = number("ads.closeAfterSeconds", s.closeAfterSeconds);
    s.autoAction = Settings::GetString("ads.autoAction", s.autoAction);
    // The seed passes through int, so a setting of -1 becomes 4294967295.
    s.seed = static_cast<unsigned>(Settings::GetInt("ads.seed", static_cast<int>(s.seed)));
    return s;
}

}  // namespace engine
