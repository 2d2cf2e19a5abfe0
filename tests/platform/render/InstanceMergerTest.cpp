#include "platform/render/InstanceMerger.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/Mesh.h"

using namespace engine;

// Each copy's vertices are where the instanced shader would put them: the model matrix on the
// position, the normal matrix (inverse transpose) on the normal, the instance's colour; the indices
// of copy i point at copy i's vertices.
TEST(InstanceMergerTest, CopiesLandInTheWorldWithTheirOwnIndicesAndColour) {
    const Mesh& box = *Mesh::Primitive(MeshKind::Box);
    const glm::mat4 moved = glm::translate(glm::mat4(1.f), {3, 0, 0});
    const glm::mat4 squashed = glm::scale(glm::mat4(1.f), {2, 0.5f, 1});
    const MeshInstance copies[] = {{moved, {1, 0, 0, 1}}, {squashed, {0, 0, 1, 0.5f}}};
    std::vector<MergedVertex> out;
    InstanceMerger::Merge(box, copies, out);
    ASSERT_EQ(out.size(), 2 * box.vertices.size());
    const size_t n = box.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& v = box.vertices[i];
        EXPECT_EQ(out[i].position, v.position + Vector3(3, 0, 0));
        EXPECT_EQ(out[i].normal, v.normal);
        EXPECT_EQ(out[i].uv, v.uv);
        EXPECT_EQ(out[i].color.r, 1.f);
        EXPECT_EQ(out[n + i].position, v.position * Vector3(2, 0.5f, 1));
        // Squashed in y, a slanted normal leans further towards y, as the inverse transpose has it.
        EXPECT_EQ(out[n + i].normal, v.normal * Vector3(0.5f, 2, 1));
        EXPECT_EQ(out[n + i].color.a, 0.5f);
    }
    std::vector<std::uint32_t> indices;
    InstanceMerger::RepeatIndices(box, 3, indices);
    ASSERT_EQ(indices.size(), 3 * box.indices.size());
    for (size_t i = 0; i < box.indices.size(); ++i)
        EXPECT_EQ(indices[2 * box.indices.size() + i], box.indices[i] + 2 * n);
}

// A flattened copy (scale 0 on an axis) has no inverse: its normals keep a direction.
TEST(InstanceMergerTest, AFlattenedCopyKeepsItsNormalsFinite) {
    const glm::mat3 normal = InstanceMerger::NormalMatrix(glm::scale(glm::mat4(1.f), {1, 0, 1}));
    const Vector3 up = normal * Vector3(0, 1, 0), side = normal * Vector3(1, 0, 0);
    EXPECT_TRUE(std::isfinite(up.y) && std::isfinite(side.x));
    EXPECT_EQ(side, Vector3(1, 0, 0));
}

TEST(InstanceMergerTest, OnlySeveralCopiesOfASmallMeshAreMerged) {
    const Mesh& sphere = *Mesh::Primitive(MeshKind::Sphere);
    EXPECT_TRUE(InstanceMerger::Pays(sphere, 2));
    EXPECT_FALSE(InstanceMerger::Pays(sphere, 1));
    Mesh big;
    big.vertices.resize(InstanceMerger::kMaxMeshVertices + 1);
    EXPECT_FALSE(InstanceMerger::Pays(big, 50));
}
