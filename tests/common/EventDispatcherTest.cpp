/*
 * Pins how the event table keeps, calls, compares and removes handlers. The fixture's tests
 * register handlers on a fresh bus, trigger a name and compare one shared list of calls, whose
 * order shows who ran and when. A name is tied to the signature of the handlers it holds, so
 * adding, replacing, removing or triggering with another kind throws, until its list is empty
 * again. Errors thrown inside a handler are logged instead of reaching the caller. The last test
 * uses the static facade, whose table lives as long as the process.
 */
#include "common/EventDispatcher.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Texts.h"

namespace {

// A receiver that records what it was called with, under its own label.
struct Recorder {
    // Borrowed, not owned: several recorders write to one list, so the order between receivers can
    // be checked too.
    std::vector<std::string>* calls;
    std::string label;
    void OnEvent() { calls->push_back(label); }
    void OnText(const std::string& text) { calls->push_back(label + ":" + text); }
    void OnPair(bool show, int value) {
        // std::to_string has no bool overload, so show is promoted to int and true is recorded as
        // "1".
        calls->push_back(label + ":" + std::to_string(show) + "," + std::to_string(value));
    }
    void OnOther() { calls->push_back(label + "-other"); }
};

// Googletest builds a new fixture for each test, so no registrations or recorded calls carry over.
// The recorders hold the address of calls, which is declared before them and so outlives them.
class EventControllerTest : public ::testing::Test {
protected:
    EventController bus;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
};

TEST_F(EventControllerTest, CallsHandlersInRegistrationOrderWithTheirArguments) {
    bus.AddEventListener("ping", EventHandler(&b, &Recorder::OnEvent));
    // Registered after b on purpose: the expected b, a, b can then come from registration order
    // but not from sorting by label.
    bus.AddEventListener("ping", EventHandler(&a, &Recorder::OnEvent));
    bus.AddEventListener("ping", EventHandler(&b, &Recorder::OnEvent));  // twice: called twice
    bus.AddEventListener("text", EventHandler(&a, &Recorder::OnText));
    bus.AddEventListener("pair", EventHandler(&c, &Recorder::OnPair));

    bus.TriggerEvent("ping");
    bus.TriggerEvent("text", "1001");  // a literal is delivered as std::string
    bus.TriggerEvent("pair", true, 7);

    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b", "a:1001", "c:1,7"}));
}

// The loop goes on by position. With self, b, c registered, removing self at position 0 moves b
// there, and the loop continues at position 1, which is now c. b misses this trigger and is called
// again in the next one.
TEST_F(EventControllerTest, HandlerRemovingItselfMakesTheNextOneSkipThisTrigger) {
    // Removed through a fresh handler with the same token.
    bus.AddEventListener("e", EventHandler<>(&a, [&] {
                             calls.push_back("self");
                             bus.RemoveEventListener("e", EventHandler<>(&a, [] {}));
                         }));
    bus.AddEventListener("e", EventHandler(&b, &Recorder::OnEvent));
    bus.AddEventListener("e", EventHandler(&c, &Recorder::OnEvent));

    bus.TriggerEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "c"}));

    // Clearing the record leaves the bus alone, so the second trigger shows the list as the
    // removal left it.
    calls.clear();
    bus.TriggerEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(EventControllerTest, HandlerAddedDuringTriggerRunsInThatTrigger) {
    int added = 0;
    // The address of added serves just as the handler's token; no method is called on it.
    bus.AddEventListener("e", EventHandler<>(&added, [&] {
                             // Enough additions to make the handler vector reallocate under the loop.
                             if (added++ == 0) {
                                 // The guard above lets this run in the first call alone, which is
                                 // why exactly 20 calls are expected. They arrive within the same
                                 // trigger, so the loop has to notice the list growing while it
                                 // runs.
                                 for (int i = 0; i < 20; ++i)
                                     bus.AddEventListener("e", EventHandler(&b, &Recorder::OnEvent));
                             }
                         }));
    bus.TriggerEvent("e");
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(added, 1);
}

// The first handler fixes the signature of the name as void(). Whoever adds a different one gets
// both signatures in the message, the current one first.
TEST_F(EventControllerTest, AddingAnotherKindRaisesTheInconsistentSignatureMessage) {
    bus.AddEventListener("EventOnKill", EventHandler(&a, &Recorder::OnEvent));
    try {
        bus.AddEventListener("EventOnKill", EventHandler(&a, &Recorder::OnText));
        FAIL() << "no exception";
    } catch (const EventException& error) {
        EXPECT_STREQ(
            error.what(),
            "Attempting to add listener with inconsistent signature for event type EventOnKill. Current "
            "listeners have type void() and listener being added has type void(std::string)");
    }
    // Replacing is checked like adding: the old handlers would go anyway, yet their signature
    // still decides what is accepted.
    EXPECT_THROW(bus.SetEventListener("EventOnKill", EventHandler(&c, &Recorder::OnPair)), EventException);
    EXPECT_THROW(bus.RemoveEventListener("EventOnKill", EventHandler(&a, &Recorder::OnText)), EventException);
    // The three refused calls changed nothing; the first handler is still the one registered.
    EXPECT_EQ(bus.ListenerCount("EventOnKill"), 1u);
}

TEST_F(EventControllerTest, TriggeringWithAnotherKindRaisesAndCallsNothing) {
    bus.AddEventListener("EventOnAim", EventHandler<bool>(&a, [&](bool) { calls.push_back("aim"); }));
    try {
        // Argument types have to match exactly. The usual C++ conversion from int to bool is not
        // applied, so a caller must pass a real bool.
        bus.TriggerEvent("EventOnAim", 1);  // an int, not a bool
        FAIL() << "no exception";
    } catch (const EventException& error) {
        EXPECT_STREQ(error.what(), "Triggering event 'EventOnAim' but listeners have a different signature.");
    }
    EXPECT_THROW(bus.TriggerEvent("EventOnAim"), EventException);
    // The mismatch is found before the first call, so no handler has run when the exception
    // arrives.
    EXPECT_TRUE(calls.empty());
}

// The signature belongs to the handlers in the list, not to the name: once the last void() handler
// is gone, a std::string handler may take its place.
TEST_F(EventControllerTest, AnEmptiedNameAcceptsAnotherKind) {
    bus.AddEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    bus.RemoveEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    EXPECT_TRUE(bus.HasEvent("e"));           // stays registered with an empty list
    bus.TriggerEvent("e", std::string("x"));  // nothing to call, so no kind to mismatch

    bus.AddEventListener("e", EventHandler(&a, &Recorder::OnText));
    // A string_view reaches a std::string handler, so text arguments are an exception to the exact
    // match of types.
    bus.TriggerEvent("e", std::string_view("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x"}));
}

// Triggering looks a name up without inserting it, whatever the arguments, so events without
// listeners do not fill the table.
TEST_F(EventControllerTest, TriggeringAnUnknownNameCreatesNoEntry) {
    bus.TriggerEvent("nobody");
    bus.TriggerEvent("nobody", 3);
    EXPECT_FALSE(bus.HasEvent("nobody"));
}

TEST_F(EventControllerTest, ErrorInsideAHandlerIsLoggedAndTheLoopGoesOn) {
    std::ostringstream log;
    // The default logger belongs to the whole process, so the old one is kept to be put back.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(log)));

    bus.AddEventListener("e",
                         EventHandler<int>(&a, [](int) { throw std::out_of_range("slot 9 is missing"); }));
    // An int is not a std::exception and has no message, so this covers the branch that logs
    // "unknown error" with the type's name.
    bus.AddEventListener("e", EventHandler<int>(&b, [](int) { throw 42; }));
    bus.AddEventListener("e",
                         EventHandler<int>(&c, [&](int v) { calls.push_back("c" + std::to_string(v)); }));
    EXPECT_NO_THROW(bus.TriggerEvent("e", 5));

    // Needed before the test ends: the capturing logger writes to the local stream, which is
    // destroyed on return.
    spdlog::set_default_logger(previous);
    // c was registered after both throwing handlers and still received its argument, 5.
    EXPECT_EQ(calls, (std::vector<std::string>{"c5"}));
    const std::string text = log.str();
    EXPECT_NE(text.find("slot 9 is missing\n"), std::string::npos) << text;
    EXPECT_NE(text.find("std::out_of_range"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown error\n  int"), std::string::npos) << text;
    EXPECT_NE(text.find("[error]"), std::string::npos) << text;
}

void FreeHandler(int) {}
// Same signature as FreeHandler, so handlers made from the two have the same type and differ just
// in the function they point to.
void OtherFreeHandler(int) {}

TEST_F(EventControllerTest, HandlerIdentityFollowsObjectAndMethod) {
    EXPECT_EQ(EventHandler(&a, &Recorder::OnEvent), EventHandler(&a, &Recorder::OnEvent));
    EXPECT_FALSE(EventHandler(&a, &Recorder::OnEvent) == EventHandler(&b, &Recorder::OnEvent));
    // OnOther has the signature of OnEvent, so the same object with another method must be enough
    // to make handlers unequal.
    EXPECT_FALSE(EventHandler(&a, &Recorder::OnEvent) == EventHandler(&a, &Recorder::OnOther));
    EXPECT_EQ(EventHandler(&FreeHandler), EventHandler(&FreeHandler));
    EXPECT_FALSE(EventHandler(&FreeHandler) == EventHandler(&OtherFreeHandler));
    // Same token, different callables: the token is the identity.
    EXPECT_EQ(EventHandler<int>(&a, [](int) {}), EventHandler<int>(&a, [](int) {}));
    EXPECT_FALSE(EventHandler<int>(&a, [](int) {}) == EventHandler<int>(&b, [](int) {}));
    // Without a token only copies match.
    EventHandler<int> unique([](int) {});
    EventHandler<int> copy = unique;
    EXPECT_EQ(unique, copy);
    EXPECT_FALSE(unique == EventHandler<int>([](int) {}));
}

// The list is a, b, a. Removing a takes out the earliest match and leaves b, a; dropping the last
// match would leave a, b, and dropping both would leave b alone.
TEST_F(EventControllerTest, RemoveTakesOutOneRegistrationBuiltAfresh) {
    bus.AddEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    bus.AddEventListener("e", EventHandler(&b, &Recorder::OnEvent));
    bus.AddEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    bus.RemoveEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    bus.RemoveEventListener("e", EventHandler(&c, &Recorder::OnEvent));  // never added: no effect
    bus.TriggerEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventControllerTest, SetReplacesEveryHandlerOfTheName) {
    bus.AddEventListener("e", EventHandler(&a, &Recorder::OnEvent));
    bus.AddEventListener("e", EventHandler(&b, &Recorder::OnEvent));
    bus.SetEventListener("e", EventHandler(&c, &Recorder::OnEvent));
    bus.TriggerEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST(EventDispatcherTest, StaticFacadeForwardsToTheOneTable) {
    std::vector<std::string> calls;
    Recorder receiver{&calls, "r"};
    // A name of its own: the process-wide table is never cleared.
    const std::string name = std::string(Texts::EventSwitchWeapon) + ".dispatcher-test";
    // The facade takes receiver and method separately and builds the handler itself, so the
    // removal below must name the same pair to match.
    EventDispatcher::AddEventListener(name, &receiver, &Recorder::OnText);
    EventDispatcher::TriggerEvent(name, "1022");
    // The receiver is a local, while the table outlives the test; a registration left behind would
    // point to a dead object.
    EventDispatcher::RemoveEventListener(name, &receiver, &Recorder::OnText);
    EventDispatcher::TriggerEvent(name, "1001");
    EXPECT_EQ(calls, (std::vector<std::string>{"r:1022"}));
    EXPECT_TRUE(EventDispatcher::Controller().HasEvent(name));
    EXPECT_EQ(EventDispatcher::Controller().ListenerCount(name), 0u);
}

}  // namespace
