#pragma once
// Many copies of a small mesh as one plain draw: their vertices moved into the world on the CPU.
// A software renderer (SwiftShader, behind a browser's WebGL on a machine without a GPU) draws each
// instance of an instanced draw as a draw of its own, with a fixed cost per draw that outweighs a
// small mesh's few dozen triangles many times over; one draw of the merged vertices costs far less.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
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

    // Whether `count` instances of `mesh` are better drawn merged.
    static bool Pays(const Mesh& mesh, size_t count);
    // Every instance's vertices in world space, instance after instance.
    static void Merge(const Mesh& mesh, std::span<const MeshInstance> instances,
                      std::vector<MergedVertex>& out);
    // The mesh's indices `copies` times over, each copy pointing at its own instance's vertices.
    static void RepeatIndices(const Mesh& mesh, size_t copies, std::vector<std::uint32_t>& out);
    // What turns a model's normals into world space; a flattened model (scale 0 on an axis) has no
    // inverse, and its normals only need a direction.
    static glm::mat3 NormalMatrix(const glm::mat4& model);
};

}  // namespace engine
