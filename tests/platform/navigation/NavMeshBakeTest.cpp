/*
 * Bakes navmeshes from raw triangles and from scene sources, then probes the result. Bake and
 * BakeFromScene return false when nothing walkable comes out, and the tests for bad input rest on
 * that. Where a bake succeeds, SamplePosition and Raycast show where the surface lies.
 */
#include "NavFixture.h"

#include "platform/core/Layers.h"

using namespace engine;

TEST_F(NavFixture, BakeFailsWithoutWalkableGeometry) {
    EXPECT_FALSE(NavMesh::Bake({}));
    NavMeshBuildInput wall;
    wall.AddTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});  // vertical
    EXPECT_FALSE(NavMesh::Bake(wall));
    EXPECT_FALSE(NavMesh::IsBaked());
}

TEST_F(NavFixture, DownwardFacingFloorIsNotWalkable) {
    NavMeshBuildInput up, down;
    up.AddTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5});
    // The same triangle with two corners swapped. The cross product of its first two edges is (0,
    // 100, 0) for the first order and (0, -100, 0) for this one.
    down.AddTriangle({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
    EXPECT_TRUE(NavMesh::Bake(up));
    EXPECT_FALSE(NavMesh::Bake(down));
}

TEST_F(NavFixture, SamplePositionSnapsToTheSurfaceWithinTheDistance) {
    BakeFloor(10);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1, 0.8f, 1}, hit, 1.f));
    EXPECT_NEAR(hit.position.y, 0.f, 0.02f) << "the surface lies on the floor, not a voxel above it";
    EXPECT_NEAR(hit.position.x, 1.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.8f, 0.02f);
    // Outside the floor (eroded by the agent radius at its rim) and too far away.
    EXPECT_FALSE(NavMesh::SamplePosition({9, 0, 0}, hit, 1.f));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavFixture, BoxSourceBlocksTheFloorBeneathIt) {
    AddSource("Floor", NavMeshSourceShape::Plane, {0, 0, 0}, {20, 0, 20});
    // The box spans x from -1 to 1 and the whole depth of the floor, so there is no way around it.
    AddSource("Wall", NavMeshSourceShape::Box, {0, 1, 0}, {2, 2, 20});
    ASSERT_TRUE(NavMesh::BakeFromScene(~0u));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_LT(hit.position.x, -0.9f);
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 0}, {-5, 0, 5}, hit));
    // Raycast returns true when blocked. An unblocked ray returns false and reports its own end
    // point.
    EXPECT_NEAR(hit.position.z, 5.f, 1e-3f);
}

TEST_F(NavFixture, BakeFromSceneKeepsToTheLayerMask) {
    auto* floor = AddSource("Floor", NavMeshSourceShape::Plane, {0, 0, 0}, {10, 0, 10});
    Layers::SetName(8, "Ground");
    floor->gameObject()->setLayer(Layers::NameToLayer("Ground"));
    EXPECT_FALSE(NavMesh::BakeFromScene(Layers::GetMask({"Default"})));
    EXPECT_TRUE(NavMesh::BakeFromScene(Layers::GetMask({"Ground"})));
    Layers::Reset();
    floor->gameObject()->SetActive(false);
    // All layers are allowed here, so only the inactive object can make the bake fail.
    EXPECT_FALSE(NavMesh::BakeFromScene(~0u));
}

TEST_F(NavFixture, MeshSourceWithBadIndicesBakesTheGoodTriangles) {
    auto* s = AddSource("Mesh", NavMeshSourceShape::Mesh, {0, 0, 0}, {1, 1, 1});
    s->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Index 9 is out of range for four vertices, so the third triangle is dropped.
    s->indices = {0, 1, 2, 0, 2, 3, 0, 2, 9};
    ASSERT_TRUE(NavMesh::BakeFromScene(~0u));
    NavMeshHit hit;
    // This point lies in the second triangle, where x is greater than z, so the good triangle next
    // to the bad one was kept.
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, -2}, hit, 0.5f));
}
