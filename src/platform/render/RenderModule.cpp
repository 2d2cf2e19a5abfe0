/*
 * Makes the render components known to the component registry, publishes the scene-wide fog and
 * ambient values under a named root, and builds the render system. The two functions do not call
 * each other.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/Reflector.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/NamedRoots.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<SceneLook>();
    ComponentRegistry::Register<BlobShadow>();
    // The scene's fog and ambient light, for the driver ("RenderSettings.fogEndDistance").
    NamedRoots::Register("RenderSettings", [](Reflector& r) {
        // These are static members of RenderSettings, so the driver's root works without any
        // settings object.
        r.Field("fog", RenderSettings::fog);
        r.Field("fogColor", RenderSettings::fogColor);
        r.Field("fogStartDistance", RenderSettings::fogStartDistance);
        r.Field("fogEndDistance", RenderSettings::fogEndDistance);
        r.Field("ambientLight", RenderSettings::ambientLight);
    });
}

// The RenderSystem constructor adds itself to the engine and its destructor takes it out again, so
// nothing more is wired up here. The returned pointer is the owner: dropping it closes the window
// and ends drawing.
std::unique_ptr<RenderSystem> InstallRender(Engine& engine, const RenderOptions& options) {
    return std::make_unique<RenderSystem>(engine, options);
}

}  // namespace engine
