#pragma once
// Advertising, analytics and the SDK helper's reports and consent, as the flow uses them.
// Until they are installed no video can start, an interstitial completes at once, reports
// go nowhere and consent counts as given.
#include <functional>
#include <string>
#include <vector>

class FlowAds {
public:
    using Callback = std::function<void()>;

    virtual ~FlowAds() = default;
    // A rewarded video with its reward, end and failure callbacks; false when no video can
    // start (then no callback runs).
    virtual bool PlayRewardVideo(const std::string& /*tag*/, const std::string& /*level*/,
                                 const std::string& /*prefab*/, Callback /*onReward*/, Callback /*onEnd*/,
                                 Callback /*onFail*/) {
        return false;
    }
    // An interstitial whose completion runs exactly once.
    virtual void PlayInterstitialAd(const std::string& /*tag*/, const std::string& /*level*/,
                                    Callback onDone) {
        if (onDone) onDone();
    }
    // Analytics: an event name followed by alternating keys and values.
    virtual void LogEvent(const std::string& /*name*/, const std::vector<std::string>& /*keyValues*/) {}
    // The SDK helper's page, quest and branch reports: a call name and its arguments.
    virtual void SdkLog(const std::string& /*call*/, const std::vector<std::string>& /*args*/) {}
    // Consent answers of the SDK helper.
    virtual bool IsEurope() const { return false; }
    virtual bool IsPersonalizedAdAgree() const { return true; }
    virtual void SetPersonalizedAdAgree(bool /*consent*/) {}
};
