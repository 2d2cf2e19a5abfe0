#pragma once
// Registers the UI component types for prefabs, and installs the UI system.
#include <memory>

namespace engine {

class Engine;
class UiSystem;

// Idempotent.
void RegisterUiComponents();
// Registers the components, creates the UI system and adds it to the engine. The caller owns it:
// destroy the engine first, or remove the system from it before destroying the system.
std::unique_ptr<UiSystem> InstallUi(Engine& engine);

}  // namespace engine
