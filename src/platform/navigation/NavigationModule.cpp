/*
 * Hands the agent, obstacle and source components to the ComponentRegistry, keeping no state here;
 * call it before loading prefabs that use them.
 */
#include "platform/navigation/NavigationModule.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterNavigationComponents() {
    ComponentRegistry::Register<NavMeshAgent>();
    ComponentRegistry::Register<NavMeshObstacle>();
    ComponentRegistry::Register<NavMeshSource>();
}

}  // namespace engine
