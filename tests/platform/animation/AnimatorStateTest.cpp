/*
 * Runs the animator's state machine on the zombie controller: state times, speeds, cross-fades,
 * parameters, clip events and controller swaps. Each test starts in Spawn, changes state by Play,
 * CrossFade or a parameter, steps frames, and reads the state infos, the pose of one bone or the
 * message log. Transitions and events are resolved during a frame, so a parameter change shows
 * only after at least one frame has run. The last test feeds the parser broken controllers without
 * an engine.
 */
#include "AnimFixture.h"
#include "ZombieController.h"
#include "platform/resources/Prefab.h"

using namespace engine;

// Swaps the animator's controller from inside a clip event.
class Swapper : public Component {
    PM_COMPONENT(Swapper)
public:
    std::shared_ptr<const AnimatorController> next;
    bool OnMessage(std::string_view name, const std::any&) override {
        // Runs while the animator is still sending the events of its clip, the moment at which
        // replacing the controller is delicate.
        if (name == "OnRise") GetComponent<Animator>()->setRuntimeAnimatorController(next);
        return true;
    }
};

class AnimatorTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        animator_ = MakeAnimator(kZombieController);
        bone_ = GameObject::Create("Bone", animator_->transform())->transform();
    }
    // A snapshot of layer 0, so tests call it again after each step instead of keeping the result.
    AnimatorStateInfo Current() const { return animator_->GetCurrentAnimatorStateInfo(0); }
    AnimatorStateInfo Next() const { return animator_->GetNextAnimatorStateInfo(0); }
    float BoneYaw() const { return Quat::ToEuler(bone_->localRotation()).y; }

    Animator* animator_ = nullptr;
    Transform* bone_ = nullptr;
};

TEST_F(AnimatorTest, StatesReportTheirTimeAndLengthAndEndByExitTime) {
    EXPECT_TRUE(Current().IsName("Spawn"));
    // The short name and the name prefixed with the layer both match.
    EXPECT_TRUE(Current().IsName("Base Layer.Spawn"));
    EXPECT_FALSE(Current().IsName("Idle"));
    EXPECT_EQ(Current().length, 1.f);
    Seconds(0.5f);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 0.02f);
    // Now 1.1 s in total, past the end of the 1 s Spawn clip, so the exit-time transition has led
    // to Idle.
    Seconds(0.6f);
    EXPECT_TRUE(Current().IsName("Idle"));
    EXPECT_EQ(Current().nameHash, AnimatorController::StringToHash("Idle"));
    EXPECT_EQ(Current().length, 2.f);
    EXPECT_TRUE(Current().loop);
}

TEST_F(AnimatorTest, StateAndAnimatorSpeedsScaleTime) {
    animator_->Play("Walk", 0, 0.f);
    EXPECT_NEAR(Current().length, 0.5f, 1e-6f);  // a 1 s clip at speed 2
    // 0.25 s of a 0.5 s state is half a pass.
    Seconds(0.25f);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 0.02f);
    animator_->speed = 0.5f;
    // At half speed 0.5 s counts as 0.25 s, another half pass: 0.5 + 0.5 = 1.
    Seconds(0.5f);
    EXPECT_NEAR(Current().normalizedTime, 1.0f, 0.02f);
    // Time scale 0 freezes the animator.
    Time::setTimeScale(0);
    // The frames still run, but game time does not advance, so the state must not move.
    Seconds(0.5f);
    EXPECT_NEAR(Current().normalizedTime, 1.0f, 0.02f);
}

TEST_F(AnimatorTest, PlayJumpsToANormalizedTimeOrKeepsThePlayingOne) {
    animator_->Play("Idle", 0, 0.5f);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-6f);
    // Idle lasts 2 s, so this adds a quarter to the starting 0.5.
    Seconds(0.5f);
    animator_->Play("Idle");  // already playing: the time is kept
    EXPECT_NEAR(Current().normalizedTime, 0.75f, 0.02f);
    // An explicit time restarts even a state that is already playing.
    animator_->Play("Idle", -1, 0.f);
    EXPECT_NEAR(Current().normalizedTime, 0.f, 1e-6f);
    // An unknown name is ignored and leaves the current state alone.
    animator_->Play("NoSuchState");
    EXPECT_TRUE(Current().IsName("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsAndReportsTheNextState) {
    animator_->Play("Idle", 0, 0.f);
    Frames(1);
    animator_->CrossFade("Walk", 0.25f, 0);  // a quarter of Idle's 2 s: 0.5 s
    EXPECT_TRUE(animator_->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Idle"));
    EXPECT_TRUE(Next().IsName("Walk"));
    // Half of the 0.5 s fade, so both states weigh the same and the bone stands midway.
    Seconds(0.25f);
    EXPECT_TRUE(animator_->IsInTransition(0));
    EXPECT_NEAR(Next().normalizedTime, 0.5f, 0.04f);  // Walk runs at speed 2 while fading in
    EXPECT_NEAR(BoneYaw(), 45.f, 3.f);                // halfway between 0 and 90 degrees
    EXPECT_NEAR(bone_->localPosition().y, 0.5f, 0.05f);
    // 0.55 s since the fade began, so it is over: Walk has become the current state and there is
    // no next one.
    Seconds(0.3f);
    EXPECT_FALSE(animator_->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Walk"));
    EXPECT_TRUE(Next().name.empty());
    EXPECT_NEAR(BoneYaw(), 90.f, 0.1f);
    const auto dump = DumpComponent(*animator_, animator_->gameObject());
    EXPECT_EQ(dump["state"], "Walk");
    EXPECT_EQ(dump["nextState"], "");
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    animator_->Play("Idle", 0, 0.f);
    animator_->SetTrigger("Walk");
    // A set trigger reads as true until a transition uses it up, which the next frame does.
    EXPECT_TRUE(animator_->GetBool("Walk"));
    Frames(1);
    EXPECT_TRUE(Next().IsName("Walk"));
    EXPECT_FALSE(animator_->GetBool("Walk"));
    // Long enough for the fade into Walk to finish.
    Seconds(1.f);
    EXPECT_TRUE(Current().IsName("Walk"));

    animator_->SetFloat("Speed", 0.f);
    Frames(1);
    EXPECT_TRUE(Current().IsName("Idle"));
    // The trigger was consumed: Idle stays.
    Seconds(0.5f);
    EXPECT_TRUE(Current().IsName("Idle"));

    // Two hits do not satisfy the condition, three do. Unlike a trigger, the integer keeps its
    // value after the transition.
    animator_->SetInteger("Hits", 2);
    Frames(1);
    EXPECT_TRUE(Current().IsName("Idle"));
    animator_->SetInteger("Hits", 3);
    Frames(1);
    EXPECT_TRUE(Current().IsName("Die"));
    EXPECT_EQ(animator_->GetInteger("Hits"), 3);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    animator_->Play("Idle", 0, 0.f);
    // Dead stays true, so the any-state condition holds on every frame. If Die could re-enter
    // itself, its time would stay near 0 instead of reaching 0.5.
    animator_->SetBool("Dead", true);
    Frames(1);
    EXPECT_TRUE(Current().IsName("Die"));
    Seconds(0.5f);
    EXPECT_TRUE(Current().IsName("Die"));
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 0.03f);
}

TEST_F(AnimatorTest, ClipEventsCallTheObjectAtTheirTime) {
    // Past the event at 0.5 s but before the end of Spawn. An event fires in the frame that
    // crosses its time, hence the tolerance of one frame.
    Seconds(0.75f);
    const auto rise = log_->Named("OnRise");
    ASSERT_EQ(rise.size(), 1u);
    EXPECT_NEAR(rise[0].time, 0.5f, 1.f / 60);
    EXPECT_EQ(std::any_cast<int>(rise[0].arg), 3);

    animator_->Play("Walk", 0, 0.f);  // 0.5 s per pass, footstep a quarter in
    const float start = Time::time();
    // Two passes of 0.5 s, with footsteps at 0.125 s and 0.625 s.
    Seconds(1.f);
    const auto steps = log_->Named("FootStep");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0].time - start, 0.125f, 1.f / 60);
    EXPECT_NEAR(steps[1].time - steps[0].time, 0.5f, 1.f / 60);
    EXPECT_EQ(std::any_cast<float>(steps[0].arg), 0.5f);
    // Idle's event carries a string.
    animator_->Play("Idle", 0, 0.f);
    Seconds(0.6f);
    const auto breaths = log_->Named("Breathe");
    ASSERT_EQ(breaths.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(breaths[0].arg), "in");
}

TEST_F(AnimatorTest, EventsOfTheFadingInStateFireDuringTheCrossFade) {
    animator_->Play("Idle", 0, 0.f);
    Frames(1);
    animator_->CrossFade("Walk", 0.5f, 0);  // a second of fade
    // Walk has covered 0.4 of its pass, beyond the footstep at a quarter, while only a fifth of
    // the fade is done.
    Seconds(0.2f);
    EXPECT_EQ(log_->Count("FootStep"), 1);
    EXPECT_TRUE(animator_->IsInTransition(0));
}

TEST_F(AnimatorTest, SwappingTheControllerStartsOver) {
    Seconds(1.5f);
    // Leaves a value behind that the new controller must not inherit; its parameters start from
    // their own defaults, such as Speed at 1.
    animator_->SetInteger("Hits", 1);
    animator_->setRuntimeAnimatorController(Controller(kZombieController));
    EXPECT_TRUE(Current().IsName("Spawn"));
    EXPECT_EQ(Current().normalizedTime, 0.f);
    EXPECT_EQ(animator_->GetInteger("Hits"), 0);
    EXPECT_EQ(animator_->GetFloat("Speed"), 1.f);
    // Null is a valid controller and leaves an animator without layers, whose state info has an
    // empty name.
    animator_->setRuntimeAnimatorController(nullptr);
    EXPECT_EQ(animator_->layerCount(), 0);
    EXPECT_TRUE(Current().name.empty());
    Frames(2);  // nothing to play, nothing breaks
}

TEST_F(AnimatorTest, ControllerSwappedByAnEventReceiverTakesEffectAfterTheFrame) {
    auto* swapper = animator_->gameObject()->AddComponent<Swapper>();
    swapper->next = Controller(kZombieController);
    // The event at 0.5 s triggers the swap, which leaves about 0.1 s for the new controller.
    // Without a restart Spawn would stand near 0.6, so the bound on the time below is what proves
    // the swap.
    Seconds(0.6f);
    EXPECT_EQ(animator_->runtimeAnimatorController(), swapper->next);
    EXPECT_TRUE(Current().IsName("Spawn"));
    EXPECT_LT(Current().normalizedTime, 0.15f);
}

TEST(AnimatorControllerTest, MalformedControllersAreRejected) {
    // Each text is valid JSON with a single mistake, in order: no layers, an unknown target state,
    // an undeclared parameter, a transition with neither condition nor exit time, and an unknown
    // condition mode.
    const char* bad[] = {
        R"({"layers": []})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A",
            "conditions": [{"parameter": "Nope"}]}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
        R"({"parameters": [{"name": "P", "type": "Bool"}], "layers": [{"states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Sometimes"}]}]}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(AnimatorController::Parse(nlohmann::json::parse(text), "Bad"), std::exception) << text;
}
