/*
 * Holds the parts of the event table that do not depend on handler argument types: lookup by name,
 * readable signatures and error reporting. The header's templates call into them: Slot gives
 * ListFor the entry to fill or replace, and LogHandlerError lets Dispatch carry on with the next
 * handler after one throws.
 */
#include "common/EventController.h"

#include <cxxabi.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates with malloc, so free is its match; after a failure the pointer is
    // null, which free accepts.
    std::free(readable);
    return name;
}

std::string ReadableTypeName(const std::type_info& type) {
    // Demangling could spell out the whole basic_string template, so this type gets its short name
    // directly.
    if (type == typeid(std::string)) return "std::string";
    return Demangle(type.name());
}

}  // namespace

std::size_t EventController::ListenerCount(std::string_view eventType) const {
    auto it = m_listeners.find(eventType);
    return it == m_listeners.end() ? 0 : it->second->Count();
}

// Also empty for a name whose handlers have all been removed, as its list stays in the table.
std::string EventController::SignatureOf(std::string_view eventType) const {
    auto it = m_listeners.find(eventType);
    if (it == m_listeners.end() || !it->second || it->second->Count() == 0) return {};
    return it->second->Signature();
}

std::string EventController::SignatureName(std::initializer_list<const std::type_info*> arguments) {
    std::string name = "void(";
    bool first = true;
    for (const std::type_info* argument : arguments) {
        if (!first) name += ", ";
        name += ReadableTypeName(*argument);
        first = false;
    }
    return name + ")";
}

// A new name gets a null entry, which ListFor fills at once. The returned reference survives a
// rehash, since unordered_map does not move its elements.
std::shared_ptr<EventController::ListenerList>& EventController::Slot(std::string_view eventType) {
    auto it = m_listeners.find(eventType);
    if (it == m_listeners.end()) it = m_listeners.emplace(std::string(eventType), nullptr).first;
    return it->second;
}

void EventController::ThrowInconsistent(std::string_view eventType, const std::string& current,
                                        const std::string& added) {
    throw EventException("Attempting to add listener with inconsistent signature for event type " +
                         std::string(eventType) + ". Current listeners have type " + current +
                         " and listener being added has type " + added);
}

void EventController::ThrowTriggerMismatch(std::string_view eventType) {
    throw EventException("Triggering event '" + std::string(eventType) +
                         "' but listeners have a different signature.");
}

void EventController::LogHandlerError(std::string_view eventType) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string typeName = type ? Demangle(type->name()) : "unknown";
    std::string message = "unknown error";
    try {
        // Rethrows the exception in flight to reach its message; with none active, a bare throw
        // would end the program. A thrown int, say, keeps the default message.
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    spdlog::error("{}\n  {} raised in a handler of event '{}'", message, typeName, eventType);
}
