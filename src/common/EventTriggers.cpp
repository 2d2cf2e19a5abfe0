/*
 * Raises a bus event from JSON arguments. Trigger asks the bus for the signature of the name's
 * handlers and uses that text as the key to a table of functions, which take the event name and
 * the JSON.
 */
#include "common/EventTriggers.h"

namespace {
// The plain signatures of the game's events; folders add their record ones.
bool RegisterPlainSignatures() {
    EventTriggers::Register<>();
    EventTriggers::Register<bool>();
    EventTriggers::Register<int>();
    EventTriggers::Register<float>();
    EventTriggers::Register<std::string>();
    EventTriggers::Register<bool, int>();
    EventTriggers::Register<int, int>();
    EventTriggers::Register<bool, bool>();
    EventTriggers::Register<std::string, int>();
    return true;
}
}  // namespace

std::map<std::string, EventTriggers::TriggerFn, std::less<>>& EventTriggers::Table() {
    // Built on first use, so a registration made during static initialisation finds it
    // constructed.
    static std::map<std::string, TriggerFn, std::less<>> table;
    return table;
}

void EventTriggers::Trigger(std::string_view eventType, const nlohmann::json& args) {
    static const bool registered = RegisterPlainSignatures();
    (void)registered;
    const std::string signature = EventDispatcher::Controller().SignatureOf(eventType);
    // Without handlers there is no signature to build arguments for; the event is still raised, so
    // the raise observer sees its name.
    if (signature.empty()) return EventDispatcher::TriggerEvent(eventType);
    const auto it = Table().find(signature);
    if (it == Table().end())
        throw std::runtime_error(std::string(eventType) + ": the driver cannot build arguments of " +
                                 signature);
    try {
        it->second(eventType, args);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(eventType) + " takes " + signature + ": " + e.what());
    }
}
