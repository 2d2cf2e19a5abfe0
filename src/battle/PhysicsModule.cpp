/*
 * Puts the single component type ActorRagdollAndIK into the engine's component registry.
 */
#include "battle/PhysicsModule.h"

#include "battle/ActorRagdollAndIK.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterPhysicsModule() {
    engine::ComponentRegistry::Register<ActorRagdollAndIK>();
}
