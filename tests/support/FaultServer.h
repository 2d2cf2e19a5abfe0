#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// A hand-written HTTP/1.1 server on 127.0.0.1 and an ephemeral port that answers every
// request with one chosen fault: a status, an answer that never comes, a body dripped a
// byte at a time, a body cut short, a flood of 100 MB, a redirect to itself. It serves one
// connection at a time and closes each after its answer.
//
// It also proves the game keeps running while a request is open: the test calls FrameRan
// after each frame, and the server holds every answer until a few frames have run since the
// request arrived. A game blocked on the network never runs them, and Stalled() says so.
class FaultServer {
public:
    enum class Reply { Status, Hold, Drip, Truncate, Flood, FloodChunked, RedirectLoop };
    struct Fault {
        Reply reply = Reply::Status;
        int status = 200;
        std::string body;
    };
    static constexpr std::size_t kFloodBytes = 100u << 20;
    static constexpr int kFramesHeld = 3;

    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // The answer for the requests from now on; forgets the counts of the last fault.
    void Serve(Fault fault);
    std::string Url() const;
    void FrameRan();

    int Requests() const { return requests_; }
    // Bytes written after the headers, over every request since Serve.
    std::size_t BodyBytesSent() const { return bodyBytesSent_; }
    // True when an answer waited in vain for frames, or still waits for them.
    bool Stalled() const { return stalled_ || waitingForFrames_; }

private:
    void Run();
    void Handle(int client);
    bool ReadRequest(int client);
    void WaitForFrames(long arrivedAt);
    void Answer(int client, const Fault& fault);
    void Drip(int client, const std::string& body);
    void Flood(int client, bool chunked);
    void HoldUntilClosed(int client);
    bool Send(int client, const std::string& bytes);
    bool SendBody(int client, const char* data, std::size_t size);
    Fault Current();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable framesChanged_;
    long frames_ = 0;  // guarded by mutex_
    Fault fault_;      // guarded by mutex_
    std::atomic<int> requests_{0};
    std::atomic<std::size_t> bodyBytesSent_{0};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> waitingForFrames_{false};
};
