#include "platform/render/InstanceMerger.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/Mesh.h"

using namespace engine;

// Each copy's vertices are where the instanced shader would put them: the model matrix on the
// position, the normal matrix (inverse transpose) on the normal, the instance's colour; without an
// eye every triangle is kept, copy i's indices pointing at copy i's vertices.
TEST(InstanceMergerTest, CopiesLandInTheWorldWithTheirOwnIndicesAndColour) {
    const Mesh& box = *Mesh::Primitive(MeshKind::Box);
    const glm::mat4 moved = glm::translate(glm::mat4(1.f), {3, 0, 0});
    const glm::mat4 squashed = glm::scale(glm::mat4(1.f), {2, 0.5f, 1});
    const MeshInstance copies[] = {{moved, {1, 0, 0, 1}}, {squashed, {0, 0, 1, 0.5f}}};
    std::vector<MergedVertex> out;
    std::vector<std::uint32_t> indices;
    InstanceMerger::Merge(box, copies, std::nullopt, out, indices);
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
    ASSERT_EQ(indices.size(), 2 * box.indices.size());
    for (size_t i = 0; i < box.indices.size(); ++i)
        EXPECT_EQ(indices[box.indices.size() + i], box.indices[i] + n);
}

// Seen from straight in front, a box shows one face (two triangles): the one towards the eye, also
// when the copy is mirrored (its corners then wind the other way) or stands behind the other one.
TEST(InstanceMergerTest, OnlyTrianglesFacingTheEyeAreKept) {
    const Mesh& box = *Mesh::Primitive(MeshKind::Box);
    const MeshInstance copies[] = {
        {glm::mat4(1.f), Color::White()},
        {glm::scale(glm::translate(glm::mat4(1.f), {0, 0, 3}), {-1, 1, 1}), Color::White()}};
    std::vector<MergedVertex> out;
    std::vector<std::uint32_t> indices;
    const Vector3 eye{0, 0, -10};
    InstanceMerger::Merge(box, copies, eye, out, indices);
    ASSERT_EQ(indices.size(), 2u * 2u * 3u);
    for (std::uint32_t index : indices)
        EXPECT_FLOAT_EQ(out[index].position.z, index < box.vertices.size() ? -0.5f : 2.5f);
    InstanceMerger::Merge(box, copies, Vector3{10, 10, -10}, out, indices);
    EXPECT_EQ(indices.size(), 2u * 3u * 2u * 3u) << "three faces of each from a corner";
}

// A flattened copy (scale 0 on an axis) has no inverse: its normals keep a direction.
TEST(InstanceMergerTest, AFlattenedCopyKeepsItsNormalsFinite) {
    const glm::mat3 normal = InstanceMerger::NormalMatrix(glm::scale(glm::mat4(1.f), {1, 0, 1}));
    const Vector3 up = normal * Vector3(0, 1, 0), side = normal * Vector3(1, 0, 0);
    EXPECT_TRUE(std::isfinite(up.y) && std::isfinite(side.x));
    EXPECT_EQ(side, Vector3(1, 0, 0));
}

TEST(InstanceMergerTest, OnlySmallMeshesAreMerged) {
    EXPECT_TRUE(InstanceMerger::Pays(*Mesh::Primitive(MeshKind::Sphere)));
    Mesh big;
    big.vertices.resize(InstanceMerger::kMaxMeshVertices + 1);
    EXPECT_FALSE(InstanceMerger::Pays(big));
}
