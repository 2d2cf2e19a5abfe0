#pragma once
#include <stdexcept>
#include <string>

// Raised by the event bus when a handler's argument kind does not match the event's.
class EventException : public std::runtime_error {
public:
    explicit EventException(const std::string& message) : std::runtime_error(message) {}
};
