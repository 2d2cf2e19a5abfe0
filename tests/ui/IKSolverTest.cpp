/*
 * Checks a three-joint limb solver on a hand-built leg, and its choice of limb on a humanoid
 * animator. The fixture builds the leg afresh for each test, and a solve turns the joints in
 * place, so the expectations read the resulting world positions and rotations from the transforms.
 * Weight and hint have to be set before the position goal, because that call runs the solve and
 * uses up the hint. Two tests also call the hint-position formula directly to check its clamping
 * at both ends of the reach.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/IKSolver.h"
#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A leg hanging from the origin: thigh and shin of length 1, the knee bent 10° forward.
class IKSolverTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With 10° the sine is about 0.174 and the cosine about 0.985. The knee lands at (0,
        // -0.985, 0.174) and the foot at (0, -1.970, 0), so both bones have length sqrt(s² + c²) =
        // 1.
        const float s = std::sin(10 * Mathf::Deg2Rad), c = std::cos(10 * Mathf::Deg2Rad);
        root_ = GameObject::Create("UpperLeg")->transform();
        middle_ = GameObject::Create("LowerLeg", root_)->transform();
        end_ = GameObject::Create("Foot", middle_)->transform();
        // The middle joint is placed before the end joint: the foot is its child, so moving the
        // knee afterwards would carry the foot along.
        middle_->setPosition({0, -c, s});
        end_->setPosition({0, -2 * c, 0});
        rootRest_ = root_->localRotation();
        middleRest_ = middle_->localRotation();
    }
    void RestorePose() {
        root_->setLocalRotation(rootRest_);
        middle_->setLocalRotation(middleRest_);
    }

    Transform* root_ = nullptr;
    Transform* middle_ = nullptr;
    Transform* end_ = nullptr;
    Quaternion rootRest_, middleRest_;
};

TEST_F(IKSolverTest, TargetOutOfReachLeavesTheLimbSlightlyBent) {
    IKSolver solver(root_, middle_, end_);
    // Straight from the formula: 0.999 along the line, sqrt(1 - 0.999²) ≈ 0.0447 to the side.
    const Vector3 m = solver.GetHintPosition({0, 0, 0}, {3, 0, 0}, 1, 1, {0, 1, 0});
    // The bones reach 2 together and the goal is 3 away, so the root-goal line is held at 2 *
    // 0.999 = 1.998. Equal bones put the middle joint halfway along it.
    EXPECT_NEAR(m.x, 0.999f, 1e-4f);
    EXPECT_NEAR(m.y, 0.0447f, 1e-3f);
    EXPECT_NEAR(m.z, 0.f, 1e-5f);

    const Vector3 target{0, -3, 0};
    solver.SetIKPosition(target);
    const Vector3 knee = middle_->position();
    EXPECT_NEAR(knee.y, -0.999f, 1e-3f);
    EXPECT_NEAR(knee.z, 0.0447f, 2e-3f);  // still bent forward, the way it was bent
    // The foot stops 1.998 along a line of length 3, which leaves a gap of 1.002.
    EXPECT_NEAR(Vec3::Distance(end_->position(), target), 3 - 1.998f, 2e-3f);  // falls short
    EXPECT_NEAR(Vec3::Distance(root_->position(), end_->position()), 1.998f, 2e-3f);
}

TEST_F(IKSolverTest, ReachableTargetIsReached) {
    IKSolver solver(root_, middle_, end_);
    // This target is sqrt(0.25 + 1.44 + 0.09) ≈ 1.334 from the root, well inside the reach of
    // 1.998, so no clamping shifts the foot off it.
    const Vector3 target{0.5f, -1.2f, 0.3f};
    solver.SetIKPosition(target);
    EXPECT_LT(Vec3::Distance(end_->position(), target), 1e-3f);
    EXPECT_NEAR(Vec3::Distance(root_->position(), middle_->position()), 1.f,
                1e-4f);  // bones keep their lengths
}

TEST_F(IKSolverTest, HintBendsExactlyOneSolve) {
    IKSolver solver(root_, middle_, end_);
    solver.SetIKHintPosition({0, -1, -5});  // behind the leg
    // At a distance of 1.5 the knee sits 0.75 along the line and sqrt(1 - 0.75²) ≈ 0.66 off it.
    // The limits of 0.1 below therefore only test which side the knee is on.
    solver.SetIKPosition({0, -1.5f, 0});
    EXPECT_LT(middle_->position().z, -0.1f);
    // The solve sets the hint back to zero, so a caller must give it again before each solve that
    // needs it.
    EXPECT_EQ(solver.hintPosition, Vec3::zero);

    // Without a hint the solver keeps the bend it finds. If the pose were not restored, the second
    // solve would start from the backward knee and stay there.
    RestorePose();  // next frame's animation
    solver.SetIKPosition({0, -1.5f, 0});
    EXPECT_GT(middle_->position().z, 0.1f);  // back to the animated bend
}

TEST_F(IKSolverTest, HalfWeightMovesEachJointHalfway) {
    IKSolver solver(root_, middle_, end_);
    solver.SetIKWeight(0.5f);
    const Vector3 target{0.8f, -1.0f, 0.2f}, hint{1, -1, 1};
    // Positions and rotations are taken before the solve, which overwrites them.
    const Vector3 rootPos = root_->position(), midPos = middle_->position();
    const Quaternion rootBefore = root_->rotation();
    const Quaternion middleLocal = middle_->localRotation();
    // The expected knee comes from the same formula at full strength. The hint is passed as an
    // offset from the root, not as a world position.
    const Vector3 m = solver.GetHintPosition(rootPos, target, Vec3::Distance(midPos, rootPos),
                                             Vec3::Distance(end_->position(), midPos), hint - rootPos);
    // The turn from the old thigh direction to the new one is multiplied on the left, so it acts
    // in world space on top of the animated rotation.
    const Quaternion rootSolved = Quat::FromToRotation(midPos - rootPos, m - rootPos) * rootBefore;

    solver.SetIKHintPosition(hint);
    solver.SetIKPosition(target);
    EXPECT_LT(Quat::Angle(root_->rotation(), Quat::Slerp(rootBefore, rootSolved, 0.5f)), 0.05f);
    // A second look at the same blend: the angle actually covered has to be half of the full turn.
    EXPECT_NEAR(Quat::Angle(rootBefore, root_->rotation()), Quat::Angle(rootBefore, rootSolved) * 0.5f,
                0.05f);

    // The middle joint, from where the root's move left it, also goes half of its way.
    Transform* ghostRoot = GameObject::Create("GhostRoot")->transform();
    Transform* ghostMid = GameObject::Create("GhostMid", ghostRoot)->transform();
    Transform* ghostEnd = GameObject::Create("GhostEnd", ghostMid)->transform();
    // The ghost limb copies the bone offsets, then takes the solved root rotation and the old
    // local rotation of the middle joint. That rebuilds the pose between the solver's two steps,
    // which the real limb no longer shows.
    ghostMid->setLocalPosition(middle_->localPosition());
    ghostEnd->setLocalPosition(end_->localPosition());
    ghostRoot->setRotation(root_->rotation());
    ghostMid->setLocalRotation(middleLocal);
    const Quaternion midBefore = ghostMid->rotation();
    // The full turn of the middle joint aims its bone at the target from where the half-weighted
    // root has left it, not from the animated position.
    const Quaternion midSolved =
        Quat::FromToRotation(ghostEnd->position() - ghostMid->position(), target - ghostMid->position()) *
        midBefore;
    EXPECT_LT(Quat::Angle(middle_->rotation(), Quat::Slerp(midBefore, midSolved, 0.5f)), 0.05f);
}

TEST_F(IKSolverTest, ZeroWeightMissingJointsAndNonHumanoidsDoNothing) {
    const Quaternion before = root_->rotation(), footBefore = end_->rotation();
    IKSolver off(root_, middle_, end_);
    // Weight 0 has to switch off both the position goal and the rotation goal.
    off.SetIKWeight(0);
    off.SetIKPosition({1, -1, 0});
    off.SetIKRotation(Quat::Euler(0, 90, 0));
    EXPECT_EQ(root_->rotation(), before);
    EXPECT_EQ(end_->rotation(), footBefore);

    // One missing joint is enough to stop the solve: the root, though present, must not turn.
    IKSolver missing(root_, nullptr, end_);
    missing.SetIKPosition({1, -1, 0});
    EXPECT_EQ(root_->rotation(), before);

    auto* animator = GameObject::Create("Statue")->AddComponent<Animator>();
    // This animator has no bones mapped, so the solver finds no joints for the hand.
    IKSolver statue(animator, AvatarIKGoal::LeftHand);
    EXPECT_FALSE(statue.rootBone);
    statue.SetIKPosition({1, 1, 1});  // no joints: nothing to do, no crash
}

TEST_F(IKSolverTest, RotationGoalBlendsTheEndJoint) {
    IKSolver solver(root_, middle_, end_);
    const Quaternion goal = Quat::Euler(0, 90, 0);
    const Quaternion before = end_->rotation();
    solver.SetIKWeight(0.5f);
    solver.SetIKRotation(goal);
    EXPECT_LT(Quat::Angle(end_->rotation(), Quat::Slerp(before, goal, 0.5f)), 0.05f);
    solver.SetIKWeight(1);
    // This call starts from the half-turned foot of the call above. At full weight the starting
    // rotation no longer matters.
    solver.SetIKRotation(goal);
    EXPECT_LT(Quat::Angle(end_->rotation(), goal), 0.05f);
}

TEST_F(IKSolverTest, DegenerateTargetLeavesTheAnimatedPose) {
    IKSolver solver(root_, middle_, end_);
    const Quaternion before = root_->rotation(), midBefore = middle_->rotation();
    solver.SetIKHintPosition({0, -1, 1});
    solver.SetIKPosition(root_->position());  // the goal on the root itself: no defined bend
    EXPECT_EQ(root_->rotation(), before);
    EXPECT_EQ(middle_->rotation(), midBefore);
    // The hint is used up even when the pose is left alone, so it cannot bend a later solve.
    EXPECT_EQ(solver.hintPosition, Vec3::zero);
}

}  // namespace

TEST_F(IKSolverTest, TargetTooCloseLeavesTheLimbSlightlyOpen) {
    IKSolver solver(root_, middle_, end_);
    // Bones of 1 and 0.5: the root-goal line is held at 0.5 * 1.001 = 0.5005, so the middle joint sits
    // (1 + 0.5005² - 0.25) / (2 * 0.5005) = 0.9995 along it and sqrt(1 - 0.9995²) = 0.0316 off it.
    const Vector3 m = solver.GetHintPosition({0, 0, 0}, {0.1f, 0, 0}, 1, 0.5f, {0, 1, 0});
    EXPECT_NEAR(m.x, 0.9995f, 1e-4f);
    EXPECT_NEAR(m.y, 0.0316f, 1e-3f);
    // 0.9995² + 0.0316² ≈ 1, so clamping the line does not stretch the bone.
    EXPECT_NEAR(Vec3::Magnitude(m), 1.f, 1e-4f) << "the upper bone keeps its length";
}

// Each goal of a humanoid takes its own limb: upper, lower bone and end.
TEST_F(IKSolverTest, HumanoidGoalsTakeTheirOwnLimbs) {
    GameObject* body = GameObject::Create("Body");
    auto* animator = body->AddComponent<Animator>();
    const char* bones[] = {"LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg",
                           "RightLowerLeg", "RightFoot",     "LeftUpperArm",  "LeftLowerArm",
                           "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand"};
    // The \"Bone\" prefix makes the object names differ from the map's keys, so a joint is found
    // only through humanBones. The bones are siblings under the body rather than a chain, which is
    // enough because nothing is solved here.
    for (const char* name : bones) {
        GameObject::Create(std::string("Bone") + name, body->transform());
        animator->humanBones[name] = std::string("Bone") + name;
    }
    struct Case {
        AvatarIKGoal goal;
        const char* root;
        const char* middle;
        const char* end;
    };
    const Case cases[] = {
        {AvatarIKGoal::LeftFoot, "LeftUpperLeg", "LeftLowerLeg", "LeftFoot"},
        {AvatarIKGoal::RightFoot, "RightUpperLeg", "RightLowerLeg", "RightFoot"},
        {AvatarIKGoal::LeftHand, "LeftUpperArm", "LeftLowerArm", "LeftHand"},
        {AvatarIKGoal::RightHand, "RightUpperArm", "RightLowerArm", "RightHand"},
    };
    for (const auto& c : cases) {
        const IKSolver solver(animator, c.goal);
        // The assertion stops the test before a null joint is dereferenced below, and prints the
        // root bone to tell which goal failed.
        ASSERT_TRUE(solver.rootBone && solver.middleBone && solver.endBone) << c.root;
        EXPECT_EQ(solver.rootBone->gameObject()->name(), std::string("Bone") + c.root);
        EXPECT_EQ(solver.middleBone->gameObject()->name(), std::string("Bone") + c.middle);
        EXPECT_EQ(solver.endBone->gameObject()->name(), std::string("Bone") + c.end);
    }
}
