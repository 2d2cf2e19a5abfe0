#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace engine {

// HTTP GET on one background thread. Transfers run there; their callbacks are
// queued and run by Pump, which the frame loop calls on the main thread between
// frames, so game code never runs on the worker and a slow server never holds
// up a frame. Destroying the client aborts the transfers still running; their
// callbacks do not run.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Instance();

    // Never calls onDone before returning, even for a URL that cannot work.
    HttpRequest Get(std::string url, const HttpOptions& options, Callback onDone);
    HttpRequest Get(std::string url, Callback onDone) { return Get(std::move(url), {}, std::move(onDone)); }

    // Runs the callbacks of the requests finished so far, on the calling thread;
    // never waits for the network. Returns how many ran.
    int Pump();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
