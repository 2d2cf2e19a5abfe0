/*
 * Makes ActorRagdollAndIK known to the engine's component registry.
 */
#include "physics/PhysicsModule.h"

#include "physics/ActorRagdollAndIK.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterPhysicsModule() {
    engine::ComponentRegistry::Register<ActorRagdollAndIK>();
}
