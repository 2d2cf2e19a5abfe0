/*
 * Lists the firing modes of super fire weapons and ties each to the string used for it in JSON.
 */
#pragma once
#include <nlohmann/json.hpp>

// The way a super fire weapon shoots.
enum class SuperFireType {
    Normal = 0,
    BigBullet = 1,
    ManyBullets = 2,
    Laser = 3,
    Hole = 4,
    ContinuousFire = 5,
};

// JSON carries the text, not the number, so renaming a string breaks existing data. Unknown text
// reads as Normal, the first pair.
NLOHMANN_JSON_SERIALIZE_ENUM(SuperFireType, {
                                                {SuperFireType::Normal, "Normal"},
                                                {SuperFireType::BigBullet, "BigBullet"},
                                                {SuperFireType::ManyBullets, "ManyBullets"},
                                                {SuperFireType::Laser, "Laser"},
                                                {SuperFireType::Hole, "Hole"},
                                                {SuperFireType::ContinuousFire, "ContinuousFire"},
                                            })
