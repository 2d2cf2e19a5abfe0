#pragma once
#include <nlohmann/json.hpp>

// The kind of an enemy: plain, carried by a balloon, carrying a bomb, or shrunken.
enum class ActorType { Normal = 0, Fly = 1, Bomb = 2, Small = 3 };

NLOHMANN_JSON_SERIALIZE_ENUM(ActorType, {
                                            {ActorType::Normal, "Normal"},
                                            {ActorType::Fly, "Fly"},
                                            {ActorType::Bomb, "Bomb"},
                                            {ActorType::Small, "Small"},
                                        })
