/*
 * Checks the physics queries (rays, lines, sphere casts and overlaps) against shapes whose
 * distances can be worked out by hand. Most tests first call Walls(), then query from the origin
 * along +Z and compare the collider, distance or count with the expected one. The others build
 * their own shapes to compare two ray paths, to query a mesh, to edit a wall between queries, or
 * to hang a collider below a body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    // Three walls along +Z: solid on Default at z=5, a trigger on Default at z=3,
    // solid on Enemy (10) at z=8.
    void Walls() {
        // Walls are 0.5 thick, so their front faces lie 0.25 before the centre: 4.75 here, 2.75
        // for the trigger and 7.75 for the enemy. The distances expected below come from these.
        near_ = Box("Near", {0, 0, 5}, {4, 4, 0.5f})->GetComponent<Collider>();
        trigger_ = Box("Trigger", {0, 0, 3}, {4, 4, 0.5f}, 0, true)->GetComponent<Collider>();
        enemy_ = Box("Enemy", {0, 0, 8}, {4, 4, 0.5f}, 10)->GetComponent<Collider>();
    }
    // Null until a test calls Walls(); the fixture does not build them by itself.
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
    const Case cases[] = {
        {"default ignores triggers", kAllLayers, QueryTriggerInteraction::UseGlobal, 100, 1},
        {"Ignore ignores triggers", kAllLayers, QueryTriggerInteraction::Ignore, 100, 1},
        {"Collide reports the trigger", kAllLayers, QueryTriggerInteraction::Collide, 100, 2},
        {"mask skips Default", 1u << 10, QueryTriggerInteraction::Collide, 100, 3},
        {"short ray misses", kAllLayers, QueryTriggerInteraction::Ignore, 4, 0},
        {"mask of nothing", 0, QueryTriggerInteraction::Collide, 100, 0},
    };
    // Filled after Walls(), since it copies the pointers; Case::expect is the index.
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
    // The direction has length 2, yet the distance must still come out in world units: 4.75, not
    // half of it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.transform, near_->transform());
    // A wall without a body reports no rigidbody, and its own transform.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// A box standing alone is met by its own ray test, a box on a body by Bullet's convex cast. Both agree
// on every face, from any side, turned and scaled, within the centimetre Bullet's cast may stop short
// (it also rounds a box's edges by its margin: hits near an edge are left out); the standing box's
// hits lie on its faces exactly. A ray from inside meets it not.
TEST_F(QueryTest, StandingBoxMeetsRaysAsABoxOnABody) {
    const Quaternion turn = Quat::Euler(20, 35, -10);
    GameObject* standing = Box("Standing", {0, 0, 0}, {2, 1, 3});
    GameObject* carried = Box("Carried", {20, 0, 0}, {2, 1, 3});
    for (GameObject* go : {standing, carried}) {
        go->transform()->setRotation(turn);
        go->transform()->setLocalScale({1.5f, 1, 0.5f});
    }
    // The body sends this box down the other ray path; being kinematic, it stays where it was put.
    carried->AddComponent<Rigidbody>()->setIsKinematic(true);
    // Half the unscaled size: hits are taken back to local space, where turn and scale are undone.
    const Vector3 half(1, 0.5f, 1.5f);
    int hits = 0;
    for (int i = 0; i < 64; ++i) {
        const float a = 0.7f * static_cast<float>(i), b = 0.37f * static_cast<float>(i);
        // Rays start 4 from the centre, outside the scaled box (half diagonal about 1.75), and aim
        // at most 0.36 from the centre, less than the smallest half extent of 0.5. So they come
        // from many sides and should meet the box.
        const Vector3 from = Vector3(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)) * 4.f;
        const Vector3 dir = Vector3(0.3f * std::sin(3.f * a), 0.2f * std::cos(2.f * b), 0) - from;
        RaycastHit s, c;
        const bool hs = Physics::Raycast(from, dir, s, 10);
        // The same ray moved by the 20 between the boxes, so distances and normals compare
        // directly.
        const bool hc = Physics::Raycast(from + Vector3(20, 0, 0), dir, c, 10);
        ASSERT_EQ(hs, hc) << i;
        if (!hs) continue;
        EXPECT_EQ(s.collider, standing->GetComponent<Collider>());
        const Vector3 local = standing->transform()->InverseTransformPoint(s.point);
        int onFace = -1, nearFaces = 0;
        for (int k = 0; k < 3; ++k) {
            // Counts the axes on which the hit is within 0.1 of a face. One is the face itself;
            // two or more mean an edge or corner is close.
            nearFaces += std::abs(local[k]) > half[k] - 0.1f;
            if (std::abs(std::abs(local[k]) - half[k]) < 1e-4f) onFace = k;
        }
        ASSERT_GE(onFace, 0) << i << ": on a face";
        Vector3 face(0);
        face[onFace] = local[onFace] > 0 ? 1.f : -1.f;
        // Turning the local axis is enough: scaling along the box's own axes does not tilt its
        // faces.
        EXPECT_LT(Vec3::Distance(s.normal, turn * face), 1e-4f) << i;
        if (nearFaces > 1) continue;
        ++hits;
        EXPECT_NEAR(s.distance, c.distance, 1e-2f) << i;
        EXPECT_LT(Vec3::Distance(s.normal, c.normal), 5e-2f) << i;
    }
    // Guards against an empty comparison, as hits near edges were skipped above.
    EXPECT_GT(hits, 30);
    RaycastHit inside;
    EXPECT_FALSE(Physics::Raycast({0.1f, 0, 0.1f}, {1, 0.2f, 0}, inside, 10));
    EXPECT_FALSE(Physics::Raycast({3, 3, 3}, {0, 1, 0}, inside, 10)) << "pointing away";
}

TEST_F(QueryTest, RaycastAllIsSortedAndBoundedByTheBuffer) {
    Walls();
    RaycastHit hits[Physics::kMaxHits];
    int n = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, Physics::kMaxHits, 100, kAllLayers,
                                QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, trigger_);
    EXPECT_EQ(hits[1].collider, near_);
    EXPECT_EQ(hits[2].collider, enemy_);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);

    // With room for two, the trigger at 2.75 and the near wall at 4.75 must win over the enemy
    // wall at 7.75.
    n = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 2, 100, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[1].collider, near_);  // the nearest two, not any two
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, Physics::kMaxHits, 100), 2);  // trigger ignored
}

TEST_F(QueryTest, RaycastAllReportsAMeshOncePerCollider) {
    auto* go = GameObject::Create("Crate");
    go->transform()->setPosition({0, 0, 5});
    go->AddComponent<MeshCollider>()->SetProcedural("box", {2, 2, 2});
    RaycastHit hits[8];
    // The ray passes through the front and the back of the box, but only one hit may come back,
    // the nearest: 5 - 1 = 4.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 8, 100), 1);
    EXPECT_NEAR(hits[0].distance, 4.f, 1e-3f);
}

TEST_F(QueryTest, LinecastAndSphereCast) {
    Walls();
    RaycastHit hit;
    // The end point limits the line: 4.5 stops short of the face at 4.75, while 6 passes it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
    EXPECT_EQ(hit.collider, near_);

    // A sphere passing beside the wall's edge hits with its side, a ray there does not.
    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 6.f, kAllLayers));
    ASSERT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 6.f));
    EXPECT_EQ(hit.collider, near_);
    // The wall ends at x = 2, 0.3 beside the sphere's path. A sphere of 0.5 touches that edge when
    // its centre is sqrt(0.25 - 0.09) = 0.4 before it, so the distance is about 4.35.
    EXPECT_NEAR(hit.distance, 4.75f - std::sqrt(0.25f - 0.09f), 0.05f);
    EXPECT_FALSE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 6.f, 1u << 10));
}

TEST_F(QueryTest, OverlapSphereFiltersByMaskAndTriggers) {
    Walls();
    Ball("Body", {1, 0, 4}, 0.25f);
    Collider* buf[16];
    // The sphere spans z from 2.5 to 5.5 and so leaves out the enemy wall at 7.75.
    const int all =
        Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 16, kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(all, 3);  // trigger, near wall and the ball
    const int solid = Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 16);
    EXPECT_EQ(solid, 2);
    for (int i = 0; i < solid; ++i) EXPECT_NE(buf[i], trigger_);
    // The count returned is what was written, not what was found, so it never passes the buffer
    // size.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1.5f, buf, 1, kAllLayers, QueryTriggerInteraction::Collide),
              1);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 0.5f, buf, 16, 1u << 0), 0);
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 8}, 0.5f, buf, 16, 1u << 10), 1);
    EXPECT_EQ(buf[0], enemy_);
}

TEST_F(QueryTest, QueriesSeeEditsWithinAFrame) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->transform()->setPosition({0, 0, 7});
    // A moved transform is brought to the physics world by this call; the enabled and layer
    // changes below are queried without one.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.75f, 1e-3f);
    wall->GetComponent<Collider>()->setEnabled(false);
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
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    // The collider is the child's own, but rigidbody and transform are those of the body above it.
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, body->transform());
    // The limb stands at z = 5 + 2 = 7, and the ray comes from z = 10, so it meets the capsule's
    // 0.3 radius at 7.3.
    EXPECT_NEAR(hit.point.z, 7.3f, 1e-3f);
}

}  // namespace
