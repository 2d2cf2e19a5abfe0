#pragma once
// The render module: component registration for prefabs and its frame system.
#include <memory>

#include "platform/render/RenderSystem.h"

namespace engine {

// Registers Camera, Light, MeshRenderer, SpriteRenderer and ParticleSystem (idempotent),
// and lets sprite renderers load the UI toolkit's sprite recipes by path.
void RegisterRenderComponents();
// Creates the render system (window and OpenGL, or the null backend when
// headless) and adds it to the engine; keep it alive while the engine runs.
std::unique_ptr<RenderSystem> InstallRender(Engine& engine, const RenderOptions& options);

}  // namespace engine
