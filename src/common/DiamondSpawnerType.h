#pragma once
// The kind of currency icon a fly-in effect shows.
#include <nlohmann/json.hpp>

enum class DiamondSpawnerType : int { Diamond = 0, Coin = 1 };

NLOHMANN_JSON_SERIALIZE_ENUM(DiamondSpawnerType,
                             {{DiamondSpawnerType::Diamond, "Diamond"}, {DiamondSpawnerType::Coin, "Coin"}})
