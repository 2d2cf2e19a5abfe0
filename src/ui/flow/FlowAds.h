#pragma once
// Advertising, analytics and the SDK helper's reports and consent, as the flow uses them.
// The program's are HelperAds; NullFlowAds stands in where none is installed.
#include <functional>
#include <string>
#include <vector>

class FlowAds {
public:
    using Callback = std::function<void()>;

    virtual ~FlowAds() = default;
    // A rewarded video with its reward, end and failure callbacks; false when no video can
    // start (then no callback runs).
    virtual bool PlayRewardVideo(const std::string& tag, const std::string& level, const std::string& prefab,
                                 Callback onReward, Callback onEnd, Callback onFail) = 0;
    // An interstitial whose completion runs exactly once.
    virtual void PlayInterstitialAd(const std::string& tag, const std::string& level, Callback onDone) = 0;
    // Analytics: an event name followed by alternating keys and values.
    virtual void LogEvent(const std::string& name, const std::vector<std::string>& keyValues) = 0;
    // The SDK helper's page, quest and branch reports: a call name and its arguments.
    virtual void SdkLog(const std::string& call, const std::vector<std::string>& args) = 0;
    // Consent answers of the SDK helper.
    virtual bool IsEurope() const = 0;
    virtual bool IsPersonalizedAdAgree() const = 0;
    virtual void SetPersonalizedAdAgree(bool consent) = 0;
};
