#include "data/DataModule.h"

#include "data/GameConfigUpdate.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/resources/ComponentRegistry.h"
#include "ui/GameMenu.h"

void RegisterDataModule() {
    engine::ComponentRegistry::Register<GameConfigUpdate>();
    engine::ComponentRegistry::Register<GameMenu>();
    StaticDatas::RegisterNamedRoot();
    GameDataManager::RegisterNamedRoot();
    GameMenu::RegisterNamedRoot();
}
