#include "ui/MenuModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "ui/DiamondSpawner.h"
#include "ui/EasyDiamondMove.h"
#include "ui/GameMenu.h"

void RegisterMenuModule() {
    engine::ComponentRegistry::Register<GameMenu>();
    engine::ComponentRegistry::Register<EasyDiamondMove>();
    engine::ComponentRegistry::Register<DiamondSpawner>();
    GameMenu::RegisterNamedRoot();
}
