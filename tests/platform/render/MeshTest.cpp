/*
 * Checks the geometry of the built-in meshes: size, normals, winding, detail levels, bounding
 * radius and sharing. A table of cases drives one parameterised test over the solid shapes and the
 * quad, and the plane has a test of its own. Expected bounds are written out by hand, while
 * winding is worked out from the cross product of two triangle edges. Comparing the results of two
 * Mesh::Primitive calls tests identity, that is, whether both give the same mesh object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

using namespace engine;

namespace {
// Starts inside out, so the first vertex replaces both corners. An empty mesh leaves min above
// max.
struct Bounds {
    Vector3 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const Mesh& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// The expected corners of the bounding box. Rows that name no detail test the full one.
struct PrimitiveCase {
    MeshKind kind;
    Vector3 min, max;
    MeshDetail detail = MeshDetail::Full;
};
// Becomes part of the test names, so it must give letters or digits only and a different word for
// each level.
std::string_view DetailName(MeshDetail d) {
    return d == MeshDetail::Full ? "Full" : d == MeshDetail::Medium ? "Medium" : "Low";
}
}  // namespace

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Each primitive, at every detail, has the documented unit size, unit normals, indices in range,
// and every triangle winds clockwise seen from outside (cross points along the normals).
TEST_P(PrimitiveMeshTest, HasUnitSizeAndOutwardClockwiseTriangles) {
    const auto& c = GetParam();
    auto mesh = Mesh::Primitive(c.kind, c.detail);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    // Whole triangles only; the loop below reads t + 1 and t + 2 without another check.
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    const Bounds b = BoundsOf(*mesh);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], c.min[i], 1e-4f) << Mesh::KindName(c.kind) << " axis " << i;
        EXPECT_NEAR(b.max[i], c.max[i], 1e-4f) << Mesh::KindName(c.kind) << " axis " << i;
    }
    // Unit length matters for the winding check too, where the three normals of a triangle are
    // added with equal weight.
    for (const auto& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    int inward = 0, real = 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        // An assertion rather than an expectation: it must stop the test before a bad index reads
        // past the vertices.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh->indices[t + k], mesh->vertices.size());
        const auto& a = mesh->vertices[mesh->indices[t]];
        const auto& bb = mesh->vertices[mesh->indices[t + 1]];
        const auto& cc = mesh->vertices[mesh->indices[t + 2]];
        // Its length is twice the triangle's area, and its direction flips when two corners are
        // swapped, which is what reveals the winding.
        const Vector3 face = glm::cross(bb.position - a.position, cc.position - a.position);
        if (glm::length(face) < 1e-8f) continue;  // the apex of a cone
        // Counted so that a mesh of nothing but empty triangles cannot pass by having them all
        // skipped.
        ++real;
        // The quad lies in the plane z = 0 through the origin, so this dot product would be 0 and
        // count as inward.
        if (c.kind != MeshKind::Quad) {
            // Outward: the face normal points away from the centre for these convex shapes.
            const Vector3 centroid = (a.position + bb.position + cc.position) / 3.f;
            if (glm::dot(face, centroid) <= 0) ++inward;
        }
        // Compares the winding with the stored normals, for the quad as well. One triangle may be
        // counted twice, which does no harm because the expected total is 0.
        if (glm::dot(face, a.normal + bb.normal + cc.normal) <= 0) ++inward;
    }
    EXPECT_GT(real, 0);
    EXPECT_EQ(inward, 0) << Mesh::KindName(c.kind);
}

// The box, sphere and cone are 1 high, the capsule and cylinder 2. Lower details keep the same
// bounds, so coarse shapes still need vertices at the extremes of each axis.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshTest,
    ::testing::Values(
        PrimitiveCase{MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{MeshKind::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        PrimitiveCase{MeshKind::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        PrimitiveCase{MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{MeshKind::Quad, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
        PrimitiveCase{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, MeshDetail::Medium},
        PrimitiveCase{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, MeshDetail::Low},
        PrimitiveCase{MeshKind::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, MeshDetail::Medium},
        PrimitiveCase{MeshKind::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, MeshDetail::Low},
        PrimitiveCase{MeshKind::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, MeshDetail::Low},
        PrimitiveCase{MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, MeshDetail::Low}),
    [](const auto& info) {
        // Test names must be unique within a suite. The sphere appears three times, so the kind
        // alone would clash.
        return std::string(Mesh::KindName(info.param.kind)) + std::string(DetailName(info.param.detail));
    });

// Round shapes lose facets level by level; flat ones have a single mesh, so their batches never split.
TEST(MeshTest, LowerDetailHasFewerTrianglesOnlyForRoundShapes) {
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Cone}) {
        const auto full = Mesh::Primitive(kind, MeshDetail::Full);
        const auto medium = Mesh::Primitive(kind, MeshDetail::Medium);
        const auto low = Mesh::Primitive(kind, MeshDetail::Low);
        EXPECT_LT(medium->indices.size(), full->indices.size()) << Mesh::KindName(kind);
        EXPECT_LT(low->indices.size(), medium->indices.size()) << Mesh::KindName(kind);
        // Asks for the low mesh a second time and expects the same object.
        EXPECT_EQ(Mesh::Primitive(kind, MeshDetail::Low), low) << "shared, not rebuilt";
    }
    for (MeshKind kind : {MeshKind::Box, MeshKind::Plane, MeshKind::Quad})
        EXPECT_EQ(Mesh::Primitive(kind, MeshDetail::Low), Mesh::Primitive(kind)) << Mesh::KindName(kind);
}

TEST(MeshTest, BoundingRadiusHoldsEveryVertexAndFollowsEdits) {
    // Measured from the origin: a box corner is at sqrt(3 * 0.5²) = sqrt(0.75), about 0.866, and a
    // capsule's poles are at 1.
    EXPECT_NEAR(Mesh::Primitive(MeshKind::Box)->boundingRadius(), std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(Mesh::Primitive(MeshKind::Capsule)->boundingRadius(), 1.f, 1e-5f);
    EXPECT_NEAR(Mesh::Primitive(MeshKind::Sphere, MeshDetail::Low)->boundingRadius(), 0.5f, 1e-5f);
    Mesh custom;
    // Position, normal and texture coordinates. The two vertices lie 1 and 2 from the origin, so
    // the radius is 2.
    custom.vertices = {{{1, 0, 0}, {0, 1, 0}, {0, 0}}, {{0, 2, 0}, {0, 1, 0}, {0, 0}}};
    custom.MarkDirty();
    EXPECT_FLOAT_EQ(custom.boundingRadius(), 2.f);
    // A vertex at distance 3, added after the radius was read. MarkDirty follows the edit, and the
    // next read must give 3, not the earlier 2.
    custom.vertices.push_back({{0, 0, -3}, {0, 1, 0}, {0, 0}});
    custom.MarkDirty();
    EXPECT_FLOAT_EQ(custom.boundingRadius(), 3.f);
}

TEST(MeshTest, PlaneIsTenByTenFacingUp) {
    auto plane = Mesh::Primitive(MeshKind::Plane);
    const Bounds b = BoundsOf(*plane);
    EXPECT_NEAR(b.min.x, -5.f, 1e-4f);
    EXPECT_NEAR(b.max.z, 5.f, 1e-4f);
    // Compared exactly: the plane has no thickness.
    EXPECT_EQ(b.min.y, 0.f);
    EXPECT_EQ(b.max.y, 0.f);
    for (size_t t = 0; t < plane->indices.size(); t += 3) {
        const auto& a = plane->vertices[plane->indices[t]].position;
        const auto& c1 = plane->vertices[plane->indices[t + 1]].position;
        const auto& c2 = plane->vertices[plane->indices[t + 2]].position;
        // The cross product points up for a triangle seen clockwise from above. Being strict, the
        // check also rejects triangles without area.
        ASSERT_GT(glm::cross(c1 - a, c2 - a).y, 0.f);
    }
}

TEST(MeshTest, KindNamesParseCaseInsensitivelyAndPrimitivesAreShared) {
    EXPECT_EQ(Mesh::KindFromName("capsule"), MeshKind::Capsule);
    EXPECT_EQ(Mesh::KindFromName("CONE"), MeshKind::Cone);
    // An unknown name gives None, and None has no mesh, so callers must be ready for a null
    // result.
    EXPECT_EQ(Mesh::KindFromName("Teapot"), MeshKind::None);
    EXPECT_EQ(Mesh::Primitive(MeshKind::None), nullptr);
    EXPECT_EQ(Mesh::Primitive(MeshKind::Box), Mesh::Primitive(MeshKind::Box));
    EXPECT_NE(Mesh::Primitive(MeshKind::Box)->id(), Mesh::Primitive(MeshKind::Sphere)->id());
}
