/*
 * Fires rays, sphere casts and overlap tests at small scenes and checks which colliders come back,
 * in what order and at what distance. Walls places the shared targets so that a change of mask or
 * trigger rule changes the nearest hit. No test here steps the world, so queries have to see
 * objects that were only just created or edited.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    // Three walls along +Z: solid on Default at z=5, a trigger on Default at z=3,
    // solid on Enemy (10) at z=8.
    void Walls() {
        near_ = Box("Near", {0, 0, 5}, {4, 4, 0.5f})->GetComponent<Collider>();
        trigger_ = Box("Trigger", {0, 0, 3}, {4, 4, 0.5f}, 0, true)->GetComponent<Collider>();
        enemy_ = Box("Enemy", {0, 0, 8}, {4, 4, 0.5f}, 10)->GetComponent<Collider>();
    }
    // Null until Walls has run.
    Collider* near_ = nullptr;
    Collider* trigger_ = nullptr;
    Collider* enemy_ = nullptr;
};

TEST_F(QueryTest, RaycastHonoursMaskDistanceAndTriggerRule) {
    Walls();
    struct Case {
        const char* what;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        int expect;  // 0 none, 1 near, 2 trigger, 3 enemy
    };
    // The mask holds one bit per layer, so 1u << 10 selects Enemy alone. In the short ray's case
    // the trigger's face at 2.75 is in reach but ignored, and the near wall's face at 5 - 0.25 =
    // 4.75 lies beyond 4.
    const Case cases[] = {
        {"default ignores triggers", kAllLayers, QueryTriggerInteraction::UseGlobal, 100, 1},
        {"Ignore ignores triggers", kAllLayers, QueryTriggerInteraction::Ignore, 100, 1},
        {"Collide reports the trigger", kAllLayers, QueryTriggerInteraction::Collide, 100, 2},
        {"mask skips Default", 1u << 10, QueryTriggerInteraction::Collide, 100, 3},
        {"short ray misses", kAllLayers, QueryTriggerInteraction::Ignore, 4, 0},
        {"mask of nothing", 0, QueryTriggerInteraction::Collide, 100, 0},
    };
    // Filled after Walls, because it copies the pointers; a row's expect value is the index.
    Collider* byIndex[] = {nullptr, near_, trigger_, enemy_};
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(any, c.expect != 0) << c.what;
        if (any) {
            EXPECT_EQ(hit.collider, byIndex[c.expect]) << c.what;
        }
    }
    RaycastHit hit;
    // The direction has length 2, yet the distance must still come out in world units, so its
    // length must not scale the result.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.transform, near_->transform());
    // The wall has no Rigidbody, so the hit names none and its transform is the collider's own.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaycastAllIsSortedAndBoundedByTheBuffer) {
    Walls();
    RaycastHit hits[Physics::kMaxHits];
    // The walls were created out of order along the ray (near, trigger, enemy), so the order
    // checked below can't come from creation order.
    int n = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, Physics::kMaxHits, 100, kAllLayers,
                                QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, trigger_);
    EXPECT_EQ(hits[1].collider, near_);
    EXPECT_EQ(hits[2].collider, enemy_);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);

    // With room for two, the farthest wall is the one that must drop out, and the return value
    // counts what was written.
    n = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 2, 100, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[1].collider, near_);  // the nearest two, not any two
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, Physics::kMaxHits, 100), 2);  // trigger ignored
}

TEST_F(QueryTest, RaycastAllReportsAMeshOncePerCollider) {
    auto* go = GameObject::Create("Crate");
    go->transform()->setPosition({0, 0, 5});
    // The ray passes through the mesh's front and back faces, but the collider must be listed
    // once, at the front face: 5 - 1 = 4.
    go->AddComponent<MeshCollider>()->SetProcedural("box", {2, 2, 2});
    RaycastHit hits[8];
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 8, 100), 1);
    EXPECT_NEAR(hits[0].distance, 4.f, 1e-3f);
}

TEST_F(QueryTest, LinecastAndSphereCast) {
    Walls();
    RaycastHit hit;
    // The second argument is an end point, not a direction. This segment stops at 4.5, short of
    // the wall's face at 4.75, and the trigger it crosses is ignored by default.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
    EXPECT_EQ(hit.collider, near_);

    // A sphere passing beside the wall's edge hits with its side, a ray there does not.
    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 6.f, kAllLayers));
    // The wall ends at x 2, so the ray at 2.3 misses by 0.3 while a sphere of radius 0.5 overlaps
    // the edge.
    ASSERT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 6.f));
    EXPECT_EQ(hit.collider, near_);
    // The distance is how far the centre travels. At 0.3 to the side, the sphere meets the edge
    // with its centre sqrt(0.25 - 0.09) = 0.4 in front of the face: 4.75 - 0.4 = 4.35.
    EXPECT_NEAR(hit.distance, 4.75f - std::sqrt(0.25f - 0.09f), 0.05f);
    EXPECT_FALSE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 6.f, 1u << 10));
}

TEST_F(QueryTest, OverlapSphereFiltersByMaskAndTriggers) {
    Walls();
    Ball("Body", {1, 0, 4}, 0.25f);
    Collider* buf[16];
    // The sphere covers z 2.5 to 5.5, which takes in the trigger and the near wall but not Enemy,
    // whose face is at 7.75.
    const int all =
        Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 16, kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(all, 3);  // trigger, near wall and the ball
    const int solid = Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 16);
    EXPECT_EQ(solid, 2);
    for (int i = 0; i < solid; ++i) EXPECT_NE(buf[i], trigger_);
    // Three colliders overlap, but the result is capped at the buffer's size.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 1, kAllLayers, QueryTriggerInteraction::Collide),
              1);
    // Only the Enemy wall is in reach, so the Default bit alone finds nothing.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 0.5f, buf, 16, 1u << 0), 0);
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 8}, 0.5f, buf, 16, 1u << 10), 1);
    EXPECT_EQ(buf[0], enemy_);
}

TEST_F(QueryTest, QueriesSeeEditsWithinAFrame) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->transform()->setPosition({0, 0, 7});
    // Brings the moved transform into the physics world without a step; the face is then at 7 -
    // 0.25 = 6.75.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.75f, 1e-3f);
    wall->GetComponent<Collider>()->setEnabled(false);
    // Switching a collider off, and changing its layer below, must show in the next query with no
    // sync call between.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->GetComponent<Collider>()->setEnabled(true);
    wall->setLayer(10);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 0));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 10));
}

TEST_F(QueryTest, ChildColliderReportsItsBody) {
    GameObject* body = Ball("Body", {0, 0, 5}, 0.2f);
    body->GetComponent<Rigidbody>()->setIsKinematic(true);
    auto* limb = GameObject::Create("Limb", body->transform());
    limb->transform()->setLocalPosition({0, 0, 2});
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.f);
    RaycastHit hit;
    // Coming from z 10, the ray meets the limb at z 7 before the ball at 5: 7 + 0.3 = 7.3. The hit
    // names the child's collider but the parent's body and transform.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_NEAR(hit.point.z, 7.3f, 1e-3f);
}

}  // namespace
