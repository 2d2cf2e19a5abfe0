#pragma once
namespace engine {
// Registers NavMeshAgent, NavMeshObstacle and NavMeshSource for prefabs (idempotent).
void RegisterNavigationComponents();
}  // namespace engine
