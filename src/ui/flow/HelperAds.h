#pragma once
// Advertising and analytics in this program: GameHelper's wrappers of the ad network and the
// analytics, and the SDK helper's reports and consent.
#include "ui/flow/FlowAds.h"

class HelperAds final : public FlowAds {
public:
    bool PlayRewardVideo(const std::string& tag, const std::string& level, const std::string& prefab,
                         Callback onReward, Callback onEnd, Callback onFail) override;
    void PlayInterstitialAd(const std::string& tag, const std::string& level, Callback onDone) override;
    void LogEvent(const std::string& name, const std::vector<std::string>& keyValues) override;
    void SdkLog(const std::string& call, const std::vector<std::string>& args) override;
    bool IsEurope() const override;
    bool IsPersonalizedAdAgree() const override;
    void SetPersonalizedAdAgree(bool consent) override;
};
