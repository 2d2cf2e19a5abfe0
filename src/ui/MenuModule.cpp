#include "ui/MenuModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "ui/ChunkSlice.h"
#include "ui/DiamondSpawner.h"
#include "ui/EasyDiamondMove.h"
#include "ui/GameMenu.h"
#include "ui/PointCollider.h"
#include "ui/SpinWheel.h"

void RegisterMenuModule() {
    engine::ComponentRegistry::Register<GameMenu>();
    engine::ComponentRegistry::Register<EasyDiamondMove>();
    engine::ComponentRegistry::Register<DiamondSpawner>();
    GameMenu::RegisterNamedRoot();
    engine::ComponentRegistry::Register<SpinWheel>();
    engine::ComponentRegistry::Register<ChunkSlice>();
    engine::ComponentRegistry::Register<PointCollider>();
}
