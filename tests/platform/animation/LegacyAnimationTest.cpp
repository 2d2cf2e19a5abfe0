/*
 * Plays clips that are loaded from files, both through the Animation component and through an
 * Animator built from prefab data. The fixture writes small clips and controllers to a scratch
 * folder and makes it the root of Resources, so the tests name assets by path just as game data
 * does. They then step frames and compare transforms, a float property and events with values
 * worked out from the keys.
 */
#include <filesystem>
#include <fstream>

#include "AnimFixture.h"
#include "platform/animation/AnimatedFloatTarget.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationModule.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

class Fader : public Component, public AnimatedFloatTarget {
    PM_COMPONENT(Fader)
public:
    // Starts outside the 0 to 1 range of the clip, so a value written by the animation can be told
    // from an untouched one.
    float alpha = -1;
    bool SetAnimatedFloat(std::string_view property, float value) override {
        // False tells the caller that this component has no such property.
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

// Clips are read through Resources from a scratch asset folder.
class LegacyAnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        previousRoot_ = Resources::Root();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("motion-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "UI");
        // A key is a time followed by its values. Scale and alpha both rise from 0 to 1 over 0.5
        // s, and the event sits on the very last moment.
        Write("UI/PopIn.clip", R"({"length": 0.5,
            "bones": [{"path": "Panel", "scale": [[0, 0, 0, 0], [0.5, 1, 1, 1]]}],
            "floats": [{"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
            "events": [{"time": 0.5, "function": "OnShown"}]})");
        Write("UI/Pulse.clip", R"({"length": 1, "loop": true,
            "bones": [{"path": "", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]}]})");
        Write("UI/Door.controller", R"({"layers": [{"states": [{"name": "Open", "clip": "UI/PopIn"}]}]})");
        Write("UI/Bad.controller", R"({"layers": [{"states": []}]})");
        // The key has a time and one number where a position needs three, so loading must fail.
        Write("UI/Broken.clip", R"({"length": 1, "bones": [{"path": "", "position": [[0, 1]]}]})");
        Resources::SetRoot(dir_.string());
        // Drops whatever was cached under the former root, so that paths are read from the new
        // folder.
        Resources::ClearCaches();
    }
    void TearDown() override {
        // The engine is torn down before the root is switched back and the files are deleted.
        AnimFixture::TearDown();
        Resources::SetRoot(previousRoot_);
        Resources::ClearCaches();
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. The subfolder must already exist.
    void Write(const char* rel, const char* text) { std::ofstream(dir_ / rel) << text; }

    std::filesystem::path dir_;
    std::string previousRoot_;
};

}  // namespace

TEST_F(LegacyAnimationTest, PlaysNamedClipsOnTransformsAndFloatProperties) {
    auto* go = GameObject::Create("Popup");
    auto* log = go->AddComponent<MessageLog>();
    auto* panel = GameObject::Create("Panel", go->transform());
    auto* fader = panel->AddComponent<Fader>();
    auto* anim = go->AddComponent<Animation>();
    anim->clips = {"UI/PopIn", "UI/Pulse"};
    // Otherwise the first frame could start a clip, and the check that nothing plays would mean
    // nothing.
    anim->playAutomatically = false;
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());

    ASSERT_TRUE(anim->Play("PopIn"));
    EXPECT_TRUE(anim->IsPlaying("PopIn"));
    Seconds(0.25f);
    EXPECT_NEAR(panel->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(fader->alpha, 0.5f, 0.02f);
    // Runs to 0.55 s, past the clip's end. The last key must be applied exactly, and the event at
    // the end must fire once.
    Seconds(0.3f);
    EXPECT_FALSE(anim->isPlaying());  // a clip that does not loop ends
    EXPECT_EQ(panel->transform()->localScale(), Vector3(1));
    EXPECT_EQ(fader->alpha, 1.f);
    EXPECT_EQ(log->Count("OnShown"), 1);

    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("UI/Pulse"));  // by path too
    // A quarter into the second pass of the 1 s loop, halfway up the rise from 0 to 1.
    Seconds(1.25f);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 0.04f);
    anim->Stop();
    // Stop keeps the pose of that moment rather than returning to the start, so the height must
    // not change any more.
    const float held = go->transform()->localPosition().y;
    Seconds(0.2f);
    EXPECT_EQ(go->transform()->localPosition().y, held);
}

TEST_F(LegacyAnimationTest, PlayAutomaticallyStartsTheDefaultClipAndBadClipsAreSkipped) {
    auto* go = GameObject::Create("Banner");
    auto* anim = go->AddComponent<Animation>();
    // The broken clip comes first, to show that it does not keep the later one from loading and
    // being found by its short name.
    anim->clips = {"UI/Broken", "UI/Pulse"};
    anim->clip = "Pulse";
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
}

TEST_F(LegacyAnimationTest, AnimatorInAPrefabLoadsItsControllerAndBoneMap) {
    // Must come before BuildObject, which looks up the component type by its name in the JSON.
    RegisterAnimationComponents();
    const auto node = nlohmann::json::parse(R"({"name": "Door",
        "components": [{"type": "Animator", "controller": "UI/Door", "speed": 2,
                        "humanBones": {"Head": "Panel"}}],
        "children": [{"name": "Panel"}]})");
    GameObject* go = BuildObject(node, nullptr, "test");
    auto* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->speed, 2.f);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), go->transform()->Find("Panel"));
    Frames(6);  // 0.1 s at twice the speed: a fifth into the clip's 0.5 s scale curve
    // Clip time 0.2 s on a curve that reaches 1 at 0.5 s gives 0.4.
    EXPECT_NEAR(go->transform()->Find("Panel")->localScale().x, 0.4f, 1e-3f);
    // A malformed controller loads as none and leaves the animator idle.
    EXPECT_FALSE(animator->SetControllerPath("UI/Bad"));
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    // A frame without a controller has to pass quietly.
    Frames(1);
}
