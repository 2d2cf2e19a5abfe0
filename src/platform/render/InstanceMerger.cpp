/*
 * Builds the vertex and index lists for drawing many copies of a mesh at once. Merge transforms
 * each instance's vertices into its own block of the output, then adds that block's indices,
 * either through AddFacing, which drops triangles turned away from the eye, or unfiltered when
 * there is no eye. The caller's vectors are overwritten, so they can be reused from one draw to
 * the next.
 */
#include "platform/render/InstanceMerger.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Mesh.h"

namespace engine {

namespace {
// The mesh's triangles of one copy whose outside faces the eye. A mirroring model turns the
// corners' order around, and with it the way their cross product points.
void AddFacing(const Mesh& mesh, const MergedVertex* copy, std::uint32_t first, bool mirrored, Vector3 eye,
               std::vector<std::uint32_t>& indices) {
    const float outside = mirrored ? -1.f : 1.f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 pa = copy[a].position;
        const Vector3 out = glm::cross(copy[b].position - pa, copy[c].position - pa) * outside;
        // Triangles seen exactly edge-on and those with no area give 0 here and are dropped too.
        if (glm::dot(out, eye - pa) <= 0.f) continue;
        indices.insert(indices.end(), {first + a, first + b, first + c});
    }
}
}  // namespace

bool InstanceMerger::Pays(const Mesh& mesh) {
    return mesh.vertices.size() <= kMaxMeshVertices;
}

glm::mat3 InstanceMerger::NormalMatrix(const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // turns the normal (1, 1, 0) into (0.5, 1, 0).
    const glm::mat3 linear(model);
    return std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
}

void InstanceMerger::Merge(const Mesh& mesh, std::span<const MeshInstance> instances,
                           std::optional<Vector3> eye, std::vector<MergedVertex>& vertices,
                           std::vector<std::uint32_t>& indices) {
    const size_t n = mesh.vertices.size();
    // Sized in full before the loop, so the copy pointers taken below stay valid.
    vertices.resize(n * instances.size());
    indices.clear();
    for (size_t i = 0; i < instances.size(); ++i) {
        const glm::mat4& model = instances[i].model;
        const glm::mat3 normal = NormalMatrix(model);
        MergedVertex* copy = &vertices[i * n];
        for (size_t v = 0; v < n; ++v) {
            const MeshVertex& in = mesh.vertices[v];
            copy[v] = {Vector3(model * glm::vec4(in.position, 1.f)), normal * in.normal, in.uv,
                       instances[i].color};
        }
        // Mesh indices count from 0 in every copy: with 24 vertices, index 5 of the second
        // instance becomes 29.
        const auto first = static_cast<std::uint32_t>(i * n);
        if (eye) {
            AddFacing(mesh, copy, first, glm::determinant(glm::mat3(model)) < 0.f, *eye, indices);
            continue;
        }
        for (const std::uint32_t index : mesh.indices) indices.push_back(first + index);
    }
}

}  // namespace engine
