// The HTTP client in the browser: requests go through the page's fetch, whose answers arrive in
// the page's event loop on the main thread. Pump hands them on as the desktop client does, with
// the same results and errors (a time-out, no answer, a body over the limit).
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/net/HttpClient.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    std::shared_ptr<HttpRequest::State> state;
    HttpOptions options;
    HttpClient::Callback onDone;
    HttpResponse response;
    Clock::time_point started = Clock::now();
    emscripten_fetch_t* fetch = nullptr;
    bool done = false;
    std::function<void(Transfer*)> finish;  // hands it to its client's completed list
};

std::string LimitText(const HttpOptions& options) {
    return "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
}

// No status: the server was not reached or did not answer in time.
std::string NoAnswerText(const Transfer& transfer) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.started);
    if (waited >= transfer.options.timeout)
        return "Operation timed out after " + std::to_string(waited.count()) + " milliseconds";
    return "Could not connect to the server";
}

void Conclude(Transfer& transfer, emscripten_fetch_t* fetch) {
    HttpResponse& response = transfer.response;
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error = NoAnswerText(transfer);
        return;
    }
    if (fetch->numBytes > transfer.options.maxBodyBytes) {
        response.error = LimitText(transfer.options);
        return;
    }
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (transfer.options.prepare) HttpRequest::Prepare(transfer.response, transfer.options);
}

}  // namespace

struct HttpClient::Worker {
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<std::unique_ptr<Transfer>> completed;
    std::vector<std::unique_ptr<Transfer>> running;  // Pump's own buffer
    bool pumping = false;

    ~Worker() {
        for (auto& transfer : active) emscripten_fetch_close(transfer->fetch);
    }

    void Finish(Transfer* transfer) {
        transfer->done = true;
        if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
        transfer->fetch = nullptr;
        auto found =
            std::find_if(active.begin(), active.end(), [transfer](auto& t) { return t.get() == transfer; });
        if (found == active.end()) return;
        completed.push_back(std::move(*found));
        active.erase(found);
    }

    static void OnAnswer(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (transfer->done) return;
        Conclude(*transfer, fetch);
        transfer->finish(transfer);
    }

    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (transfer->done || fetch->totalBytes <= transfer->options.maxBodyBytes) return;
        transfer->response.status = fetch->status;
        transfer->response.error = LimitText(transfer->options);
        transfer->finish(transfer);
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpRequest HttpClient::Get(std::string url, const HttpOptions& options, Callback onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::make_shared<HttpRequest::State>();
    transfer->options = options;
    transfer->onDone = std::move(onDone);
    HttpRequest handle(transfer->state);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeout.count());
    attr.onsuccess = &Worker::OnAnswer;
    attr.onerror = &Worker::OnAnswer;
    attr.onprogress = &Worker::OnProgress;
    attr.userData = transfer.get();
    transfer->finish = [worker = worker_.get()](Transfer* done) { worker->Finish(done); };
    Transfer* raw = transfer.get();
    worker_->active.push_back(std::move(transfer));
    // The answer (or the refusal of a URL the page cannot fetch) always arrives later, from the
    // page's event loop: onDone never runs before Get returns.
    raw->fetch = emscripten_fetch(&attr, url.c_str());
    return handle;
}

int HttpClient::Pump() {
    // A callback that pumps again gets nothing: its caller is still running the batch.
    if (worker_->pumping || worker_->completed.empty()) return 0;
    std::vector<std::unique_ptr<Transfer>>& batch = worker_->running;
    std::swap(batch, worker_->completed);
    worker_->pumping = true;
    int ran = 0;
    for (auto& transfer : batch)
        if (HttpRequest::Finish(*transfer->state, transfer->onDone, transfer->response)) ++ran;
    batch.clear();
    worker_->pumping = false;
    return ran;
}

}  // namespace engine
#endif
