/*
 * Runs a small socket server on one background thread, started at the end of the constructor and
 * joined in the destructor. For each connection the thread reads the request headers, counts the
 * request, waits for the test's frames and then writes the answer the current fault asks for. The
 * test's thread and the server's share the fault and the frame count under mutex_, while the
 * counters and flags are atomics.
 */
#include "support/FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace {

// Socket waits are cut into slices this long so that each loop gets to look at stopping_ again.
constexpr int kPollMs = 20;
constexpr auto kFrameWait = std::chrono::seconds(10);
constexpr auto kDripPause = std::chrono::milliseconds(100);
constexpr std::size_t kFloodChunk = 64 * 1024;

// `extra` holds whole header lines, each with its own line end, because the last line end added
// here closes the header block.
std::string Headers(int status, const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(status) + " Fault\r\nConnection: close\r\n" + extra + "\r\n";
}

std::string LengthHeader(std::size_t length) {
    return "Content-Length: " + std::to_string(length) + "\r\n";
}

}  // namespace

FaultServer::FaultServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("FaultServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

FaultServer::~FaultServer() {
    stopping_ = true;
    framesChanged_.notify_all();
    thread_.join();
    ::close(listener_);
}

// The fault is read when a held request is answered, not when it arrives, so a call made in
// between changes that answer. frames_ runs on, because a held request measures against it.
void FaultServer::Serve(Fault fault) {
    std::lock_guard lock(mutex_);
    fault_ = std::move(fault);
    requests_ = 0;
    bodyBytesSent_ = 0;
    stalled_ = false;
}

std::string FaultServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/cfg/init_a20190628.dat";
}

void FaultServer::FrameRan() {
    {
        std::lock_guard lock(mutex_);
        ++frames_;
    }
    framesChanged_.notify_all();
}

FaultServer::Fault FaultServer::Current() {
    std::lock_guard lock(mutex_);
    return fault_;
}

void FaultServer::Run() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

void FaultServer::Handle(int client) {
    if (!ReadRequest(client)) return;
    ++requests_;
    long arrivedAt = 0;
    {
        std::lock_guard lock(mutex_);
        arrivedAt = frames_;
    }
    WaitForFrames(arrivedAt);
    Answer(client, Current());
}

bool FaultServer::ReadRequest(int client) {
    std::string request;
    char buffer[4096];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, kPollMs) <= 0) continue;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return !stopping_;
}

void FaultServer::WaitForFrames(long arrivedAt) {
    std::unique_lock lock(mutex_);
    waitingForFrames_ = true;
    // A request that arrives at frame 7 is answered once frames_ reaches 10. The wait gives false
    // only when 10 seconds pass without that; the answer then goes out anyway, and stalled_ stays
    // set until the next Serve. Stopping does not count as a stall.
    const bool ran = framesChanged_.wait_for(lock, kFrameWait,
                                             [&] { return stopping_ || frames_ >= arrivedAt + kFramesHeld; });
    waitingForFrames_ = false;
    if (!ran) stalled_ = true;
}

void FaultServer::Answer(int client, const Fault& fault) {
    switch (fault.reply) {
        case Reply::Status:
            if (Send(client, Headers(fault.status, LengthHeader(fault.body.size()))))
                SendBody(client, fault.body.data(), fault.body.size());
            break;
        case Reply::Hold:
            HoldUntilClosed(client);
            break;
        case Reply::Drip:
            Drip(client, fault.body);
            break;
        case Reply::Truncate:
            // The length promises twice what comes before the connection closes.
            if (Send(client, Headers(200, LengthHeader(fault.body.size() * 2))))
                SendBody(client, fault.body.data(), fault.body.size());
            break;
        case Reply::Flood:
        case Reply::FloodChunked:
            Flood(client, fault.reply == Reply::FloodChunked);
            break;
        case Reply::RedirectLoop:
            Send(client, Headers(302, "Location: /cfg/init_a20190628.dat\r\n" + LengthHeader(0)));
            break;
    }
}

// The full length is promised first, then each byte costs 100 ms: a 50-byte body takes about 5
// seconds.
void FaultServer::Drip(int client, const std::string& body) {
    if (!Send(client, Headers(200, LengthHeader(body.size())))) return;
    for (char byte : body) {
        if (stopping_ || !SendBody(client, &byte, 1)) return;
        std::this_thread::sleep_for(kDripPause);
    }
}

// 100 MiB in pieces of 64 KiB makes 1600 rounds with nothing left over, so the bytes sent match
// the promised length exactly. The chunk framing goes through Send and is not counted as body.
void FaultServer::Flood(int client, bool chunked) {
    const std::string framing = chunked ? "Transfer-Encoding: chunked\r\n" : LengthHeader(kFloodBytes);
    if (!Send(client, Headers(200, framing))) return;
    const std::string chunk(kFloodChunk, '[');
    // This must change together with kFloodChunk, since it states the size of each piece.
    const std::string chunkHead = chunked ? "10000\r\n" : "";  // 64 KiB in hex
    const std::string chunkTail = chunked ? "\r\n" : "";
    for (std::size_t sent = 0; sent < kFloodBytes && !stopping_; sent += kFloodChunk) {
        if (!Send(client, chunkHead) || !SendBody(client, chunk.data(), chunk.size()) ||
            !Send(client, chunkTail))
            return;
    }
    if (chunked) Send(client, "0\r\n\r\n");
}

void FaultServer::HoldUntilClosed(int client) {
    char buffer[256];
    while (!stopping_) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, kPollMs) <= 0) continue;
        if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
}

// Returns true only when all bytes were handed over, picking up after partial writes. MSG_DONTWAIT
// keeps a client that stops reading from blocking the thread, and MSG_NOSIGNAL makes a write to a
// closed connection an error, where SIGPIPE would by default end the test process.
bool FaultServer::Send(int client, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stopping_) return false;
        pollfd writable{client, POLLOUT, 0};
        if (::poll(&writable, 1, kPollMs) <= 0) continue;
        if ((writable.revents & (POLLERR | POLLHUP)) != 0) return false;
        const ssize_t wrote =
            ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A piece counts once the kernel has taken all of it, which does not prove that the client read
// it; a piece that fails half way adds nothing.
bool FaultServer::SendBody(int client, const char* data, std::size_t size) {
    if (!Send(client, std::string(data, size))) return false;
    bodyBytesSent_ += size;
    return true;
}
