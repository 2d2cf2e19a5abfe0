#include "platform/render/InstanceMerger.h"

#include <glm/matrix.hpp>

#include "platform/render/Mesh.h"

namespace engine {

bool InstanceMerger::Pays(const Mesh& mesh, size_t count) {
    return count > 1 && mesh.vertices.size() <= kMaxMeshVertices;
}

glm::mat3 InstanceMerger::NormalMatrix(const glm::mat4& model) {
    const glm::mat3 linear(model);
    return std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
}

void InstanceMerger::Merge(const Mesh& mesh, std::span<const MeshInstance> instances,
                           std::vector<MergedVertex>& out) {
    out.resize(mesh.vertices.size() * instances.size());
    MergedVertex* v = out.data();
    for (const MeshInstance& instance : instances) {
        const glm::mat4& model = instance.model;
        const glm::mat3 normal = NormalMatrix(model);
        for (const MeshVertex& in : mesh.vertices) {
            v->position = Vector3(model * glm::vec4(in.position, 1.f));
            v->normal = normal * in.normal;
            v->uv = in.uv;
            v->color = instance.color;
            ++v;
        }
    }
}

void InstanceMerger::RepeatIndices(const Mesh& mesh, size_t copies, std::vector<std::uint32_t>& out) {
    const auto stride = static_cast<std::uint32_t>(mesh.vertices.size());
    out.clear();
    out.reserve(mesh.indices.size() * copies);
    for (std::uint32_t copy = 0; copy < copies; ++copy)
        for (const std::uint32_t i : mesh.indices) out.push_back(i + copy * stride);
}

}  // namespace engine
