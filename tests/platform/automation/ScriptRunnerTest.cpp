/*
 * Runs small scripts against a registered Menu root and checks that values are set, compared and
 * waited for, and that failures say where and why. Menu has one field of each kind a path can
 * meet: number, enum, list, map and text. A Ticker component changes the state as game time
 * passes, which gives wait-until something to wait for. The last test calls the literal, compare
 * and tokenize helpers directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Reflector.h"
#include "platform/resources/NamedRoots.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
enum class State { Ready, Playing, Win };
// Lets scripts read and write the state by name. Text that matches no entry is read as the first
// one, Ready.
NLOHMANN_JSON_SERIALIZE_ENUM(State,
                             {{State::Ready, "Ready"}, {State::Playing, "Playing"}, {State::Win, "Win"}})

struct Menu {
    int Coin = 0;
    State state = State::Ready;
    std::vector<int> slots{1, 2, 3};
    std::map<std::string, int> wins{{"12", 2}};
    // A number kept as text, to check that "500" compares equal to the number 500.
    std::string label = "0";
};
Menu g_menu;

class Ticker : public Component {
    PM_COMPONENT(Ticker)
protected:
    void Update() override {
        // Comes true only after half a second, so ten frames (about 0.17 s at 60 a second) still
        // see Playing, while the script's 2 s wait sees Win.
        if (Time::time() > 0.5f) g_menu.state = State::Win;
    }
};

class ScriptRunnerTest : public EngineFixture {
protected:
    std::ostringstream out;
    void SetUp() override {
        EngineFixture::SetUp();
        // The menu is global, so the defaults are restored before each test.
        g_menu = Menu{};
        NamedRoots::Register("Menu", [](Reflector& r) {
            r.Field("Coin", g_menu.Coin);
            r.Field("state", g_menu.state);
            r.Field("slots", g_menu.slots);
            r.Field("wins", g_menu.wins);
            r.Field("label", g_menu.label);
        });
        GameObject::Create("World")->AddComponent<Ticker>();
    }
    void TearDown() override {
        NamedRoots::Unregister("Menu");
        EngineFixture::TearDown();
    }
    int Run(const std::string& text) {
        ScriptRunner runner(eng(), out);
        return runner.RunText(text, "t.pmscript");
    }
};
}  // namespace

TEST_F(ScriptRunnerTest, SetExpectAndWalkPaths) {
    // Unquoted words such as Playing are text, @ reads the right-hand side from another path, and
    // .size gives a list's length. The size check compares 3 with slots[2], which is also 3.
    const int code = Run(R"(# comment
set Menu.Coin 500
expect Menu.Coin == 500
expect Menu.Coin >= 499.5
set Menu.slots[1] 7
expect Menu.slots[1] == 7
expect Menu.slots.size == 3
expect Menu.wins["12"] == 2
expect Menu.slots.size == @Menu.slots[2]
set Menu.label "500"
expect Menu.label == @Menu.Coin
set Menu.state Playing
expect Menu.state == Playing
expect World.active == true
frames 10
expect Menu.state != Win
wait-until Menu.state == Win 2
)");
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(g_menu.Coin, 500);
    EXPECT_EQ(g_menu.slots[1], 7);
    EXPECT_GT(Time::time(), 0.5f);
}

TEST_F(ScriptRunnerTest, FailuresNameLineExpressionAndActualValue) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nexpect Menu.Coin == 3  # wrong\n",
         "t.pmscript:2: expect Menu.Coin == 3 failed: actual Menu.Coin = 0"},
        {"wait-until Menu.Coin > 0 0.5\n",
         "t.pmscript:1: wait-until Menu.Coin > 0 0.5 timed out after 0.5 s: actual Menu.Coin = 0"},
        {"set Menu.Coin \"lots\"\n", "does not fit the field"},
        {"expect Nowhere.x == 1\n", "no object 'Nowhere'"},
        {"expect Menu.slots[9] == 1\n", "index 9 is out of range"},
        {"jump 3\n", "unknown command 'jump'"},
        {"expect Menu.Coin == @Menu.slots.size\n",
         "expect Menu.Coin == @Menu.slots.size failed: actual Menu.Coin = 0, Menu.slots.size = 3"},
        {"expect Menu.label == @Menu.Coin\nexpect Menu.Coin == @Menu.nothing\n", "t.pmscript:2: expect"},
    };
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

TEST(ScriptLiterals, ParseAndCompare) {
    EXPECT_EQ(ScriptRunner::ParseLiteral("12"), 12);
    EXPECT_EQ(ScriptRunner::ParseLiteral("-0.5"), -0.5);
    EXPECT_EQ(ScriptRunner::ParseLiteral("\"a b\""), "a b");
    EXPECT_EQ(ScriptRunner::ParseLiteral("Playing"), "Playing");
    // In binary 0.1 + 0.2 is not exactly 0.3, so numbers must be compared with a tolerance.
    EXPECT_TRUE(ScriptRunner::Compare(0.1 + 0.2, "==", 0.3));
    EXPECT_TRUE(ScriptRunner::Compare(true, "==", 1));
    // Quotes stay on the token, so ParseLiteral can still tell quoted text from a number or a bare
    // word. The trailing comment is dropped.
    EXPECT_EQ(ScriptRunner::Tokenize("set A.b \"x y\" # c"), (ScriptRunner::Args{"set", "A.b", "\"x y\""}));
}
