/*
 * Runs short automation scripts against a small scene and checks both the exit code and the
 * printed text. SetUp builds the objects and registers g_world as the named root World, so a
 * script path can start at that root or at an object's name. From there the path steps through
 * references, map entries, components and reflected fields to a value that a command reads, sets
 * or calls. Scripts change process-wide state such as the clock and the time scale, which TearDown
 * puts back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"
#include "platform/core/Reflector.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/resources/NamedRoots.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Target of most scripts here. Just the members named in Reflect can be reached by a path, which
// is why a script asking for Gate.Name fails.
class Gate : public Component {
    PM_COMPONENT(Gate)
public:
    int Health = 10;
    float Heading = 0;
    int focusLost = 0, pauses = 0;
    void Reflect(Reflector& r) override {
        r.Field("Health", Health);
        r.Field("Heading", Heading);
        // at(0) throws when the script gives no argument, and the runner turns that into a failed
        // command with the call's path in front. The new Health is returned so that the runner
        // prints it.
        r.Method("Hit", [this](const nlohmann::json& args) {
            Health -= args.at(0).get<int>();
            return nlohmann::json(Health);
        });
        r.Method("Describe", [](const nlohmann::json& args) { return args.at(0); });
    }

protected:
    // Counts losses and not gains, so a test can tell one change from a repeated one.
    void OnApplicationFocus(bool hasFocus) override { focusLost += hasFocus ? 0 : 1; }
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

class Ammo : public Component {
    PM_COMPONENT(Ammo)
public:
    int currentAmmo = 30;
    void Reflect(Reflector& r) override { r.Field("currentAmmo", currentAmmo); }
};

// Holds a reference to the avatar below it, as a controller holds its weapon.
class Holder : public Component {
    PM_COMPONENT(Holder)
public:
    Ref<GameObject> CurrentAvatar;
    void Reflect(Reflector& r) override { r.Field("CurrentAvatar", CurrentAvatar); }
};

// Plain data behind the root World, not a GameObject: it has fields and methods but no components,
// so World:Gate is an error.
struct World {
    Ref<GameObject> DefenseGate;
    Ref<Holder> PlayerCtrl;
    std::map<std::string, std::string> Anchors;  // anchor name -> object path
    int calls = 0;
};
World g_world;

class DriverPathsTest : public EngineFixture {
protected:
    std::ostringstream out;
    Gate* gate = nullptr;
    GameObject* anchor = nullptr;
    GameObject* panel = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // g_world is global and still holds the previous test's references and call count.
        g_world = World{};
        GameObject* gateObject = GameObject::Create("DefenseGate");
        gate = gateObject->AddComponent<Gate>();
        GameObject* player = GameObject::Create("Player");
        GameObject* avatar = GameObject::Create("Avatar", player->transform());
        avatar->AddComponent<Ammo>();
        auto* holder = player->AddComponent<Holder>();
        holder->CurrentAvatar = MakeRef(avatar);
        anchor = GameObject::Create("204", GameObject::Create("Anchors")->transform());
        panel = GameObject::Create("losePanel", GameObject::Create("Canvas")->transform());
        // Left inactive to tell a path lookup, which finds such objects, from expect-absent, which
        // passes over them.
        panel->SetActive(false);
        g_world.DefenseGate = MakeRef(gateObject);
        g_world.PlayerCtrl = MakeRef(holder);
        // The map holds a path string, not a reference. A script step through Anchors["204"]
        // follows that string to the object, so the path must match the hierarchy built above.
        g_world.Anchors = {{"204", "/Anchors/204"}};
        NamedRoots::Register("World", [](Reflector& r) {
            r.Field("DefenseGate", g_world.DefenseGate);
            r.Field("PlayerCtrl", g_world.PlayerCtrl);
            r.Field("Anchors", g_world.Anchors);
            r.Method("Count", [](const nlohmann::json& args) {
                // Adds the number of arguments, not their values, so a test can see how the runner
                // split the line.
                g_world.calls += static_cast<int>(args.size());
                return nlohmann::json();
            });
        });
    }
    void TearDown() override {
        NamedRoots::Unregister("World");
        WallClock::Release();
        Time::setTimeScale(1);
        EngineFixture::TearDown();
    }
    // Returns 0 when the script passes and 1 when a command fails. Each call gets a new runner but
    // the same out, so text piles up until a test clears it. The name t.pmscript shows up in
    // failure messages.
    int Run(const std::string& text) {
        ScriptRunner runner(eng(), out);
        return runner.RunText(text, "t.pmscript");
    }
};
}  // namespace

TEST_F(DriverPathsTest, PathsStepThroughReferencesToObjectsAndComponents) {
    // A colon picks a component on an object and a dot picks a field. CurrentAvatar is a
    // reference, so the path goes on from the object it points to, and a value set through World
    // is read back through Player:Holder.
    const int code = Run(R"(
expect World.DefenseGate:Gate.Health == 10
set World.DefenseGate:Gate.Health 3
expect World.PlayerCtrl.CurrentAvatar:Ammo.currentAmmo == 30
set World.PlayerCtrl.CurrentAvatar:Ammo.currentAmmo 7
expect Player:Holder.CurrentAvatar:Ammo.currentAmmo == 7
expect World.Anchors["204"].active == true
set World.Anchors["204"].active false
expect World.Anchors["204"].active == false
expect World.PlayerCtrl.CurrentAvatar.name == "Avatar"
)");
    EXPECT_EQ(code, 0) << out.str();
    // Read straight from the components, to show that the script changed the live objects and not
    // a copy.
    EXPECT_EQ(gate->Health, 3);
    EXPECT_EQ(GameObject::FindAny("Player/Avatar")->GetComponent<Ammo>()->currentAmmo, 7);
    EXPECT_FALSE(anchor->activeSelf());
}

// Lookups and expect-absent treat inactive objects differently. losePanel can be read and switched
// on while inactive, and counts as absent until it is active; a name that matches nothing is
// absent too.
TEST_F(DriverPathsTest, LookupsFindInactiveObjectsButAbsenceCountsActiveOnes) {
    EXPECT_EQ(Run("expect losePanel.active == false\nexpect-absent losePanel\nexpect-absent Nowhere\n"), 0)
        << out.str();
    EXPECT_EQ(Run("set Canvas/losePanel.active true\n"), 0) << out.str();
    EXPECT_TRUE(panel->activeInHierarchy());
    // Cleared so that the search below sees the output of the failing command alone.
    out.str("");
    EXPECT_EQ(Run("expect-absent losePanel\n"), 1);
    EXPECT_NE(
        out.str().find("t.pmscript:1: expect-absent losePanel failed: the active object Canvas/losePanel"),
        std::string::npos)
        << out.str();
}

// The difference is taken around the circle, so 359.996 is 0.004 from 0 and passes the default
// tolerance, while 1 degree fails it. An optional last number replaces the tolerance: 181 against
// -180 is 1 degree apart and fails at 0.5. A field that is not reflected or a missing expected
// angle also fails.
TEST_F(DriverPathsTest, AnglesCompareModulo360WithinATolerance) {
    struct Case {
        float heading;
        const char* line;
        int code;
    } cases[] = {
        {360.f, "expect-angle DefenseGate:Gate.Heading 0", 0},
        {359.996f, "expect-angle DefenseGate:Gate.Heading 0", 0},
        {0.004f, "expect-angle DefenseGate:Gate.Heading 360", 0},
        {-90.f, "expect-angle DefenseGate:Gate.Heading 270", 0},
        {720.f, "expect-angle DefenseGate:Gate.Heading 0", 0},
        {1.f, "expect-angle DefenseGate:Gate.Heading 0", 1},
        {1.f, "expect-angle DefenseGate:Gate.Heading 0 2", 0},
        {180.f, "expect-angle DefenseGate:Gate.Heading -180", 0},
        {181.f, "expect-angle DefenseGate:Gate.Heading -180 0.5", 1},
        {0.f, "expect-angle DefenseGate:Gate.Name 0", 1},
        {0.f, "expect-angle DefenseGate:Gate.Heading", 1},
    };
    for (const Case& c : cases) {
        gate->Heading = c.heading;
        EXPECT_EQ(Run(std::string(c.line) + "\n"), c.code) << c.heading << ": " << c.line << "\n"
                                                           << out.str();
    }
    out.str("");
    gate->Heading = 10.f;
    Run("expect-angle DefenseGate:Gate.Heading 0\n");
    EXPECT_NE(out.str().find("expect-angle DefenseGate:Gate.Heading 0 failed: actual 10"), std::string::npos)
        << out.str();
}

TEST_F(DriverPathsTest, CallRunsRegisteredMethodsWithJsonArguments) {
    // Arguments are split as JSON values, not at every space: the second call passes four,
    // counting [3, 4] and the object as one each, and "a b" stays whole.
    EXPECT_EQ(Run("call World.DefenseGate:Gate.Hit 4\ncall World.Count 1 \"two\" [3, 4] {\"Id\": 5}\n"
                  "call DefenseGate:Gate.Describe {\"Id\": 5, \"Name\": \"a b\"}\n"),
              0)
        << out.str();
    // Health starts at 10, and 10 - 4 = 6 is also the result the runner prints.
    EXPECT_EQ(gate->Health, 6);
    EXPECT_EQ(g_world.calls, 4);
    EXPECT_NE(out.str().find("6\n"), std::string::npos) << out.str();
    // The result is printed as compact JSON, without the spaces the script used.
    EXPECT_NE(out.str().find(R"({"Id":5,"Name":"a b"})"), std::string::npos) << out.str();
}

// Each script must fail with code 1 and name its own cause. The cases cover missing methods and
// components, paths that stop short of a field, numbers out of range or not whole, and JSON left
// open.
TEST_F(DriverPathsTest, BadPathsAndCommandsSayWhatIsWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"call World.Missing\n", "no method 'Missing'"},
        {"call DefenseGate.Hit 1\n", "name a component of 'DefenseGate' to call Hit"},
        {"call World.DefenseGate:Gate.Hit\n", "call World.DefenseGate:Gate.Hit: "},  // the method's own check
        {"expect World.DefenseGate:Ammo.currentAmmo == 1\n", "'DefenseGate' has no Ammo component"},
        {"expect World:Gate.Health == 1\n", "the root World is not an object"},
        {"expect World.Anchors[\"204\"]:Gate.Health == 1\n", "'204' has no Gate component"},
        {"set World.DefenseGate:Gate 1\n", "name a field to set"},
        {"set DefenseGate.name \"x\"\n", "only 'active' (true/false) can be set on an object"},
        {"timescale -1\n", "cannot be negative"},
        {"clock soon\n", "usage: clock"},
        {"clock set -1e12\n", "outside the calendar"},
        {"clock +1e12\n", "leaves the calendar"},
        {"seed -1\n", "seed must be a whole number from 0"},
        {"seed 1e300\n", "seed must be a whole number"},
        {"seed 2.5\n", "seed must be a whole number"},
        {"frames 1e12\n", "frame count must be a whole number"},
        {"focus maybe\n", "usage: focus false|true"},
        {"call World.Count [1, 2\n", "unclosed [ or {"},
    };
    for (const auto& c : cases) {
        // Without this, a message left by an earlier case could satisfy the search for this one.
        out.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << c.script << " -> " << out.str();
    }
}

TEST_F(DriverPathsTest, TimeScaleSettingsClockAndFocus) {
    // Holding the clock at a known second makes the relative steps in the script exact.
    WallClock::Set(1'700'000'000);
    const int code = Run(R"(
timescale 0
frames 5
setting ads.fillRate 0.25
clock +86400
clock -400
focus false
focus false
background true
)");
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Five frames ran, but at time scale 0 they add no game time.
    EXPECT_EQ(Time::time(), 0.f);
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads.fillRate"), 0.25);
    EXPECT_EQ(WallClock::NowSeconds(), 1'700'000'000 + 86400 - 400);
    EXPECT_EQ(gate->focusLost, 1);  // a repeated loss is one change
    EXPECT_EQ(gate->pauses, 1);
    EXPECT_FALSE(eng().hasFocus());
    // Setting the clock holds it at 1000; going back to real time releases it.
    EXPECT_EQ(Run("clock set 1000\nclock real\n"), 0) << out.str();
    EXPECT_FALSE(WallClock::held());
    // `clock hold` stops the clock where it stands: the real seconds that pass no longer count.
    EXPECT_EQ(Run("clock hold\n"), 0) << out.str();
    EXPECT_TRUE(WallClock::held());
    const double held = WallClock::Now();
    // The hold took the present time, not the 1000 set earlier.
    EXPECT_GT(held, 1.7e9);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Exact equality is right here, because a held clock returns the same number however long the
    // thread sleeps.
    EXPECT_EQ(WallClock::Now(), held);
    WallClock::Release();
}
