/*
 * Names the two reasons for a wheel spin and maps them to JSON strings.
 */
#pragma once
#include <nlohmann/json.hpp>

// Why the reward wheel was opened.
enum class SpinOrigin {
    LevelWin = 0,
    CollectionDiamond = 1,
};

// Text matching no entry reads as the first pair, LevelWin.
NLOHMANN_JSON_SERIALIZE_ENUM(SpinOrigin, {
                                             {SpinOrigin::LevelWin, "LevelWin"},
                                             {SpinOrigin::CollectionDiamond, "CollectionDiamond"},
                                         })
