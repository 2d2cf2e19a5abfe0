/*
 * Drives sequences frame by frame and checks where their child tweens have put the target at
 * chosen moments. A sequence is built first, then Seconds() advances the clock, so expected values
 * follow from each child's place on the timeline. The later tests cover playing backwards and the
 * ways a sequence can end early.
 */
#include "TweenFixture.h"

using namespace engine;

TEST_F(TweenFixture, SequenceChainsMovesIntervalsAndCallbacks) {
    std::vector<float> calls;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(target_, {0, 2, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(target_, 2.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(target_, {4, 2, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back(Time::time()); });
    // Join shares the time span of the move before it and adds no length: 0.5 + 0.5 + 0.5 = 1.5.
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-5f);
    Seconds(0.25f);
    EXPECT_TRUE(Vec3::Approximately(target_->localPosition(), {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(target_->localScale().x, 1.5f, 1e-3f);
    Seconds(0.5f);
    // The second move starts from where the first ended.
    EXPECT_TRUE(Vec3::Approximately(target_->localPosition(), {2, 2, 0}, 1e-3f));
    // At 1.25 s the playhead is inside the interval, so the target rests and the callback is still
    // due.
    Seconds(0.5f);
    EXPECT_TRUE(Vec3::Approximately(target_->localPosition(), {4, 2, 0}, 1e-3f));
    EXPECT_TRUE(calls.empty());
    Seconds(0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.5f, 1e-3f);
    EXPECT_FALSE(s.IsActive());
    Seconds(1.f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenFixture, SequenceOnCompleteAndInsert) {
    bool done = false;
    Sequence s = Tweens::Sequence();
    // Insert places the tween at an absolute time: it runs from 0.5 to 1 s and the sequence
    // completes with it.
    s.Insert(0.5f, Tweens::MoveX(target_, 1, 0.5f).SetEase(Ease::Linear)).OnComplete([&] { done = true; });
    Seconds(0.5f);
    EXPECT_NEAR(target_->position().x, 0.f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(target_->position().x, 0.5f, 1e-3f);
    EXPECT_FALSE(done);
    Seconds(0.25f);
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, YoyoSequencePlaysBackToItsStart) {
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(target_, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(target_, 1, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    // One pass lasts 1 s, so 1.25 s is 0.25 s into the way back, at timeline position 0.75: the X
    // move is still complete and the Y move is half undone.
    Seconds(1.25f);
    EXPECT_TRUE(Vec3::Approximately(target_->position(), {1, 0.5f, 0}, 1e-3f));
    Seconds(0.75f);
    EXPECT_TRUE(Vec3::Approximately(target_->position(), {0, 0, 0}, 1e-3f));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, SequenceDiesWithTheTargetsOfItsTweens) {
    // Shared by the appended callback and OnComplete, so either one running after the destruction
    // fails the test.
    bool finalCall = false;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Move(target_, {3, 0, 0}, 0.5f))
        .AppendCallback([&] { finalCall = true; })
        .OnComplete([&] { finalCall = true; });
    Seconds(0.25f);
    Object::Destroy(target_->gameObject());
    Seconds(1.f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(finalCall);
    EXPECT_EQ(tweens_->activeCount(), 0);
}

TEST_F(TweenFixture, KillingASequenceFromItsOwnCallbackStopsIt) {
    int after = 0;
    Sequence s = Tweens::Sequence();
    // The first callback sits at time 0 and kills the sequence while it is being updated; the one
    // at 0.1 s must not follow.
    s.AppendCallback([&] { s.Kill(); }).AppendInterval(0.1f).AppendCallback([&] { ++after; });
    Seconds(0.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(after, 0);
}
