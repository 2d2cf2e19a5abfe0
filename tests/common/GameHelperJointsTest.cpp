/*
 * Checks where the joint helper places anchors between box-shaped bones and how it sets up a
 * joint's motions, limits and drives. The fixture runs a physics world and captures the log,
 * because some tests tell from the logged lines which path was taken. Each test builds one or two
 * bones, links them with a joint and compares the resulting points with numbers worked out from
 * the boxes' positions and sizes. Probes along a keyed direction come first for known bone pairs,
 * and a closest point on a box is the fallback when they miss.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "common/GameHelper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GameHelperJointsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The world needs the engine that the base SetUp prepares, so it is installed after it.
        world_ = PhysicsWorld::Install(eng());
        sink_ = std::make_shared<spdlog::sinks::ostream_sink_mt>(log_);
        // The pattern writes the bare message without time or level, which lets Logged compare
        // text up to the end of a line.
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
        oldLevel_ = spdlog::default_logger()->level();
        // Lowered so that debug messages reach the sink as well; TearDown restores the old level,
        // since the logger is shared by the process.
        spdlog::default_logger()->set_level(spdlog::level::debug);
    }
    void TearDown() override {
        auto& sinks = spdlog::default_logger()->sinks();
        // The sink writes to log_, a member of this fixture, so it must leave the shared logger
        // before the fixture is destroyed.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        spdlog::default_logger()->set_level(oldLevel_);
        EngineFixture::TearDown();
        // Released after the base TearDown, so the world still exists while the base class cleans
        // up.
        world_.reset();
    }

    // The size is the full extent of the box: a height of 0.4 reaches 0.2 above and below pos.
    GameObject* Bone(const std::string& name, const Vector3& pos, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        go->AddComponent<BoxCollider>()->setSize(size);
        go->AddComponent<Rigidbody>();
        return go;
    }
    // The joint sits on the child and points to the parent's body, so the parent needs its
    // Rigidbody first. A null parent leaves the joint without a connected body.
    ConfigurableJoint* Joint(GameObject* child, GameObject* parent) {
        auto* j = child->AddComponent<ConfigurableJoint>();
        j->connectedBody = parent ? parent->GetComponent<Rigidbody>() : nullptr;
        return j;
    }
    // Matches the text followed by a line end, so a longer line that ends in the same text counts
    // too.
    bool Logged(const std::string& line) const { return log_.str().find(line + "\n") != std::string::npos; }

    std::unique_ptr<PhysicsWorld> world_;
    std::ostringstream log_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
    spdlog::level::level_enum oldLevel_ = spdlog::level::info;
};

TEST_F(GameHelperJointsTest, TableHoldsTheProbeDirections) {
    // A key names the bone the probe starts from and then the one it looks for; the value is the
    // direction between them.
    const auto& t = GameHelper::nodeRayNormals();
    EXPECT_EQ(t.size(), 8u);
    EXPECT_EQ(t.at("Chest_Head"), Vec3::up);
    EXPECT_EQ(t.at("Chest_Left_Upper_Arm"), Vec3::left);
    EXPECT_EQ(t.at("Chest_Right_Upper_Arm"), Vec3::right);
    EXPECT_EQ(t.at("Hips_Chest"), Vec3::down);
    EXPECT_EQ(t.at("Left_Lower_Leg_Left_Foot"), Vec3::down);
}

TEST_F(GameHelperJointsTest, KeyedParentAnchorSitsWhereTheProbeMeetsTheChildBox) {
    GameObject* chest = Bone("Chest", {0, 1.3f, 0}, {0.4f, 0.4f, 0.2f});
    GameObject* head = Bone("Head", {0, 1.75f, 0}, {0.2f, 0.25f, 0.2f});
    ConfigurableJoint* j = Joint(head, chest);
    GameHelper::UpdateAnchor(j);  // "Head_Chest" is not a key, "Chest_Head" is: up from the chest
    EXPECT_TRUE(Logged("Head"));
    EXPECT_TRUE(Logged("(0.0, 1.6, 0.0)"));
    // The probe meets the head's bottom face at 1.75 - 0.125 = 1.625, logged as 1.6. Each anchor
    // is local to its own body: 1.625 - 1.75 = -0.125 for the head and 1.625 - 1.3 = 0.325 for the
    // chest.
    EXPECT_NEAR(j->anchor.y, -0.125f, 1e-3f);
    EXPECT_NEAR(j->connectedAnchor.y, 0.325f, 1e-3f);
    EXPECT_EQ(j->xMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(j->zMotion, ConfigurableJointMotion::Locked);
}

TEST_F(GameHelperJointsTest, MissedKeyedProbeFallsBackToTheClosestPoint) {
    GameObject* chest = Bone("Chest", {0, 1.3f, 0}, {0.4f, 0.4f, 0.2f});
    GameObject* head = Bone("Head", {2, 1.75f, 0}, {0.2f, 0.25f, 0.2f});  // not above the chest
    // The probe goes up at x = 0, but the head spans x from 1.9 to 2.1. The fallback clamps the
    // head's centre (2, 1.75, 0) to the chest box, whose corner lies at x = 0.2, y = 1.5.
    const Vector3 p = GameHelper::GenerateJointParentAnchor(
        Joint(head, chest), chest->GetComponent<BoxCollider>(), head->GetComponent<BoxCollider>());
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);  // the chest box's closest point to the head's centre
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_TRUE(Logged("failed: (0.2, 1.5, 0.0)"));
}

TEST_F(GameHelperJointsTest, UnkeyedPairsProbeUpFromTheChildThenDownFromTheParent) {
    GameObject* upper = Bone("Upper", {0, 1, 0}, {0.2f, 0.4f, 0.2f});
    GameObject* lower = Bone("Lower", {0, 0.5f, 0}, {0.2f, 0.4f, 0.2f});
    const Vector3 p = GameHelper::GenerateJointParentAnchor(
        Joint(lower, upper), upper->GetComponent<BoxCollider>(), lower->GetComponent<BoxCollider>());
    // Tells the two probes apart: going down from the parent would meet the lower box's top at 0.7
    // instead.
    EXPECT_NEAR(p.y, 0.8f, 1e-3f);  // the bottom face of the upper box, reached from below
}

TEST_F(GameHelperJointsTest, JointAnchorLogsMissingKeysAndUsesTheChildsClosestPoint) {
    GameObject* upper = Bone("Upper", {0, 1, 0}, {0.2f, 0.4f, 0.2f});
    GameObject* lower = Bone("Lower", {1, 1, 0}, {0.2f, 0.4f, 0.2f});  // side by side: every probe misses
    // Both key orders are tried and logged before the fallback. The lower box starts at x = 1 -
    // 0.1 = 0.9, its nearest point to the upper body at x = 0.
    const Vector3 p = GameHelper::GenerateJointAnchor(Joint(lower, upper), upper->GetComponent<BoxCollider>(),
                                                      lower->GetComponent<BoxCollider>());
    EXPECT_TRUE(Logged("Lower_Upper not exists"));
    EXPECT_TRUE(Logged("Upper_Lower not exists"));
    EXPECT_NEAR(p.x, 0.9f, 1e-4f);  // the lower box's closest point to the upper body
    EXPECT_NEAR(p.y, 1.f, 1e-4f);
}

TEST_F(GameHelperJointsTest, WithoutConnectedBodyTheAnchorIsAboveTheJoint) {
    GameObject* bone = Bone("Loose", {0, 2, 0}, {0.2f, 0.6f, 0.2f});
    ConfigurableJoint* j = Joint(bone, nullptr);
    GameHelper::UpdateAnchor(j);
    // With no body to hold on to, the joint is not locked in place as a connected one is.
    EXPECT_EQ(j->yMotion, ConfigurableJointMotion::Free);
    EXPECT_NEAR(j->anchor.y, 0.3f, 1e-4f);
    // Without a connected body this anchor is in world space: the centre at 2 plus half the
    // height, 0.3. The joint's own anchor stays local.
    EXPECT_NEAR(j->connectedAnchor.y, 2.3f, 1e-4f);
}

TEST_F(GameHelperJointsTest, DefaultAndDynamicConfigurations) {
    GameObject* chest = Bone("Chest", {0, 1.3f, 0}, {0.4f, 0.4f, 0.2f});
    GameObject* head = Bone("Head", {0, 1.75f, 0}, {0.2f, 0.25f, 0.2f});
    ConfigurableJoint* j = Joint(head, chest);
    // Gives a rigid joint with its rotation locked; ToDynamic then opens the X axis alone, to 45
    // degrees either way.
    GameHelper::ToDefault(j);
    EXPECT_FALSE(j->autoConfigureConnectedAnchor);
    EXPECT_FALSE(j->configuredInWorldSpace);
    EXPECT_EQ(j->rotationDriveMode, RotationDriveMode::Slerp);
    EXPECT_TRUE(Vec3::Approximately(j->axis, Vec3::right));
    EXPECT_TRUE(Vec3::Approximately(j->secondaryAxis, Vec3::up));
    EXPECT_EQ(j->angularXMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(j->projectionMode, JointProjectionMode::PositionAndRotation);

    GameHelper::ToDynamic(j);
    EXPECT_EQ(j->angularXMotion, ConfigurableJointMotion::Limited);
    EXPECT_EQ(j->lowAngularXLimit.limit, -45.f);
    EXPECT_EQ(j->highAngularXLimit.limit, 45.f);
    EXPECT_EQ(j->highAngularXLimit.bounciness, 0.f);
    EXPECT_EQ(j->angularYMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(j->angularZMotion, ConfigurableJointMotion::Locked);

    // The configured joint holds the head on the falling chest.
    eng().RunSeconds(0.5);
    EXPECT_LT(j->AnchorError(), 0.02f);
    // Both bones fall, so their distance is compared, not their heights: it must stay at the
    // starting 1.75 - 1.3 = 0.45.
    EXPECT_NEAR(head->transform()->position().y - chest->transform()->position().y, 0.45f, 0.02f);
}

}  // namespace

// The second keyed probe ("Chest_Head" for a head joint on the chest) reaches 10
// when placing the parent anchor and 100 when placing the joint anchor.
TEST_F(GameHelperJointsTest, TheSecondKeyedProbeReachesTenForTheParentAnchor) {
    // One head height, and whether the shorter probe for the parent anchor still reaches the head
    // from there.
    struct Case {
        float headHeight;
        bool parentAnchorHits;
    };
    // The head's bottom lies at 8.875 in the first case, within both reaches, and at 19.875 in the
    // second, beyond 10 but within 100.
    for (const Case c : {Case{9.f, true}, Case{20.f, false}}) {
        SCOPED_TRACE(c.headHeight);
        GameObject* chest = Bone("Chest", {0, 0, 0}, {0.4f, 0.4f, 0.2f});
        GameObject* head = Bone("Head", {0, c.headHeight, 0}, {0.2f, 0.25f, 0.2f});
        ConfigurableJoint* joint = Joint(head, chest);
        auto* chestBox = chest->GetComponent<BoxCollider>();
        auto* headBox = head->GetComponent<BoxCollider>();
        const float headBottom = c.headHeight - 0.125f;
        const Vector3 parentAnchor = GameHelper::GenerateJointParentAnchor(joint, chestBox, headBox);
        // On a miss the expected 0.2 is the chest's top face, half of its height of 0.4.
        EXPECT_NEAR(parentAnchor.y, c.parentAnchorHits ? headBottom : 0.2f, 0.01f)
            << "a miss falls back to the chest's closest point to the head";
        EXPECT_NEAR(GameHelper::GenerateJointAnchor(joint, chestBox, headBox).y, headBottom, 0.01f);
        // Destroyed at once, so the head at height 9 is no longer above the chest when the next
        // case probes up to 20.
        Object::DestroyImmediate(chest);
        Object::DestroyImmediate(head);
    }
}
