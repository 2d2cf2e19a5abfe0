#pragma once
// No advertising: no video can start, an interstitial completes at once, reports go nowhere
// and consent counts as given (outside Europe), so the flow never waits on an ad.
#include "ui/flow/FlowAds.h"

class NullFlowAds : public FlowAds {
public:
    bool PlayRewardVideo(const std::string&, const std::string&, const std::string&, Callback, Callback,
                         Callback) override {
        return false;
    }
    void PlayInterstitialAd(const std::string&, const std::string&, Callback onDone) override {
        if (onDone) onDone();
    }
    void LogEvent(const std::string&, const std::vector<std::string>&) override {}
    void SdkLog(const std::string&, const std::vector<std::string>&) override {}
    bool IsEurope() const override { return false; }
    bool IsPersonalizedAdAgree() const override { return true; }
    void SetPersonalizedAdAgree(bool) override {}
};
