#pragma once
namespace engine {
// Registers Animator and Animation for prefabs (idempotent).
void RegisterAnimationComponents();
}  // namespace engine
