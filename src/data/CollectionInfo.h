#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CollectionRewardInfo.h"

// A collection: level layout names ("Boss12") and the rewards for winning them.
struct CollectionInfo {
    std::string Id;
    std::vector<std::string> Levels;
    std::vector<CollectionRewardInfo> Rewards;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CollectionInfo, Id, Levels, Rewards)
