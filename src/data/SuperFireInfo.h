#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SuperFireType.h"
#include "data/UnlockType.h"

// A super fire weapon of the super fire menu; effect and sound fields are resource paths.
struct SuperFireInfo {
    std::string Id;
    std::string Name;
    ::UnlockType UnlockType = ::UnlockType::Unlocked;
    int UnlockLevel = 0;
    int UnlockDiamond = 0;
    ::SuperFireType SuperFireType = ::SuperFireType::Normal;
    std::string EffectBullet;
    std::string EffectMuzzle;
    std::string EffectHit;
    std::string SoundFire;
    std::vector<std::string> SoundHit;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SuperFireInfo, Id, Name, UnlockType, UnlockLevel,
                                                UnlockDiamond, SuperFireType, EffectBullet, EffectMuzzle,
                                                EffectHit, SoundFire, SoundHit)
