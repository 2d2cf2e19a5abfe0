/*
 * Logs and counts faults, keeping the first message until Reset, which also drops the handler.
 */
#include "platform/core/ContentFaults.h"

#include <spdlog/spdlog.h>

namespace engine {

void ContentFaults::Report(const std::string& message) {
    spdlog::error("content fault: {}", message);
    if (count_++ == 0) first_ = message;
    // Runs last, so the handler already finds this fault counted.
    if (handler_) handler_();
}

void ContentFaults::SetHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void ContentFaults::Reset() {
    count_ = 0;
    first_.clear();
    handler_ = nullptr;
}

}  // namespace engine
