/*
 * Builds a fly-in request from its arguments, drawing a random icon count only for 0; a negative
 * count is kept unchanged.
 */
#include "common/EasyDiamondParameter.h"

#include "platform/core/Random.h"

EasyDiamondParameter::EasyDiamondParameter(engine::Vector3 spawnPosition, engine::Vector3 targetPosition,
                                           DiamondSpawnerType type, int count)
    : SpawnPosition(spawnPosition), TargetPosition(targetPosition), Type(type), Count(count) {
    if (Count == 0) Count = engine::Random::Range(8, 12);  // upper end excluded: 8 to 11
}
