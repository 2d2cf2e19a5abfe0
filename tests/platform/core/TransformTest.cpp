/*
 * Checks the math conventions (X right, Y up, Z forward, left-handed), the conversion between
 * local and world space through parents, and the seeded random source. Most comparisons allow a
 * small error for each component; the world pose test asks for exact equality.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(MathTypes, LeftHandedConventions) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);  // positive X pitches down
    ExpectNear(Vec3::Cross(Vec3::right, Vec3::up), Vec3::forward);
    ExpectNear(Quat::LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::FromToRotation(Vec3::up, Vec3::back) * Vec3::up, Vec3::back);
    ExpectNear(Quat::ToEuler(Quat::Euler(10, 20, 30)), Vector3(10, 20, 30));
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldAndLocalSpaces) {
    GameObject* p = GameObject::Create("P");
    p->transform()->setPosition({1, 0, 0});
    p->transform()->setRotation(Quat::Euler(0, 90, 0));
    p->transform()->setLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about Y to (2, 0, 0) and
    // moved by the parent's (1, 0, 0).
    ExpectNear(c->transform()->position(), {3, 0, 0});
    ExpectNear(p->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // Re-parenting keeps the world pose by default.
    c->transform()->SetParent(nullptr);
    ExpectNear(c->transform()->position(), {3, 0, 0});
    // The child never had a rotation of its own, so this direction is the parent's turn, kept on
    // detaching.
    ExpectNear(c->transform()->forward(), Vec3::right);
}

TEST(RandomSource, RangesAndSeeds) {
    Random::InitState(7);
    const float first = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first) << "same seed, same sequence";
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer ranges exclude the upper end";
        // Shows that the lower end is included; 2000 draws from three values practically cannot
        // miss it by chance.
        sawLow |= v == 0;
        const float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        ASSERT_LE(Vec3::Magnitude(Random::insideUnitSphere()), 1.f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

// The one-walk world pose is what position() and rotation() give, to the bit, down a deep,
// rotated, unevenly scaled chain.
TEST_F(TransformTest, OneWalkPoseMatchesPositionAndRotationExactly) {
    // Null for the first bone, which becomes a root; each later bone hangs under the one before,
    // nine deep.
    Transform* t = nullptr;
    for (int i = 0; i < 9; ++i) {
        GameObject* go = GameObject::Create("Bone" + std::to_string(i), t);
        t = go->transform();
        t->setLocalPosition({0.1f * static_cast<float>(i), 0.37f, -0.2f});
        t->setLocalRotation(Quat::Euler(13.f * static_cast<float>(i), 7.f, -29.f));
        // The x scale cycles through 1.0, 1.1 and 1.2 and differs from y and z, so scale and
        // rotation mix down the chain.
        t->setLocalScale({1.f + 0.1f * static_cast<float>(i % 3), 0.9f, 1.3f});
        Vector3 p;
        Quaternion q;
        t->GetPositionAndRotation(p, q);
        const Vector3 ep = t->position();
        const Quaternion eq = t->rotation();
        // Compared with == and not ExpectNear, so even a different order of float operations
        // between the two ways may fail here.
        EXPECT_TRUE(p.x == ep.x && p.y == ep.y && p.z == ep.z) << "depth " << i;
        EXPECT_TRUE(q.w == eq.w && q.x == eq.x && q.y == eq.y && q.z == eq.z) << "depth " << i;
    }
}
