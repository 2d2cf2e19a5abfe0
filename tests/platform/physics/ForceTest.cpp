#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class ForceTest : public PhysicsFixture {
protected:
    Rigidbody* FloatingBall(const Vector3& pos, float mass = 2) {
        auto* rb = Ball("Ball", pos, 0.25f, mass)->GetComponent<Rigidbody>();
        rb->setUseGravity(false);
        Steps(1);  // in the world and at rest
        return rb;
    }
};

TEST_F(ForceTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // for 10 units along x on a 2 kg body, one 0.02 s step
    };
    const Case cases[] = {
        {ForceMode::Force, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = FloatingBall({0, 10, 0});
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-3f) << int(c.mode);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(ForceTest, ExplosionPushesAwayWithLinearFalloff) {
    const float force = 10, radius = 4;
    struct Case {
        Vector3 pos;
        float expectedSpeed;  // impulse mode, 1 kg: force × (1 − d / radius)
    };
    const Case cases[] = {
        {{1, 0, 0}, 10 * 0.75f},
        {{0, 0, -2}, 10 * 0.5f},
        {{0, 3, 0}, 10 * 0.25f},
        {{4.5f, 0, 0}, 0},  // outside the radius: untouched
    };
    for (const Case& c : cases) {
        Rigidbody* rb = FloatingBall(c.pos, 1);
        rb->AddExplosionForce(force, {0, 0, 0}, radius, 0, ForceMode::Impulse);
        const Vector3 v = rb->velocity();
        EXPECT_NEAR(Vec3::Magnitude(v), c.expectedSpeed, 1e-3f);
        if (c.expectedSpeed > 0) {
            EXPECT_GT(Vec3::Dot(Vec3::Normalized(v), Vec3::Normalized(c.pos)), 0.999f);
        }
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(ForceTest, UpwardsModifierLiftsSidewaysTargets) {
    Rigidbody* flat = FloatingBall({2, 0, 0}, 1);
    Rigidbody* lifted = FloatingBall({-2, 0, 0}, 1);
    flat->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    lifted->AddExplosionForce(10, {0, 0, 0}, 5, 3, ForceMode::Impulse);
    EXPECT_NEAR(flat->velocity().y, 0, 1e-4f);
    // The push comes from 3 below the centre: direction (-2, 3, 0) normalized.
    const Vector3 dir = Vec3::Normalized(lifted->velocity());
    EXPECT_NEAR(dir.x, -2 / std::sqrt(13.f), 1e-3f);
    EXPECT_NEAR(dir.y, 3 / std::sqrt(13.f), 1e-3f);
}

TEST_F(ForceTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
    Ground();
    GameObject* go = Ball("Lift", {0, 1, 0}, 0.5f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(go->transform()->position().y, 1.f, 1e-5f);  // no gravity, no push
    go->transform()->setPosition({0, 2, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().y, 2.f, 1e-5f);
    rb->setIsKinematic(false);
    Steps(50);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.05f);  // fell onto the ground
}

}  // namespace

namespace {

// Objects are often built first and placed after (a prefab's bodies exist before it is moved to
// its spot): a body joins the world where its object stands when it joins, whatever it follows.
TEST_F(ForceTest, BodyPlacedBeforeItJoinsTheWorldStartsWhereItWasPlaced) {
    GameObject* holder = GameObject::Create("Holder");
    auto* a = Ball("A", {0, 1, 0}, 0.25f)->GetComponent<Rigidbody>();
    auto* b = Ball("B", {0, 2, 0}, 0.25f)->GetComponent<Rigidbody>();
    for (Rigidbody* rb : {a, b}) {
        rb->transform()->SetParent(holder->transform());
        rb->followsTransform = false;
        rb->setUseGravity(false);
    }
    holder->transform()->SetPositionAndRotation({5, 0, 3}, Quat::Euler(0, 90, 0));
    Steps(1);
    EXPECT_LT(Vec3::Distance(a->position(), {5, 1, 3}), 1e-4f);
    EXPECT_LT(Vec3::Distance(b->position(), {5, 2, 3}), 1e-4f);
}

}  // namespace
