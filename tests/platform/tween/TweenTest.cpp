/*
 * Runs single tweens against a transform or a captured float and checks the value at chosen
 * frames, then how the tween ends. Most cases use linear easing so that the expected numbers are
 * plain proportions. The others cover delays, loops, time scale, destroyed targets, stale handles
 * and tweens started from within a callback.
 */
#include "TweenFixture.h"

using namespace engine;

TEST_F(TweenFixture, MoveFollowsItsEaseAndEndsExactlyOnTheTarget) {
    int completions = 0;
    Tween t = Tweens::Move(target_, {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(0.5f);
    EXPECT_NEAR(target_->position().x, 5.f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    Seconds(0.5f);
    // Compared exactly: the last step must write the end value itself and not an interpolated one
    // with rounding error.
    EXPECT_EQ(target_->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(t.IsActive());
    Seconds(1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, OneAxisMovesLeaveTheOtherAxesToOthers) {
    target_->setPosition({1, 2, 3});
    // Both tweens run on one transform at once. Each has to write its own axis and keep the
    // current value of the others, or the later one would undo the earlier. Halfway, y is 2 + 3 /
    // 2 = 3.5 and x is 1 - 2 / 2 = 0.
    Tweens::MoveY(target_, 5, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(target_, -1, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(target_->position().y, 3.5f, 1e-3f);
    EXPECT_NEAR(target_->position().x, 0.f, 1e-3f);
    EXPECT_EQ(target_->position().z, 3.f);
    Seconds(0.25f);
    EXPECT_EQ(target_->position(), Vector3(-1, 5, 3));
}

TEST_F(TweenFixture, ScaleAndFloatTweens) {
    float alpha = 1;
    Tweens::Scale(target_, 3.f, 0.5f).SetEase(Ease::OutBack);
    // The start value comes from the getter, here 1. Both lambdas hold alpha by reference, so it
    // has to outlive the tween.
    Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    EXPECT_GT(target_->localScale().x, 2.f);
    Seconds(0.25f);
    EXPECT_EQ(target_->localScale(), Vector3(3.f));
    EXPECT_EQ(alpha, 0.f);
}

TEST_F(TweenFixture, DelayedTweenTakesItsStartValueWhenItStarts) {
    Tweens::MoveX(target_, 10, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    target_->setPosition({4, 0, 0});  // moved by someone else during the delay
    Seconds(0.5f);
    EXPECT_NEAR(target_->position().x, 4.f, 1e-3f);
    Seconds(0.5f);
    // Halfway from 4 to 10 is 7. A start value taken at creation, when x was 0, would give 5 here.
    EXPECT_NEAR(target_->position().x, 7.f, 1e-3f);
}

TEST_F(TweenFixture, YoyoLoopsPingPongAnOffset) {
    target_->setLocalPosition({1, 0, 0});
    // SetRelative makes the 2 an offset, so the tween swings between 1 and 3; as an absolute
    // target it would swing between 1 and 2. A loop count of -1 never runs out.
    Tween t =
        Tweens::LocalMoveX(target_, 2, 1.f).SetEase(Ease::Linear).SetRelative().SetLoops(-1, LoopType::Yoyo);
    const float expected[] = {2, 3, 2, 1, 2, 3};  // every half second
    for (float x : expected) {
        Seconds(0.5f);
        EXPECT_NEAR(target_->localPosition().x, x, 1e-3f);
    }
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenFixture, FiniteLoopsRestartOrReturn) {
    auto* other = GameObject::Create("Other")->transform();
    Tweens::MoveX(target_, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    Tweens::MoveX(other, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // After 0.75 s both are halfway through their second pass, the restart loop going up from 0
    // and the yoyo coming down from 1, so both stand at 0.5.
    Seconds(0.75f);
    EXPECT_NEAR(target_->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(other->position().x, 0.5f, 1e-3f);
    Seconds(0.75f);
    EXPECT_EQ(target_->position().x, 1.f);  // a restart loop ends at the end
    EXPECT_EQ(other->position().x, 0.f);    // an even number of yoyo loops ends where it began
    EXPECT_EQ(tweens_->activeCount(), 0);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesGameTimeTweensOnly) {
    auto* ui = GameObject::Create("Ui")->transform();
    Tweens::MoveX(target_, 10, 1.f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so it keeps moving through the 0.5 s
    // freeze: 2.5 + 5 = 7.5.
    Tweens::MoveX(ui, 10, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.25f);
    Time::setTimeScale(0);
    Seconds(0.5f);
    EXPECT_NEAR(target_->position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(ui->position().x, 7.5f, 1e-3f);
    // The game-time tween resumes where it stopped, at 2.5, and does not catch up on the frozen
    // time.
    Time::setTimeScale(1);
    Seconds(0.25f);
    EXPECT_NEAR(target_->position().x, 5.f, 1e-3f);
}

TEST_F(TweenFixture, DestroyedTargetKillsTheTweenWithoutItsCallback) {
    bool called = false;
    Tween move = Tweens::Move(target_, {5, 0, 0}, 1.f).OnComplete([&] { called = true; });
    auto* holder = GameObject::Create("Holder");
    float value = 0;
    // A Float tween knows just its lambdas; SetTarget ties its life to an object. A value below 1
    // at the end shows that the setter stopped being called.
    Tween fade =
        Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(holder);
    Seconds(0.25f);
    Object::Destroy(target_->gameObject());
    Object::Destroy(holder);
    Seconds(1.f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(called);
    EXPECT_LT(value, 1.f);
}

TEST_F(TweenFixture, CompleteRunsTheCallbackKillDoesNot) {
    int completions = 0;
    Tween a = Tweens::MoveX(target_, 4, 1.f).OnComplete([&] { ++completions; });
    Seconds(0.1f);
    // Complete works at once: the end value and the callback are checked with no frame in between.
    a.Complete();
    EXPECT_EQ(target_->position().x, 4.f);
    EXPECT_EQ(completions, 1);
    Tween b = Tweens::MoveX(target_, 8, 1.f).OnComplete([&] { ++completions; });
    Seconds(0.1f);
    b.Kill();
    Seconds(1.f);
    EXPECT_LT(target_->position().x, 8.f);
    EXPECT_EQ(completions, 1);
    // Setters on a dead handle are harmless, also once its slot is reused.
    Tween c = Tweens::MoveX(target_, 1, 1.f);
    // If the old handle reached c, Kill would end c; if its callback were accepted and run, the
    // count would jump by 100.
    b.SetEase(Ease::InSine).OnComplete([&] { completions += 100; }).Kill(true);
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, CallbackMayStartMoreTweens) {
    // Pool growth inside a callback must not disturb the running pass.
    int chained = 0;
    // The lambda refers to its own std::function, so that variable has to stay alive while the
    // chain runs. Completions 1 to 39 each start another tween and the 40th does not, so the last
    // move goes to 39.
    std::function<void()> again = [&] {
        if (++chained < 40) Tweens::MoveX(target_, static_cast<float>(chained), 0.f).OnComplete(again);
    };
    Tweens::MoveX(target_, 0, 0.f).OnComplete(again);
    Frames(60);
    EXPECT_EQ(chained, 40);
    EXPECT_EQ(target_->position().x, 39.f);
}
