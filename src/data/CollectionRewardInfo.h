#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "data/RewardType.h"

// A reward paid once CollectionCount layouts of a collection have been won.
struct CollectionRewardInfo {
    int CollectionCount = 0;
    RewardType Type = RewardType::Diamond;
    std::string RewardId;
    int Count = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CollectionRewardInfo, CollectionCount, Type, RewardId, Count)
