#pragma once
#include <nlohmann/json.hpp>

#include "data/UnlockType.h"

// How a locked weapon slot is unlocked.
struct SlotUnlockInfo {
    ::UnlockType UnlockType = ::UnlockType::Unlocked;
    int UnlockLevel = 0;
    int UnlockDiamond = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SlotUnlockInfo, UnlockType, UnlockLevel, UnlockDiamond)
