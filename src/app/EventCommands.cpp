/*
 * Adds script commands that raise events on the game's bus and check how often events were raised.
 * The mark command clears the counts and installs an observer that counts raised events by name.
 * expect-raised and wait-raised read those counts and fail when no mark was made before them. The
 * counts sit in one object for the whole process, so they are not tied to a single runner.
 */
#include "app/EventCommands.h"

#include <map>
#include <stdexcept>
#include <string>

#include "common/EventDispatcher.h"
#include "common/EventTriggers.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
using Args = ScriptRunner::Args;

// Raised events by name since the last `mark`, kept for the process like the bus itself.
struct RaisedCounts {
    // Tells "no mark yet" apart from "nothing raised since the mark", which both leave the map
    // empty.
    bool marked = false;
    // std::less<> lets the observer look up a string_view without building a string for each
    // raised event.
    std::map<std::string, long, std::less<>> counts;
};

RaisedCounts& Raised() {
    static RaisedCounts raised;
    return raised;
}

void RaiseEvent(const Args& a) {
    if (a.empty()) ScriptRunner::Fail("usage: event NAME [ARG...]");
    nlohmann::json args = nlohmann::json::array();
    for (size_t i = 1; i < a.size(); ++i) args.push_back(ScriptRunner::ParseLiteral(a[i]));
    try {
        EventTriggers::Trigger(a[0], args);
    } catch (const std::exception& e) {
        // A standard exception from the trigger becomes a script failure that carries its text.
        ScriptRunner::Fail(std::string("event ") + e.what());
    }
}

// A name that is not in the map counts as 0, so expect-raised NAME 0 also passes for a name that
// is misspelt.
long SeenSinceMark(const RaisedCounts& raised, const std::string& name) {
    const auto it = raised.counts.find(name);
    return it == raised.counts.end() ? 0 : it->second;
}

// Plays frames until the event was raised COUNT times since the mark: for a count that game time
// alone does not fix, such as kills in a real window, where the frames a second vary with the load.
void WaitRaised(ScriptRunner& runner, const RaisedCounts& raised, const Args& a) {
    if (a.size() != 3) ScriptRunner::Fail("usage: wait-raised NAME COUNT TIMEOUT");
    if (!raised.marked) ScriptRunner::Fail("wait-raised: no mark yet; put `mark` before what you count");
    const double want = ScriptRunner::ParseNumber(a[1], "count");
    const double timeout = ScriptRunner::ParseNumber(a[2], "timeout");
    const double until = Time::timeAsDouble() + timeout;
    // Frames are bounded too, so a paused game cannot hang the run.
    const long maxFrames = static_cast<long>(timeout / runner.engine().options().fixedFrameTime) * 4 + 240;
    // The count is tested before the clock, so one that is already reached passes even with a
    // timeout of 0. With a timeout of 10 s and a step of 0.02 s the frame bound is 500 * 4 + 240 =
    // 2240.
    for (long f = 0; static_cast<double>(SeenSinceMark(raised, a[0])) < want; ++f) {
        if (Time::timeAsDouble() >= until || f >= maxFrames || runner.engine().quitRequested())
            ScriptRunner::Fail("wait-raised " + a[0] + " " + a[1] + " timed out after " + a[2] +
                               " s: raised " + std::to_string(SeenSinceMark(raised, a[0])) +
                               " times since the mark");
        runner.engine().Frame();
    }
}

void ExpectRaised(const RaisedCounts& raised, const Args& a) {
    if (a.size() != 2 && a.size() != 3) ScriptRunner::Fail("usage: expect-raised NAME [OP] N");
    if (!raised.marked) ScriptRunner::Fail("expect-raised: no mark yet; put `mark` before what you count");
    const std::string op = a.size() == 3 ? a[1] : "==";
    // The count is the last argument in both forms: "NAME 2" compares with ==, "NAME >= 2" takes
    // the operator from the middle.
    const double want = ScriptRunner::ParseNumber(a.back(), "count");
    const long seen = SeenSinceMark(raised, a[0]);
    bool ok = false;
    try {
        ok = ScriptRunner::Compare(seen, op, want);
    } catch (const ScriptError&) {
        ScriptRunner::Fail("expect-raised: unknown operator " + op);
    }
    // Reported outside the try, so a failed comparison cannot be taken for an unknown operator.
    if (!ok)
        ScriptRunner::Fail("expect-raised " + a[0] + " " + op + " " + a.back() + " failed: raised " +
                           std::to_string(seen) + " times since the mark");
}
}  // namespace

void EventCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("event", RaiseEvent);
    runner.AddCommand("mark", [](const Args& a) {
        if (!a.empty()) ScriptRunner::Fail("usage: mark");
        Raised().counts.clear();
        Raised().marked = true;
        // The observer captures nothing and reaches the counts through Raised(), so it stays valid
        // after this command and its runner are gone.
        EventDispatcher::Controller().SetRaiseObserver([](std::string_view name) {
            auto& counts = Raised().counts;
            auto it = counts.find(name);
            // The first sighting of a name enters it at 0, and the increment below makes it 1.
            if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
            ++it->second;
        });
    });
    runner.AddCommand("expect-raised", [](const Args& a) { ExpectRaised(Raised(), a); });
    // Waiting has to play frames, so this command keeps a reference to the runner, which must stay
    // alive and in place as long as the command can be called.
    runner.AddCommand("wait-raised", [&runner](const Args& a) { WaitRaised(runner, Raised(), a); });
}
