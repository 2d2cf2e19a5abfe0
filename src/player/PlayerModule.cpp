/*
 * Hands the player's component types to the engine's registry from one explicit function, so the
 * caller decides when registration happens.
 */
#include "player/PlayerModule.h"

#include "platform/resources/ComponentRegistry.h"
#include "player/AimScript.h"
#include "player/ArmControllerScript.h"
#include "player/BulletHitEffect.h"
#include "player/CrossHairHandler.h"
#include "player/DesktopWeaponKeys.h"
#include "player/EasyCameraShaker.h"
#include "player/EasyUIShaker.h"
#include "player/GrenadeScript.h"
#include "player/PlayerController.h"
#include "player/ProjectileScript.h"
#include "player/TouchAim.h"

void RegisterPlayerModule() {
    using engine::ComponentRegistry;
    // Registration is by C++ type, which is why the header of each component is included above. A
    // new component of this module needs its own include and its own line here.
    ComponentRegistry::Register<PlayerController>();
    ComponentRegistry::Register<TouchAim>();
    ComponentRegistry::Register<DesktopWeaponKeys>();
    ComponentRegistry::Register<AimScript>();
    ComponentRegistry::Register<CrossHairHandler>();
    ComponentRegistry::Register<ArmControllerScript>();
    ComponentRegistry::Register<ProjectileScript>();
    ComponentRegistry::Register<GrenadeScript>();
    ComponentRegistry::Register<BulletHitEffect>();
    ComponentRegistry::Register<EasyCameraShaker>();
    ComponentRegistry::Register<EasyUIShaker>();
}
