#pragma once
#include <string>

namespace engine {

// The rewarded placement an advertising notification refers to.
struct AdPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

}  // namespace engine
