/*
 * Lists the ways an item can be obtained, some combining a level with a second condition, and ties
 * each to its JSON string.
 */
#pragma once
#include <nlohmann/json.hpp>

// How a catalogue item is obtained; each buyer says which kinds it honours.
enum class UnlockType {
    Unlocked = 0,
    Level = 1,
    Diamond = 2,
    Coin = 3,
    LevelAndCoin = 4,
    LevelAndDiamond = 5,
    SpinWheel = 6,
    LevelAndVideo = 7,
};

// Keep Unlocked first: the library falls back to the first pair, so unknown text reads as
// Unlocked. A new enumerator needs a pair here, or it is written as "Unlocked".
NLOHMANN_JSON_SERIALIZE_ENUM(UnlockType, {
                                             {UnlockType::Unlocked, "Unlocked"},
                                             {UnlockType::Level, "Level"},
                                             {UnlockType::Diamond, "Diamond"},
                                             {UnlockType::Coin, "Coin"},
                                             {UnlockType::LevelAndCoin, "LevelAndCoin"},
                                             {UnlockType::LevelAndDiamond, "LevelAndDiamond"},
                                             {UnlockType::SpinWheel, "SpinWheel"},
                                             {UnlockType::LevelAndVideo, "LevelAndVideo"},
                                         })
