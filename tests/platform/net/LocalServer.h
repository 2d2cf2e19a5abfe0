/*
 * Serves fixed routes from a background thread so that client tests use real sockets. The
 * constructor registers the routes, binds a port and waits for the server to listen, so a test can
 * ask for a URL straight away. The slow route blocks on a condition variable until it is released,
 * and atomic counters let the test thread see how far the handlers have come. Destruction releases
 * blocked handlers first, then stops the server and joins the thread.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

// A real HTTP server on 127.0.0.1 and an ephemeral port, for the client tests.
//   /hello        200 "hello pellmark"
//   /missing      404 "not here"
//   /redirect     302 to /hello
//   /big          200 with kBigSize bytes and a Content-Length
//   /big-chunked  the same body, chunked (no length known in advance)
//   /slow         answers "slow done" once Release() is called ("slow gave up" after 10 s)
class LocalServer {
public:
    static constexpr std::size_t kBigSize = 1 << 20;

    LocalServer() {
        AddRoutes();
        // Binding happens before the thread starts, so port_ is set once and never written while
        // the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // After 5 seconds the constructor returns anyway, and IsRunning tells the test that the
        // start failed.
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        // Without this, a handler still waiting in the slow route could hold up the shutdown for
        // as long as 10 seconds.
        Release();
        server_.stop();
        thread_.join();
    }
    // The thread and some handlers capture this, so the object must stay at its address.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool IsRunning() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Release() {
        {
            // The flag changes under the lock, so a handler cannot miss the notification between
            // testing it and going to sleep. It is never reset, so later slow requests are
            // answered at once.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedChanged_.notify_all();
    }
    int SlowStarted() const { return slowStarted_; }
    int SlowFinished() const { return slowFinished_; }
    int Served() const { return served_; }

private:
    void AddRoutes() {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello pellmark", "text/plain");
            // Only this route counts as served, and it does so before the response is sent.
            ++served_;
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/redirect",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigSize, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                // The body is 16 chunks of 65536 bytes, exactly kBigSize. At offset 1048576
                // nothing is left and the stream is ended.
                if (offset < kBigSize) return sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that the request is now being held.
            ++slowStarted_;
            std::unique_lock lock(mutex_);
            // The result is the predicate's value, so false means that the 10 seconds ran out. A
            // release that came earlier passes without waiting.
            const bool released =
                releasedChanged_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content(released ? "slow done" : "slow gave up", "text/plain");
            ++slowFinished_;
        });
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
    // Handlers run on server threads while tests read these counters, so they are atomic.
    std::atomic<int> slowStarted_{0};
    std::atomic<int> slowFinished_{0};
    std::atomic<int> served_{0};
};
