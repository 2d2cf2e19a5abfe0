/*
 * Defines the kinds of reward and the text each one has in JSON, so stored data depends on the
 * names and not on the numbers.
 */
#pragma once
#include <nlohmann/json.hpp>

// What a collection reward or a reward-wheel slot pays.
enum class RewardType {
    Diamond = 0,
    SuperFire = 1,
    DiamondRatio = 2,
    DiamondCollectionRatio = 3,
    Coin = 4,
    BonusRatio = 5,
};

// The first pair is also the fallback: unknown text reads as Diamond, and a kind without a row
// here would be written as "Diamond".
NLOHMANN_JSON_SERIALIZE_ENUM(RewardType, {
                                             {RewardType::Diamond, "Diamond"},
                                             {RewardType::SuperFire, "SuperFire"},
                                             {RewardType::DiamondRatio, "DiamondRatio"},
                                             {RewardType::DiamondCollectionRatio, "DiamondCollectionRatio"},
                                             {RewardType::Coin, "Coin"},
                                             {RewardType::BonusRatio, "BonusRatio"},
                                         })
