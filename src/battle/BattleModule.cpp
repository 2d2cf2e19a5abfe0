#include "battle/BattleModule.h"

#include "battle/DefenseGate.h"
#include "battle/ExplosiveBarrelScript.h"
#include "battle/FenceHandler.h"
#include "battle/FenceTrigger.h"
#include "battle/GameWorld.h"
#include "battle/InfinityAmmoTrigger.h"
#include "battle/PropHandler.h"
#include "battle/RapidReloadTigger.h"
#include "battle/TempWeaponTrigger.h"
#include "platform/resources/ComponentRegistry.h"

using engine::ComponentRegistry;

void RegisterBattleModule() {
    ComponentRegistry::Register<GameWorld>();
    ComponentRegistry::Register<DefenseGate>();
    ComponentRegistry::Register<PropHandler>();
    ComponentRegistry::Register<InfinityAmmoTrigger>();
    ComponentRegistry::Register<RapidReloadTigger>();
    ComponentRegistry::Register<TempWeaponTrigger>();
    ComponentRegistry::Register<FenceTrigger>();
    ComponentRegistry::Register<FenceHandler>();
    ComponentRegistry::Register<ExplosiveBarrelScript>();
    GameWorld::RegisterNamedRoot();
}
