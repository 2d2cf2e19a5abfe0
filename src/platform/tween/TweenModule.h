#pragma once
namespace engine {
// Tweens add no component types; this keeps the module pattern for the program's
// start-up list (idempotent, does nothing).
void RegisterTweenComponents();
}  // namespace engine
