#pragma once
// A currency fly-in request, raised with "EventSpawnUIDiamonds": icons of a kind
// appear at one UI point and fly to another (the counter's icon).
#include "common/DiamondSpawnerType.h"
#include "platform/core/MathTypes.h"

class EasyDiamondParameter {
public:
    // A count of 0 means "a handful": it is replaced at once by a number from 8 to 11.
    EasyDiamondParameter(engine::Vector3 spawnPosition, engine::Vector3 targetPosition,
                         DiamondSpawnerType type, int count);
    EasyDiamondParameter() : EasyDiamondParameter({}, {}, DiamondSpawnerType::Diamond, 0) {}

    engine::Vector3 SpawnPosition{0, 0, 0};  // UI world space
    engine::Vector3 TargetPosition{0, 0, 0};
    DiamondSpawnerType Type = DiamondSpawnerType::Diamond;
    int Count = 0;

    bool operator==(const EasyDiamondParameter&) const = default;
};
