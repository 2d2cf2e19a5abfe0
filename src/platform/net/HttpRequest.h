#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

namespace engine {

// The handle of one request made with HttpClient::Get. Copies share the request.
class HttpRequest {
public:
    struct State {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};  // its callback has run (or never will)
    };

    // Runs a finished request's callback unless it was cancelled; true when it counts as run. One
    // faulty handler must not swallow the completions queued behind it: its exception is logged.
    static bool Finish(State& state, const std::function<void(const HttpResponse&)>& onDone,
                       const HttpResponse& response);
    // Runs the caller's preparation of a whole body (HttpOptions::prepare) into the response; a
    // preparation that throws becomes the response's error and drops the body.
    static void Prepare(HttpResponse& response, const HttpOptions& options);

    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // Aborts the transfer; once this returns, the callback never runs.
    void Cancel();
    // True until the callback has run or the request was cancelled.
    bool IsPending() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
