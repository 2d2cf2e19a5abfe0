/*
 * Runs short scripts through a ScriptRunner with the event commands registered, and checks the
 * exit code, the printed messages and what the handlers received. The fixture's listeners give the
 * test events their argument types, which the commands must match. Counts belong to the last mark
 * and carry over from one Run to the next, though each Run builds a new runner.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/EventCommands.h"
#include "common/EventDispatcher.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Component.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Writes every call into one list as text, so a single comparison checks values, types and order
// across the handlers.
struct Listener {
    std::vector<std::string> seen;
    void OnWeapon(std::string id) { seen.push_back("weapon " + id); }
    void OnSlots(bool open, int slot) { seen.push_back((open ? "open " : "shut ") + std::to_string(slot)); }
    void OnCoins(int n) { seen.push_back("coins " + std::to_string(n)); }
    void OnAim(bool on) { seen.push_back(on ? "aim on" : "aim off"); }
};

// Raises TestCoins on every frame after the first half second of game time.
class CoinDripper : public Component {
    PM_COMPONENT(CoinDripper)
protected:
    void Update() override {
        if (Time::time() > 0.5f) EventDispatcher::TriggerEvent("TestCoins", 1);
    }
};

class EventCommandsTest : public EngineFixture {
protected:
    std::ostringstream out;
    Listener l;
    void SetUp() override {
        EngineFixture::SetUp();
        EventDispatcher::AddEventListener("TestSwitchWeapon", &l, &Listener::OnWeapon);
        EventDispatcher::AddEventListener("TestSlotList", &l, &Listener::OnSlots);
        EventDispatcher::AddEventListener("TestCoins", &l, &Listener::OnCoins);
        EventDispatcher::AddEventListener("TestAim", &l, &Listener::OnAim);
    }
    void TearDown() override {
        // The dispatcher was given the address of a fixture member, so the listeners must go
        // before the fixture does.
        EventDispatcher::RemoveEventListener("TestSwitchWeapon", &l, &Listener::OnWeapon);
        EventDispatcher::RemoveEventListener("TestSlotList", &l, &Listener::OnSlots);
        EventDispatcher::RemoveEventListener("TestCoins", &l, &Listener::OnCoins);
        EventDispatcher::RemoveEventListener("TestAim", &l, &Listener::OnAim);
        // Keeps an observer set during this test from carrying over to the next.
        EventDispatcher::Controller().SetRaiseObserver(nullptr);
        EngineFixture::TearDown();
    }
    int Run(const std::string& text) {
        ScriptRunner runner(eng(), out);
        EventCommands::Register(runner);
        return runner.RunText(text, "t.pmscript");
    }
};
}  // namespace

// A bare 3 reaches the string handler as text, while 40 reaches the int handler as a number. An
// event without listeners has no types to match, and its three arguments are accepted.
TEST_F(EventCommandsTest, ArgumentsTakeTheHandlersTypes) {
    EXPECT_EQ(Run("event TestSwitchWeapon 3\nevent TestSwitchWeapon \"ak 47\"\nevent TestSlotList true 2\n"
                  "event TestCoins 40\nevent TestAim false\nevent NobodyListens 1 2 3\n"),
              0)
        << out.str();
    EXPECT_EQ(l.seen,
              (std::vector<std::string>{"weapon 3", "weapon ak 47", "open 2", "coins 40", "aim off"}));
}

// The first raise comes before the mark, so only 2 and 3 count and the total is 2. A number
// without an operator means equality, and an event nobody listens to is counted as well.
TEST_F(EventCommandsTest, ExpectRaisedCountsEveryRaiseSinceTheMark) {
    const int code = Run(R"(
event TestCoins 1
mark
event TestCoins 2
event TestCoins 3
event NobodyListens
expect-raised TestCoins 2
expect-raised TestCoins >= 1
expect-raised NobodyListens == 1
expect-raised TestAim 0
mark
expect-raised TestCoins 0
)");
    EXPECT_EQ(code, 0) << out.str();
    // Raises from game code count too, not only the driver's.
    EXPECT_EQ(Run("mark\n"), 0);
    // Raised between two runs, yet counted from the mark set by the earlier one.
    EventDispatcher::TriggerEvent("TestAim", true);
    EXPECT_EQ(Run("expect-raised TestAim 1\n"), 0) << out.str();
}

// The first script fails on its third line, which shows that lines are counted from 1 and that a
// bare count is reported as ==.
TEST_F(EventCommandsTest, FailuresSayWhatWasExpected) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"mark\nevent TestCoins 1\nexpect-raised TestCoins 2\n",
         "t.pmscript:3: expect-raised TestCoins == 2 failed: raised 1 times since the mark"},
        {"event TestCoins\n", "TestCoins takes void(int)"},
        {"event TestSlotList true\n", "TestSlotList takes void(bool, int)"},
        {"event TestCoins \"many\"\n", "TestCoins takes void(int)"},
        {"mark\nexpect-raised TestCoins ~ 2\n", "unknown operator ~"},
    };
    for (const auto& c : cases) {
        // Empties the output so that a message found belongs to this script.
        out.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << c.script << " -> " << out.str();
    }
}

TEST_F(EventCommandsTest, WaitRaisedPlaysFramesUntilTheCountIsReached) {
    GameObject::Create("Dripper")->AddComponent<CoinDripper>();
    // Waits for 3 raises, for at most 2 s. The dripper raises once per update, so the exact count
    // that follows also shows that the wait ends without playing a frame too many.
    EXPECT_EQ(Run("mark\nwait-raised TestCoins 3 2\nexpect-raised TestCoins 3\n"), 0) << out.str();
    // The dripper is silent until then, so the wait must have moved game time on.
    EXPECT_GT(Time::time(), 0.5f);
    out.str("");
    // Nothing raises this event, so the wait runs out and the script fails.
    EXPECT_EQ(Run("mark\nwait-raised TestAim 1 0.5\n"), 1);
    EXPECT_NE(out.str().find("wait-raised TestAim 1 timed out after 0.5 s: raised 0 times since the mark"),
              std::string::npos)
        << out.str();
}
