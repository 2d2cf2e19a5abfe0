#include "platform/net/HttpRequest.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace engine {

void HttpRequest::Cancel() {
    if (state_ != nullptr) state_->cancelled = true;
}

bool HttpRequest::IsPending() const {
    return state_ != nullptr && !state_->cancelled && !state_->finished;
}

bool HttpRequest::Finish(State& state, const std::function<void(const HttpResponse&)>& onDone,
                         const HttpResponse& response) {
    if (state.cancelled) return false;
    state.finished = true;
    if (!onDone) return true;
    try {
        onDone(response);
    } catch (const std::exception& error) {
        spdlog::error("HttpClient: a request's callback failed: {}", error.what());
    } catch (...) {
        spdlog::error("HttpClient: a request's callback failed");
    }
    return true;
}

}  // namespace engine
