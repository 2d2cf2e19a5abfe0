/*
 * Saves and loads the main mesh by its kind's name, then the parts and the shared renderer fields.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Reflector.h"

namespace engine {

void MeshRenderer::Reflect(Reflector& r) {
    std::string kind(Mesh::KindName(mesh));
    r.Field("mesh", kind);
    if (r.reading()) mesh = Mesh::KindFromName(kind);
    r.Field("parts", parts);
    ReflectRenderer(r);
}

}  // namespace engine
