#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "data/UnlockType.h"

// Unlock rule of one battle scene of the scene menu.
struct SceneBGUnlockInfo {
    std::string Id;
    ::UnlockType UnlockType = ::UnlockType::Unlocked;
    int UnlockLevel = 0;
    int UnlockDiamond = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SceneBGUnlockInfo, Id, UnlockType, UnlockLevel, UnlockDiamond)
