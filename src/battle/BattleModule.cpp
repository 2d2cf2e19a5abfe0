/*
 * Hands the battle's component types to the ComponentRegistry one by one, then lets GameWorld
 * register its named root. A new battle component needs both its include and its own line here.
 */
#include "battle/BattleModule.h"

#include "battle/Actor.h"
#include "battle/AddsustainingForce.h"
#include "battle/BalloonHandler.h"
#include "battle/BodyPart.h"
#include "battle/BarricadeDamage.h"
#include "battle/DefenseGate.h"
#include "battle/ExplosiveBarrelScript.h"
#include "battle/FaceToMoveDir.h"
#include "battle/FenceHandler.h"
#include "battle/FenceTrigger.h"
#include "battle/GameWorld.h"
#include "battle/InfinityAmmoTrigger.h"
#include "battle/MovementScript.h"
#include "battle/PropHandler.h"
#include "battle/RapidReloadTigger.h"
#include "battle/Shrink.h"
#include "battle/TempWeaponTrigger.h"
#include "battle/ZombieBombHandler.h"
#include "platform/resources/ComponentRegistry.h"

using engine::ComponentRegistry;

// ActorRagdollAndIK is not in this list: the battle knows only its base, ActorRagdoll, and
// BalloonHandler looks the component up through that base.
void RegisterBattleModule() {
    ComponentRegistry::Register<GameWorld>();
    ComponentRegistry::Register<DefenseGate>();
    ComponentRegistry::Register<BarricadeDamage>();
    ComponentRegistry::Register<PropHandler>();
    ComponentRegistry::Register<InfinityAmmoTrigger>();
    ComponentRegistry::Register<RapidReloadTigger>();
    ComponentRegistry::Register<TempWeaponTrigger>();
    ComponentRegistry::Register<FenceTrigger>();
    ComponentRegistry::Register<FenceHandler>();
    ComponentRegistry::Register<ExplosiveBarrelScript>();
    ComponentRegistry::Register<Actor>();
    ComponentRegistry::Register<BodyPart>();
    ComponentRegistry::Register<Shrink>();
    ComponentRegistry::Register<AddsustainingForce>();
    ComponentRegistry::Register<BalloonHandler>();
    ComponentRegistry::Register<ZombieBombHandler>();
    ComponentRegistry::Register<FaceToMoveDir>();
    ComponentRegistry::Register<MovementScript>();
    // A separate step from registering GameWorld as a component above; both calls are made for
    // that class.
    GameWorld::RegisterNamedRoot();
}
