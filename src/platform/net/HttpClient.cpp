/*
 * Runs HTTP downloads on a worker thread that drives a single curl multi handle. Get fills a
 * Transfer and queues it in incoming; the worker gives it an easy handle and keeps it in active
 * until curl reports it done, then reduces it to a Completion in completed, where Pump picks it
 * up. The mutex covers those two queues and the stop flag, while active belongs to the worker.
 * Cancellation travels through an atomic flag shared with the caller's handle, which the worker
 * polls and HttpRequest::Finish checks once more.
 */
#include "platform/net/HttpClient.h"

// The desktop client (libcurl); the browser's is HttpClientFetch.cpp.
#ifndef __EMSCRIPTEN__
#include "platform/core/AppIdentity.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

// How often the worker looks for cancelled requests while transfers run.
constexpr int kPollMs = 50;
constexpr long kMaxRedirects = 5;
// Requests to one server beyond this wait for a free connection instead of
// opening more.
constexpr long kMaxConnectionsPerHost = 4;

// Curl keeps raw pointers to this object and to errorText, so it lives behind a unique_ptr and its
// address stays fixed while ownership moves between queues.
struct Transfer {
    std::shared_ptr<HttpRequest::State> state;
    std::string url;
    HttpOptions options;
    HttpClient::Callback onDone;
    HttpResponse response;
    CURL* easy = nullptr;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // A transfer that was never started still has a null handle, which curl_easy_cleanup ignores.
    // A started one must have left the multi handle first.
    ~Transfer() { curl_easy_cleanup(easy); }
};

struct Completion {
    std::shared_ptr<HttpRequest::State> state;
    HttpClient::Callback onDone;
    HttpResponse response;
};

// Counts the bytes actually delivered, so the limit also holds when the server announces no
// length. With a limit of 10 and 8 bytes stored, a chunk of 2 is accepted and a chunk of 3 aborts.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > transfer->options.maxBodyBytes) {
        // Curl reports the abort as a plain write error; this flag lets Conclude name the real
        // reason.
        transfer->bodyTooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// A non-zero result makes curl abort the transfer, so a cancelled download can stop in the middle
// of curl_multi_perform.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled ? 1 : 0;
}

void Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpOptions& options = transfer.options;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for time-outs, which is unsuitable in a multi-threaded
    // program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: a redirect from https may only go to https.
    const bool secure = transfer.url.rfind("https://", 0) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!options.trustedCertificates.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.trustedCertificates.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    const std::string agent = AppIdentity::Get().name + "/" + AppIdentity::Get().version;
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // Curl calls OnProgress only when its progress meter is switched on.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets CollectDone get from curl's easy handle back to the Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
}

// Runs on the worker without the mutex held, so a slow prepare delays the other transfers but not
// Submit or Pump. A 404 arrives here as CURLE_OK, because an HTTP error status is not a curl
// failure by default. The status is read before the result is examined, so an oversized body still
// reports the one it came with.
void Conclude(Transfer& transfer, CURLcode code) {
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        if (transfer.options.prepare) HttpRequest::Prepare(transfer.response, transfer.options);
        return;
    }
    response.body.clear();
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body larger than " + std::to_string(transfer.options.maxBodyBytes) + " bytes";
    } else {
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    std::vector<Completion> completed;                // guarded by mutex
    bool stopping = false;                            // guarded by mutex
    std::vector<Completion> running;                  // Pump's own buffer, main thread only
    bool pumping = false;                             // main thread only
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;

    Worker() : multi(curl_multi_init()) {
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
        // Started last, once the multi handle is configured, because Run uses it immediately.
        thread = std::thread([this] { Run(); });
    }

    // The worker may be asleep in either of two places: the condition variable when idle, or
    // curl_multi_poll when transfers run. Both are woken, and the multi handle is freed only after
    // the join.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        wake.notify_one();
        curl_multi_wakeup(multi);
    }

    void Finish(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        completed.push_back(
            {std::move(transfer->state), std::move(transfer->onDone), std::move(transfer->response)});
    }

    // Each pass starts new requests, moves data, collects results and drops cancelled transfers
    // before sleeping. The sleep ends early on network activity or curl_multi_wakeup; Cancel does
    // neither, so kPollMs bounds how long it goes unnoticed here.
    void Run() {
        while (TakeIncoming()) {
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            CollectDone();
            DropCancelled();
            if (!active.empty()) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
        // Easy handles have to leave the multi handle before their Transfers clean them up.
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
        active.clear();
    }

    // Waits while idle; false when the client is shutting down.
    bool TakeIncoming() {
        std::unique_lock lock(mutex);
        // With transfers active the wait returns at once, so the loop paces itself in
        // curl_multi_poll instead.
        wake.wait(lock, [this] { return stopping || !incoming.empty() || !active.empty(); });
        if (stopping) return false;
        for (auto& transfer : incoming) Start(std::move(transfer));
        incoming.clear();
        return true;
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            transfer->response.error = "cannot create a transfer";
            // Pushed directly rather than through Finish: TakeIncoming already holds the mutex,
            // and locking it again would deadlock.
            completed.push_back(
                {std::move(transfer->state), std::move(transfer->onDone), std::move(transfer->response)});
            return;
        }
        Configure(*transfer);
        curl_multi_add_handle(multi, transfer->easy);
        active.push_back(std::move(transfer));
    }

    void CollectDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied out now because removing the easy handle invalidates the message.
            const CURLcode code = message->data.result;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            curl_multi_remove_handle(multi, message->easy_handle);
            std::unique_ptr<Transfer> transfer = Release(done);
            // A cancelled transfer is destroyed here without a Completion. A cancel that comes
            // later is caught by HttpRequest::Finish.
            if (!transfer || transfer->state->cancelled) continue;
            Conclude(*transfer, code);
            Finish(std::move(transfer));
        }
    }

    void DropCancelled() {
        std::erase_if(active, [this](const std::unique_ptr<Transfer>& transfer) {
            if (!transfer->state->cancelled) return false;
            curl_multi_remove_handle(multi, transfer->easy);
            return true;
        });
    }

    // Moves ownership out of active, or returns null when the transfer is not there.
    std::unique_ptr<Transfer> Release(Transfer* done) {
        auto found =
            std::find_if(active.begin(), active.end(),
                         [done](const std::unique_ptr<Transfer>& item) { return item.get() == done; });
        if (found == active.end()) return nullptr;
        std::unique_ptr<Transfer> transfer = std::move(*found);
        active.erase(found);
        return transfer;
    }
};

HttpClient::HttpClient() {
    // Must precede the Worker, whose constructor already calls into curl.
    InitCurlOnce();
    worker_ = std::make_unique<Worker>();
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpRequest HttpClient::Get(std::string url, const HttpOptions& options, Callback onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::make_shared<HttpRequest::State>();
    transfer->url = std::move(url);
    transfer->options = options;
    transfer->onDone = std::move(onDone);
    // Takes its share of the state before Submit gives the transfer away.
    HttpRequest handle(transfer->state);
    worker_->Submit(std::move(transfer));
    return handle;
}

int HttpClient::Pump() {
    // A callback that pumps again gets nothing: its caller is still running the batch.
    if (worker_->pumping) return 0;
    std::vector<Completion>& batch = worker_->running;
    {
        std::lock_guard lock(worker_->mutex);
        if (worker_->completed.empty()) return 0;
        // Swapping lets the callbacks run without the mutex; one that calls Get would otherwise
        // deadlock in Submit. Requests finishing meanwhile wait for the next Pump.
        std::swap(batch, worker_->completed);
    }
    worker_->pumping = true;
    int ran = 0;
    for (Completion& completion : batch)
        if (HttpRequest::Finish(*completion.state, completion.onDone, completion.response)) ++ran;
    batch.clear();
    worker_->pumping = false;
    return ran;
}

}  // namespace engine
#endif
