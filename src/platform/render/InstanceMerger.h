#pragma once
// Many copies of a small mesh as one plain draw: their vertices moved into the world on the CPU.
// A software renderer (SwiftShader, behind a browser's WebGL on a machine without a GPU) draws each
// instance of an instanced draw as a draw of its own, with a fixed cost per draw that outweighs a
// small mesh's few dozen triangles many times over; one draw of the merged vertices costs far less.
// Being in the world already, the triangles that face away from the eye are left out here (the
// renderer would cull them, but only after shading their corners): about half of every closed mesh.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Mesh;

// A vertex of a merged draw: in world space, with its instance's colour.
struct MergedVertex {
    Vector3 position;
    Vector3 normal;  // the normal matrix applied, not normalised (as the instanced shader has it)
    Vector2 uv;
    Color color;
};

class InstanceMerger {
public:
    // Meshes up to this many vertices are merged; bigger ones have triangles enough per instance.
    static constexpr size_t kMaxMeshVertices = 1024;

    // Whether copies of `mesh` are better drawn merged: a small mesh's, however many (a single copy
    // still sheds its back faces).
    static bool Pays(const Mesh& mesh);
    // Every instance's vertices in world space, instance after instance, and the indices of the
    // triangles that turn their outside (see Mesh) towards `eye`: all of them without an eye (an
    // orthographic camera, or surfaces seen from both sides).
    static void Merge(const Mesh& mesh, std::span<const MeshInstance> instances, std::optional<Vector3> eye,
                      std::vector<MergedVertex>& vertices, std::vector<std::uint32_t>& indices);
    // What turns a model's normals into world space; a flattened model (scale 0 on an axis) has no
    // inverse, and its normals only need a direction.
    static glm::mat3 NormalMatrix(const glm::mat4& model);
};

}  // namespace engine
