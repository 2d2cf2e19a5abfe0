
/*
 * Hangs a box from a kinematic anchor by a ConfigurableJoint and checks how locked axes, an
 * angular limit, a drive and projection shape its motion. Pendulum builds and applies the joint;
 * the tests then change settings, push or displace the box, run steps and measure its offset from
 * the anchor. Angles come from atan2(x, -y), so hanging straight down is zero.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"

using namespace engine;

namespace {

class JointTest : public PhysicsFixture {
protected:
    // A 1 kg box hanging from a kinematic anchor body by a joint at the anchor's centre.
    ConfigurableJoint* Pendulum(ConfigurableJointMotion angular) {
        anchor_ = Ball("Anchor", {0, 5, 0}, 0.1f)->GetComponent<Rigidbody>();
        anchor_->setIsKinematic(true);
        GameObject* bob = Box("Bob", {0, 4, 0}, {0.2f, 0.2f, 0.2f});
        bob_ = bob->AddComponent<Rigidbody>();
        auto* j = bob->AddComponent<ConfigurableJoint>();
        j->connectedBody = anchor_;
        // In the box's own space: 4 + 1 = 5, the height of the anchor body's centre.
        j->anchor = {0, 1, 0};
        j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = angular;
        j->Apply();
        return j;
    }
    // Null until Pendulum has run.
    Rigidbody* anchor_ = nullptr;
    Rigidbody* bob_ = nullptr;
};

TEST_F(JointTest, LockedLinearAxesHoldTheBodyAtTheAnchor) {
    ConfigurableJoint* j = Pendulum(ConfigurableJointMotion::Free);
    bob_->setVelocity({2, 0, 0});
    Steps(100);
    EXPECT_LT(j->AnchorError(), 0.01f);
    EXPECT_NEAR(Vec3::Distance(bob_->position(), anchor_->position()), 1.f, 0.01f);
    EXPECT_LT(bob_->position().y, 4.2f);  // swinging under the anchor, not floating
}

TEST_F(JointTest, LockedAngularAxesKeepTheBodyRigid) {
    Pendulum(ConfigurableJointMotion::Locked);
    bob_->setVelocity({2, 0, 0});
    Steps(50);
    // With every axis locked the sideways velocity has nowhere to go, so the box must stay where
    // it was built.
    EXPECT_NEAR(bob_->position().x, 0.f, 0.01f);
    EXPECT_NEAR(bob_->position().y, 4.f, 0.01f);
}

TEST_F(JointTest, LimitedSwingStopsAtTheLimit) {
    ConfigurableJoint* j = Pendulum(ConfigurableJointMotion::Limited);
    // A swing in the XY plane turns about Z, so that axis alone keeps its limit.
    j->angularYMotion = j->angularXMotion = ConfigurableJointMotion::Locked;
    j->angularZLimit.limit = 30;
    j->Apply();
    bob_->AddForce({5, 0, 0}, ForceMode::VelocityChange);  // about 75 degrees unconstrained
    float widest = 0;
    // Stepping one at a time catches the peak, which a single reading at the end would miss.
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        const Vector3 d = bob_->position() - anchor_->position();
        widest = std::max(widest, std::atan2(std::abs(d.x), -d.y) * Mathf::Rad2Deg);
    }
    // Bullet corrects a limit once it is passed, so a fast swing overshoots a little.
    EXPECT_GT(widest, 25.f);
    EXPECT_LT(widest, 42.f);
    Steps(100);
    const Vector3 d = bob_->position() - anchor_->position();
    EXPECT_LT(std::abs(std::atan2(d.x, -d.y)) * Mathf::Rad2Deg, 31.f);
}

TEST_F(JointTest, SlerpDriveTurnsTheBodyToItsTarget) {
    ConfigurableJoint* j = Pendulum(ConfigurableJointMotion::Free);
    anchor_->gameObject()->transform()->setPosition({0, 5, 0});
    // Without gravity the drive alone decides the resting angle.
    bob_->setUseGravity(false);
    j->rotationDriveMode = RotationDriveMode::Slerp;
    j->slerpDrive.positionSpring = 50;
    j->slerpDrive.positionDamper = 5;
    // Turning 60 degrees about Z carries the hanging offset (0, -1, 0) to about (0.87, -0.5, 0),
    // so position and rotation both have to read 60.
    j->targetRotation = Quat::AngleAxis(60, Vec3::forward);
    Steps(150);
    const Vector3 d = bob_->position() - anchor_->position();
    EXPECT_NEAR(std::atan2(d.x, -d.y) * Mathf::Rad2Deg, 60.f, 3.f);
    EXPECT_NEAR(Quat::Angle(bob_->rotation(), Quat::AngleAxis(60, Vec3::forward)), 0.f, 3.f);
}

TEST_F(JointTest, ProjectionPullsAStretchedJointBack) {
    ConfigurableJoint* j = Pendulum(ConfigurableJointMotion::Free);
    j->projectionMode = JointProjectionMode::PositionAndRotation;
    j->projectionDistance = 0.05f;
    Steps(1);
    // The box's joint point moves to (3, 5, 0), 3 units from the anchor; one step must bring that
    // within the projection distance of 0.05 plus a small tolerance.
    bob_->setPosition({3, 4, 0});
    Steps(1);
    EXPECT_LE(j->AnchorError(), 0.06f);
}

}  // namespace
