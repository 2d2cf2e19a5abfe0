/*
 * Hands the flow's ad, analytics and consent calls to the game and SDK helpers, keeping no state
 * of its own. The ad helpers take callbacks first, so arguments are reordered on the way.
 */
#include "ui/flow/HelperAds.h"

#include "common/GameHelper.h"
#include "monetization/OrvaneSDKHelper.h"

bool HelperAds::PlayRewardVideo(const std::string& tag, const std::string& level, const std::string& prefab,
                                Callback onReward, Callback onEnd, Callback onFail) {
    // Adapters drop the placement and error details, which the flow's callbacks do not take.
    GameHelper::PlayRewardVideo(
        [onReward = std::move(onReward)](const engine::AdPlacement&) {
            // Calling an empty std::function throws, so an absent callback is skipped.
            if (onReward) onReward();
        },
        std::move(onEnd),
        [onFail = std::move(onFail)](const engine::AdError&) {
            if (onFail) onFail();
        },
        tag, level, prefab);
    // True says the request was handed over, not that a video played; the outcome comes through
    // the callbacks.
    return true;
}

void HelperAds::PlayInterstitialAd(const std::string& tag, const std::string& level, Callback onDone) {
    GameHelper::PlayInterstitialAd(std::move(onDone), tag, level);
}

void HelperAds::LogEvent(const std::string& name, const std::vector<std::string>& keyValues) {
    GameHelper::LogEvent(name, keyValues);
}

void HelperAds::SdkLog(const std::string& call, const std::vector<std::string>& args) {
    OrvaneSDKHelper::Report(call, args);
}

bool HelperAds::IsEurope() const {
    return OrvaneSDKHelper::IsEurope();
}

bool HelperAds::IsPersonalizedAdAgree() const {
    return OrvaneSDKHelper::IsPersonalizedAdAgree();
}

void HelperAds::SetPersonalizedAdAgree(bool consent) {
    OrvaneSDKHelper::SetPersonalizedAdAgree(consent);
}
