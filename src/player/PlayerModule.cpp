#include "player/PlayerModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "player/AimScript.h"
#include "player/CrossHairHandler.h"
#include "player/EasyCameraShaker.h"
#include "player/EasyUIShaker.h"

void RegisterPlayerModule() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AimScript>();
    ComponentRegistry::Register<CrossHairHandler>();
    ComponentRegistry::Register<EasyCameraShaker>();
    ComponentRegistry::Register<EasyUIShaker>();
}
