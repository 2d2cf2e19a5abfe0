/*
 * Implements the request handle and the two steps that both clients share: preparing a body and
 * running the callback. Handle and client communicate through the atomic flags in State.
 */
#include "platform/net/HttpRequest.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace engine {

// Just sets the flag; the client notices it later, and Finish refuses the callback in the
// meantime. An empty handle is ignored.
void HttpRequest::Cancel() {
    if (state_ != nullptr) state_->cancelled = true;
}

bool HttpRequest::IsPending() const {
    return state_ != nullptr && !state_->cancelled && !state_->finished;
}

void HttpRequest::Prepare(HttpResponse& response, const HttpOptions& options) {
    try {
        response.prepared = options.prepare(response.body);
    } catch (const std::exception& e) {
        response.error = e.what();
    } catch (...) {
        response.error = "the body could not be prepared";
    }
    if (!response.error.empty()) response.body.clear();
}

bool HttpRequest::Finish(State& state, const std::function<void(const HttpResponse&)>& onDone,
                         const HttpResponse& response) {
    if (state.cancelled) return false;
    // Set before the callback runs, so IsPending is already false inside it.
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
