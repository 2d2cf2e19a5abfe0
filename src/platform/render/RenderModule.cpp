#include "platform/render/RenderModule.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<SceneLook>();
    // World sprites use the UI toolkit's sprite recipes ("<path>.sprite").
    SpriteRenderer::SetSpriteLoader([](std::string_view path) -> std::shared_ptr<const Texture2D> {
        auto sprite = Resources::Load<Sprite>(path);
        return sprite ? sprite->sharedTexture() : nullptr;
    });
    // UI images name their material (the grey one) by path; materials belong to the renderer.
    Image::SetMaterialLoader([](const std::string& path) -> std::shared_ptr<const Material> {
        return Resources::Load<Material>(path);
    });
}

std::unique_ptr<RenderSystem> InstallRender(Engine& engine, const RenderOptions& options) {
    return std::make_unique<RenderSystem>(engine, options);
}

}  // namespace engine
