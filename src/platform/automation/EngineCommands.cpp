/*
 * Adds script commands that reach the engine's services: method calls, settings, game time, the
 * wall clock and the application's focus and pause state. Register ties command words to the
 * functions above it, and ScriptRunner calls those with the words after the command. They check
 * the argument count first, turn words into values with the runner's parsers, and report problems
 * through Fail, which does not return.
 */
#include "platform/automation/EngineCommands.h"

#include <cmath>
#include <stdexcept>

#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

namespace engine {

namespace {
using Args = ScriptRunner::Args;

[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

// Accepts just the two exact words, so a number such as 1 ends in the usage message.
bool ParseBool(const std::string& word, const char* usage) {
    if (word == "true") return true;
    if (word == "false") return false;
    Fail(std::string("usage: ") + usage);
}

void Call(ScriptRunner& runner, const Args& a) {
    if (a.empty()) Fail("usage: call PATH.Method [ARG...]");
    nlohmann::json args = nlohmann::json::array();
    // Word 0 is the path, so the method's arguments start at 1. Their types follow from how they
    // are written: 3 is a number, "3" in quotes a text.
    for (size_t i = 1; i < a.size(); ++i) args.push_back(ScriptRunner::ParseLiteral(a[i]));
    nlohmann::json result;
    try {
        result = ValuePath::Call(a[0], args);
    } catch (const std::runtime_error& e) {
        // A runtime_error's text is passed on as it is, while other exceptions get the path added,
        // as their text need not tell which call failed. This handler has to come first, since
        // std::exception would catch both.
        Fail(std::string("call ") + e.what());
    } catch (const std::exception& e) {
        Fail("call " + a[0] + ": " + e.what());  // the method refused its arguments
    }
    // A null result prints nothing, so a method without a result leaves no line in the output.
    if (!result.is_null()) runner.out() << result.dump() << "\n";
}

void ExpectAbsent(const Args& a) {
    if (a.size() != 1) Fail("usage: expect-absent NAME");
    if (GameObject* go = GameObject::Find(a[0]))
        Fail("expect-absent " + a[0] + " failed: the active object " + go->transform()->HierarchyPath() +
             " has that name");
}

// An angle read back from a rotation may come out as 360 for 0, or -90 for 270: it is compared
// modulo 360, within a tolerance in degrees.
void ExpectAngle(const Args& a) {
    if (a.size() != 2 && a.size() != 3) Fail("usage: expect-angle PATH DEGREES [TOLERANCE]");
    nlohmann::json actual;
    try {
        actual = ValuePath::Read(a[0]);
    } catch (const std::runtime_error& e) {
        Fail("expect-angle " + a[0] + ": " + e.what());
    }
    if (!actual.is_number()) Fail("expect-angle " + a[0] + ": " + actual.dump() + " is not an angle");
    const double expected = ScriptRunner::ParseNumber(a[1], "degrees");
    const double tolerance = a.size() == 3 ? ScriptRunner::ParseNumber(a[2], "tolerance") : 0.01;
    // The remainder lies between -180 and 180, the short way round: 350 against an expected 10
    // gives -20, not 340. The sign survives into the failure message.
    const double off = std::remainder(actual.get<double>() - expected, 360.0);
    if (std::fabs(off) > tolerance)
        Fail("expect-angle " + a[0] + " " + a[1] + " failed: actual " + actual.dump() + ", " +
             std::to_string(off) + " degrees off");
}

void TimeScale(const Args& a) {
    if (a.size() != 1) Fail("usage: timescale X");
    const double s = ScriptRunner::ParseNumber(a[0], "time scale");
    // Zero is allowed and pauses game time; the seconds command then refuses to run.
    if (s < 0) Fail("timescale: the scale cannot be negative");
    Time::setTimeScale(static_cast<float>(s));
}

void Setting(const Args& a) {
    if (a.size() != 2) Fail("usage: setting KEY VALUE");
    // The literal's form decides the type that is stored: 0.5 is a number, false a bool, and a
    // bare word a text.
    Settings::Set(a[0], ScriptRunner::ParseLiteral(a[1]));
}

void Clock(const Args& a) {
    if (a.size() == 1 && a[0] == "real") return WallClock::Release();
    // Holds the clock where it is now, so a slow run cannot let real seconds slip in.
    if (a.size() == 1 && a[0] == "hold") {
        WallClock::Set(WallClock::Now());
        return;
    }
    if (a.size() == 2 && a[0] == "set") {
        if (!WallClock::Set(ScriptRunner::ParseNumber(a[1], "epoch seconds")))
            Fail("clock set: " + a[1] + " is outside the calendar (years 1 to 9999)");
        return;
    }
    // The sign is required, so "clock 60" ends in the usage message instead of being taken for a
    // move or an epoch. ParseNumber reads the sign together with the digits.
    if (a.size() == 1 && (a[0].starts_with('+') || a[0].starts_with('-'))) {
        if (!WallClock::Advance(ScriptRunner::ParseNumber(a[0], "seconds")))
            Fail("clock: moving by " + a[0] + " leaves the calendar (years 1 to 9999)");
        return;
    }
    Fail("usage: clock +SECONDS | clock -SECONDS | clock set EPOCH | clock hold | clock real");
}
}  // namespace

void EngineCommands::Register(ScriptRunner& runner) {
    // Commands that need the engine or the output capture the runner by reference. They are stored
    // in that same runner, which must stay where it is while they can be called.
    runner.AddCommand("call", [&runner](const Args& a) { Call(runner, a); });
    runner.AddCommand("expect-absent", ExpectAbsent);
    runner.AddCommand("expect-angle", ExpectAngle);
    runner.AddCommand("timescale", TimeScale);
    runner.AddCommand("setting", Setting);
    runner.AddCommand("clock", Clock);
    runner.AddCommand("focus", [&runner](const Args& a) {
        if (a.size() != 1) Fail("usage: focus false|true");
        runner.engine().SetApplicationFocus(ParseBool(a[0], "focus false|true"));
    });
    runner.AddCommand("background", [&runner](const Args& a) {
        if (a.size() != 1) Fail("usage: background true|false");
        // The word says whether the app is away, so focus takes its opposite: "background true"
        // pauses and then removes focus, "background false" resumes and then gives it back. The
        // focus command leaves the pause state alone.
        const bool away = ParseBool(a[0], "background true|false");
        runner.engine().SetApplicationPaused(away);
        runner.engine().SetApplicationFocus(!away);
    });
}

}  // namespace engine
