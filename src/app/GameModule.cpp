#include "app/GameModule.h"

#include "app/DelayActive.h"
#include "app/GameLoader.h"
#include "data/DataModule.h"
#include "platform/resources/ComponentRegistry.h"

using engine::ComponentRegistry;

void RegisterGameComponents() {
    ComponentRegistry::Register<GameLoader>();
    ComponentRegistry::Register<DelayActive>();
    RegisterDataModule();
}
