#include "platform/render/RenderModule.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<SceneLook>();
}

std::unique_ptr<RenderSystem> InstallRender(Engine& engine, const RenderOptions& options) {
    return std::make_unique<RenderSystem>(engine, options);
}

}  // namespace engine
