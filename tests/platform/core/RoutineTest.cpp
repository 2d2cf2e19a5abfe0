/*
 * Runs coroutines on a component and checks, from the order of entries in a shared log, when each
 * one resumes. A test starts a routine on `host`, which runs at once up to its first real wait,
 * then moves the engine on with Frames() at 1/60 s each and compares the log. The waits covered
 * are game time, the next frame, the end of the frame, a child routine and a condition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Host : public Component {
    PM_COMPONENT(Host)
};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Routine Waits(float s) {
        log.push_back("begin");
        co_await WaitForSeconds{s};
        // The frame count goes into the log so that a test can pin the very frame of the resume,
        // not just its order.
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner");
        co_await NextFrame{};
        log.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer resumes");
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
};
}  // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitAndResumesOnGameTime) {
    host->StartRoutine(Waits(0.1f));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    Frames(5);  // 0.083 s
    EXPECT_EQ(log.size(), 1u);
    Frames(2);  // 0.117 s: resumed in the seventh frame
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 6"}));
}

TEST_F(RoutineTest, ZeroSecondWaitResumesAtTheNextPass) {
    host->StartRoutine(Waits(0));
    // Even a wait of zero seconds suspends: the second entry may not appear inside StartRoutine.
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
    host->StartRoutine(Waits(0.05f));
    Time::setTimeScale(0);
    // 100 frames would be 1.67 s at normal scale, far beyond the 0.05 s asked for, so a wait
    // counting real time would end here.
    Frames(100);
    EXPECT_EQ(log.size(), 1u);
    Time::setTimeScale(1);
    // Four frames are 0.067 s of game time, just past the 0.05 s.
    Frames(4);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, NestedRoutineHandsBackInTheSameFrame) {
    host->StartRoutine(Outer());
    EXPECT_EQ(log, std::vector<std::string>{"inner"});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer resumes", "end of frame"}));
}

TEST_F(RoutineTest, EndsWithHostStopAndDeactivation) {
    auto h1 = host->StartRoutine(Waits(0.1f));
    EXPECT_TRUE(eng().scene().routines().IsRunning(h1));
    host->StopRoutine(h1);
    // StopRoutine also clears the caller's handle.
    EXPECT_FALSE(h1);
    auto h2 = host->StartRoutine(Waits(0.1f));
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(eng().scene().routines().IsRunning(h2)) << "deactivating the object ends its routines";
    host->gameObject()->SetActive(true);
    host->StartRoutine(Waits(0.1f));
    Object::Destroy(host->gameObject());
    // 20 frames are 0.33 s, well past the 0.1 s waits, so a routine that outlived its host would
    // have logged "after" by now.
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "begin", "begin"}));
    EXPECT_EQ(eng().scene().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    // The coroutine reaches its captures through the closure object, so `r` must outlive the
    // routine it starts.
    auto r = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("released");
    };
    host->StartRoutine(r());
    Frames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"released"});
}

// GCC 12 duplicates a co_await operand bit by bit: a condition owning memory (here a captured
// string) was freed twice and crashed the routine. Such a condition is now refused when the code
// is compiled; one that reaches its state by reference waits as it should.
namespace {
// Turns a rejected WaitUntil into a false value, so that the refusal can be asserted instead of
// stopping the build.
template <class C>
concept AwaitableAsUntil = requires(C c) {
    WaitUntil{c};
};
}  // namespace

TEST_F(RoutineTest, WaitUntilTakesOnlyConditionsTheCompilerCannotFreeTwice) {
    // 200 characters do not fit a string's inline buffer, so each copy owns heap memory.
    const std::string text(200, 'x');
    bool flag = false;
    auto owning = [text, &flag] { return flag && text.size() == 200; };
    auto byReference = [&text, &flag] { return flag && text.size() == 200; };
    static_assert(!AwaitableAsUntil<decltype(owning)>);
    static_assert(AwaitableAsUntil<decltype(byReference)>);
    // A reference wrapper holds only a pointer, so `owning` is accepted this way; it must then
    // outlive the wait.
    static_assert(AwaitableAsUntil<decltype(std::ref(owning))>);
    static_assert(!AwaitableAsUntil<std::function<bool()>>);

    // Ready at once, then waited for, then through a child routine, and an owning condition
    // reached through a reference: each resumes once its condition holds, and nothing is freed twice.
    auto child = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("child");
    };
    auto r = [&]() -> Routine {
        co_await WaitUntil{[] { return true; }};
        log.push_back("at once");
        co_await WaitUntil{byReference};
        log.push_back("released");
        // Lowered again so that the child really has to wait; otherwise "child" would be logged in
        // the same frame as "released".
        flag = false;
        co_await child();
        co_await WaitUntil{std::ref(owning)};
        log.push_back("owning");
    };
    host->StartRoutine(r());
    EXPECT_EQ(log, std::vector<std::string>{"at once"});
    Frames(3);
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"at once", "released"}));
    Frames(3);
    flag = true;
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"at once", "released", "child", "owning"}));
}
