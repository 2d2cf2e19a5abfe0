#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "data/RewardType.h"

// One slot of the reward wheel. The image is named by its sprite resource path.
struct RewardItem {
    std::string rewardSprite;
    int rewardQuantity = 0;
    RewardType rewardType = RewardType::Diamond;
    std::string rewardId;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardItem, rewardSprite, rewardQuantity, rewardType,
                                                rewardId)
