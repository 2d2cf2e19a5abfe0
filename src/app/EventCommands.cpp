/*
 * Lets scripts raise game events and count them. The mark command clears the counts and hooks an
 * observer into the event dispatcher, and expect-raised compares a count with a number, so mark
 * has to come first. The counts live in one static object shared by both commands, and a new mark
 * starts them again from zero.
 */
#include "app/EventCommands.h"

#include <map>
#include <stdexcept>
#include <string>

#include "common/EventDispatcher.h"
#include "common/EventTriggers.h"
#include "platform/automation/ScriptRunner.h"

using namespace engine;

namespace {
using Args = ScriptRunner::Args;

// Raised events by name since the last `mark`, kept for the process like the bus itself.
struct RaisedCounts {
    bool marked = false;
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
    // Exceptions from the trigger become a script failure; the literals were parsed before this,
    // so their errors keep their own text.
    try {
        EventTriggers::Trigger(a[0], args);
    } catch (const std::exception& e) {
        ScriptRunner::Fail(std::string("event ") + e.what());
    }
}

void ExpectRaised(const RaisedCounts& raised, const Args& a) {
    if (a.size() != 2 && a.size() != 3) ScriptRunner::Fail("usage: expect-raised NAME [OP] N");
    if (!raised.marked) ScriptRunner::Fail("expect-raised: no mark yet; put `mark` before what you count");
    // Without an operator the count must match exactly: "expect-raised X 2" is read as "X == 2".
    const std::string op = a.size() == 3 ? a[1] : "==";
    const double want = ScriptRunner::ParseNumber(a.back(), "count");
    const auto it = raised.counts.find(a[0]);
    // A name not raised since the mark counts as 0, so "expect-raised X 0" checks for absence.
    const long seen = it == raised.counts.end() ? 0 : it->second;
    bool ok = false;
    try {
        ok = ScriptRunner::Compare(seen, op, want);
    } catch (const ScriptError&) {
        ScriptRunner::Fail("expect-raised: unknown operator " + op);
    }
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
        EventDispatcher::Controller().SetRaiseObserver([](std::string_view name) {
            auto& counts = Raised().counts;
            auto it = counts.find(name);
            // The less<> comparator lets find take the view as it is; a string is built only on
            // the first raise of a name.
            if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
            ++it->second;
        });
    });
    runner.AddCommand("expect-raised", [](const Args& a) { ExpectRaised(Raised(), a); });
}
