#pragma once
// Draws a procedural mesh, or a composition of primitive parts, with the
// renderer's material at its transform.
#include <memory>
#include <vector>

#include "platform/render/MeshPart.h"
#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    PM_COMPONENT(MeshRenderer)
public:
    // The main mesh (None draws only the parts).
    MeshKind mesh = MeshKind::Box;
    std::vector<MeshPart> parts;
    // A mesh built in code replaces `mesh` when set.
    std::shared_ptr<const Mesh> customMesh;

    std::shared_ptr<const Mesh> mainMesh() const { return customMesh ? customMesh : Mesh::Primitive(mesh); }
    void Reflect(Reflector& r) override;
};

}  // namespace engine
