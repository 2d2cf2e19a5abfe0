/*
 * Copies a scene's fog and ambient values into the global RenderSettings, where the component
 * applied last decides the look.
 */
#include "platform/render/SceneLook.h"

#include "platform/core/Reflector.h"
#include "platform/render/RenderSettings.h"

namespace engine {

void SceneLook::Apply() const {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientLight = ambientLight;
}

// Reading changes only these fields; RenderSettings follows at the next Apply.
void SceneLook::Reflect(Reflector& r) {
    r.Field("fog", fog);
    r.Field("fogColor", fogColor);
    r.Field("fogStartDistance", fogStartDistance);
    r.Field("fogEndDistance", fogEndDistance);
    r.Field("ambientLight", ambientLight);
}

}  // namespace engine
