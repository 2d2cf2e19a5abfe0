/*
 * Gives the component registry the physics types that prefabs may name, in one call that
 * PhysicsWorld::Install makes before it creates the world.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

// A new physics component has to be added to this list; the shared base class Collider is not
// registered itself.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<MeshCollider>();
    ComponentRegistry::Register<ConfigurableJoint>();
    ComponentRegistry::Register<Balancer>();
    ComponentRegistry::Register<ActiveRagdoll>();
}

}  // namespace engine
