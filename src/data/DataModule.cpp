/*
 * Sets up by-name access: the component goes through the registry, the two data classes register
 * their own roots.
 */
#include "data/DataModule.h"

#include "data/GameConfigUpdate.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterDataModule() {
    engine::ComponentRegistry::Register<GameConfigUpdate>();
    StaticDatas::RegisterNamedRoot();
    GameDataManager::RegisterNamedRoot();
}
