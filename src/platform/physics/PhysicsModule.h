#pragma once
// Registers the physics component types for prefabs (idempotent).
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
