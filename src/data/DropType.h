/*
 * Defines the pickup kinds and the text that stands for each in JSON.
 */
#pragma once
#include <nlohmann/json.hpp>

// What a pickup is; the air-drop weights and the drop models are keyed by it.
enum class DropType {
    None = 0,
    Coin = 1,
    Diamond = 2,
    HP = 3,
    ExplosiveBarrel = 4,
    FenceTrigger = 5,
    InfinityAmmo = 6,
    RapidReload = 7,
    Flamethrower = 8,
    HandGrenade = 9,
    RPG = 10,
};

// The first pair is the fallback. Text that matches no entry, such as "Bomb", reads as None
// without an error, so None must stay first. A new kind needs its own pair here, or it would be
// written as "None" and lost on the next read.
NLOHMANN_JSON_SERIALIZE_ENUM(DropType, {
                                           {DropType::None, "None"},
                                           {DropType::Coin, "Coin"},
                                           {DropType::Diamond, "Diamond"},
                                           {DropType::HP, "HP"},
                                           {DropType::ExplosiveBarrel, "ExplosiveBarrel"},
                                           {DropType::FenceTrigger, "FenceTrigger"},
                                           {DropType::InfinityAmmo, "InfinityAmmo"},
                                           {DropType::RapidReload, "RapidReload"},
                                           {DropType::Flamethrower, "Flamethrower"},
                                           {DropType::HandGrenade, "HandGrenade"},
                                           {DropType::RPG, "RPG"},
                                       })
