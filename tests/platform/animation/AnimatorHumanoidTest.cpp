/*
 * Tests the mapping of human bones to scene nodes and the IK pass that moves a foot. The fixture
 * builds a one-legged skeleton under an animator; on each IK pass the animator messages
 * FootPlacer, which sets the foot goal and its weights, and the solved pose is then read from the
 * transforms. The two-bone solver is also tested alone with targets that are too far or too near.
 */
#include "AnimFixture.h"
#include "platform/animation/TwoBoneIK.h"

using namespace engine;

namespace {

// Pulls the left foot to a goal during the IK pass.
class FootPlacer : public Component {
    PM_COMPONENT(FootPlacer)
public:
    Vector3 target{0, 0, 0};
    float weight = 1;
    Quaternion rotation{1, 0, 0, 0};
    float rotationWeight = 0;
    std::vector<int> layers;
    // Holds the weight found at the start of each pass, before this component sets its own.
    std::vector<float> weightOnEntry;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "OnAnimatorIK") return false;
        auto* a = GetComponent<Animator>();
        // The message argument is the index of the layer whose IK pass is running.
        layers.push_back(std::any_cast<int>(arg));
        // Has to be read before the setter below, or it would just return this component's own
        // weight.
        weightOnEntry.push_back(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot));
        a->SetIKPosition(AvatarIKGoal::LeftFoot, target);
        a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
        a->SetIKRotation(AvatarIKGoal::LeftFoot, rotation);
        a->SetIKRotationWeight(AvatarIKGoal::LeftFoot, rotationWeight);
        return true;
    }
};

// The upper leg is animated (so every frame starts from the clip's pose); the
// IK pass runs on layer 1 only.
constexpr const char* kLegController = R"({
  "layers": [
    { "name": "Base", "states": [ {"name": "Stand", "clip": {"length": 1, "loop": true,
        "bones": [{"path": "Hips/UpperLeg", "rotation": [[0, 0, 0, 0]]}]}} ] },
    { "name": "Feet", "ikPass": true, "weight": 0, "states": [ {"name": "None"} ] } ] })";

}  // namespace

// The bones are created after the animator, under its transform. With the hips at height 1 and two
// segments dropping 0.5 each, the animated foot rests at height 0.
class HumanoidTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        animator_ = MakeAnimator(kLegController);
        auto* root = animator_->transform();
        hips_ = GameObject::Create("Hips", root)->transform();
        hips_->setLocalPosition({0, 1, 0});
        upper_ = GameObject::Create("UpperLeg", hips_)->transform();
        lower_ = GameObject::Create("LowerLeg", upper_)->transform();
        // The small offset gives the leg a bend side; with all three joints in one line there
        // would be no plane to bend in.
        lower_->setLocalPosition({0, -0.5f, 0.02f});  // the knee slightly forward
        foot_ = GameObject::Create("Foot", lower_)->transform();
        foot_->setLocalPosition({0, -0.5f, 0});
        // Paths are relative to the animator's object. The right leg is left out on purpose of the
        // lookup test, which expects null for an unmapped bone.
        animator_->humanBones = {{"Hips", "Hips"},
                                 {"LeftUpperLeg", "Hips/UpperLeg"},
                                 {"LeftLowerLeg", "Hips/UpperLeg/LowerLeg"},
                                 {"LeftFoot", "Hips/UpperLeg/LowerLeg/Foot"}};
        // Sits on the animator's own object, because that is where OnAnimatorIK is sent.
        placer_ = animator_->gameObject()->AddComponent<FootPlacer>();
    }

    Animator* animator_ = nullptr;
    Transform *hips_ = nullptr, *upper_ = nullptr, *lower_ = nullptr, *foot_ = nullptr;
    FootPlacer* placer_ = nullptr;
};

TEST_F(HumanoidTest, BoneMapFindsTheNamedNodes) {
    EXPECT_TRUE(animator_->isHuman());
    EXPECT_EQ(animator_->GetBoneTransform(HumanBodyBones::Hips), hips_);
    EXPECT_EQ(animator_->GetBoneTransform(HumanBodyBones::LeftFoot), foot_);
    EXPECT_EQ(animator_->GetBoneTransform(HumanBodyBones::RightFoot), nullptr);
    EXPECT_EQ(HumanBoneFromName("RightLowerArm"), HumanBodyBones::RightLowerArm);
    EXPECT_EQ(HumanBoneName(HumanBodyBones::Chest), "Chest");
    EXPECT_FALSE(HumanBoneFromName("Tail").has_value());
}

TEST_F(HumanoidTest, IKPassPlacesTheFootAndKeepsTheBones) {
    // About 0.73 from the upper leg (0.7 down, 0.2 forward), within the leg's reach of about 1, so
    // the foot can land exactly on the goal.
    placer_->target = {0, 0.3f, 0.2f};
    Frames(1);
    // One frame gives one call, for layer 1; the base layer has no ikPass and sends none.
    EXPECT_EQ(placer_->layers, std::vector<int>{1});
    EXPECT_LT(Vec3::Distance(foot_->position(), placer_->target), 1e-3f);
    // The solver may only rotate the bones. The upper length is the hypotenuse of the knee's
    // offsets, slightly more than 0.5.
    EXPECT_NEAR(Vec3::Distance(upper_->position(), lower_->position()), std::hypot(0.5f, 0.02f), 1e-4f);
    EXPECT_NEAR(Vec3::Distance(lower_->position(), foot_->position()), 0.5f, 1e-4f);
    EXPECT_GT(lower_->position().z, 0.2f);  // the knee still bends forward
    // Goal weights start from zero in every pass.
    Frames(1);
    // The first pass set the weight to 1, yet the second one again starts at 0, so a goal must be
    // set anew on every pass.
    EXPECT_EQ(placer_->weightOnEntry, (std::vector<float>{0.f, 0.f}));
}

TEST_F(HumanoidTest, IKWeightAndRotationGoal) {
    placer_->weight = 0;
    Frames(1);
    EXPECT_NEAR(foot_->position().y, 0.f, 1e-3f);  // as animated
    // The position weight is still 0 here, which shows that the rotation goal works on its own
    // weight.
    placer_->rotation = Quat::Euler(0, 90, 0);
    placer_->rotationWeight = 1;
    Frames(1);
    EXPECT_LT(Quat::Angle(foot_->rotation(), placer_->rotation), 0.1f);
}

TEST(TwoBoneIKTest, OutOfReachTargetLeavesTheLimbSlightlyBent) {
    // a = b = 1 and a target 3 away: the middle joint sits 0.999 along the line and
    // sqrt(1 - 0.999^2) ~ 0.045 to the bend side.
    const Vector3 m = TwoBoneIK::MiddlePosition({0, 0, 0}, {3, 0, 0}, 1, 1, Vec3::up);
    // The reach is held just short of a + b = 2, at 1.998. Equal bones put the joint over the
    // middle of that line, at 0.999.
    EXPECT_NEAR(m.x, 0.999f, 1e-4f);
    EXPECT_NEAR(m.y, std::sqrt(1 - 0.999f * 0.999f), 1e-4f);
    EXPECT_NEAR(m.z, 0.f, 1e-6f);
    // Too close: the limb never folds completely.
    const Vector3 folded = TwoBoneIK::MiddlePosition({0, 0, 0}, {0, 0, 0}, 1, 0.5f, Vec3::up);
    // With the target on the root there is no direction to follow, but the first bone must still
    // keep its length of 1.
    EXPECT_NEAR(Vec3::Magnitude(folded), 1.f, 1e-4f);
}
