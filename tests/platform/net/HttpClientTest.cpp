/*
 * Runs the HTTP client against a local server and checks results, timing and threads. Get starts a
 * request, and its callback runs only when the test calls Pump, so most tests pump in a loop until
 * a flag or result is set. The slow route lets a test hold a request open, wait until the server
 * has it, and then cancel, destroy or release at a known moment. Waits have a time limit, so a
 * lost completion fails the test instead of hanging it.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LocalServer.h"

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;
using testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

// Polls about once a millisecond. The condition is tried before the deadline is checked, so it
// runs at least once, and a condition that also pumps drives the client. The steady clock keeps
// changes of the system time from altering the limit.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Pumps like a frame loop until the request's callback ran.
std::optional<HttpResponse> Fetch(HttpClient& client, const std::string& url,
                                  const HttpOptions& options = {}) {
    // Stays empty if no callback came within the limit, which callers check as a missing
    // completion. A failed request still gives a response, with its error text set.
    std::optional<HttpResponse> result;
    client.Get(url, options, [&](const HttpResponse& response) { result = response; });
    WaitFor([&] {
        client.Pump();
        return result.has_value();
    });
    return result;
}

HttpOptions WithLimit(std::size_t bytes) {
    HttpOptions options;
    options.maxBodyBytes = bytes;
    return options;
}

HttpOptions WithTimeout(std::chrono::milliseconds timeout) {
    HttpOptions options;
    options.timeout = timeout;
    return options;
}

struct GetCase {
    const char* name;
    const char* path;
    HttpOptions options;
    long status;
    std::size_t bodySize;
    // Compared as a prefix, so a body of a mebibyte needs only a few characters here. The exact
    // length is checked through bodySize.
    const char* bodyStart;
    const char* error;  // a part of the error text; empty for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GetCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpClientOutcomeTest : public testing::TestWithParam<GetCase> {
protected:
    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    LocalServer server_;
    HttpClient client_;
};

TEST_P(HttpClientOutcomeTest, ReportsStatusBodyAndError) {
    const GetCase& c = GetParam();
    ASSERT_TRUE(server_.IsRunning());
    const auto response = Fetch(client_, server_.Url(c.path), c.options);
    ASSERT_TRUE(response.has_value()) << "no completion";

    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body.size(), c.bodySize);
    EXPECT_EQ(response->body.substr(0, std::string_view(c.bodyStart).size()), c.bodyStart);
    if (std::string_view(c.error).empty()) {
        EXPECT_EQ(response->error, "");
    } else {
        EXPECT_THAT(response->error, HasSubstr(c.error));
    }
    // Success needs both an empty error and status 200. The 404 case has no error but is not ok,
    // and a body over the limit has status 200 but is not ok.
    EXPECT_EQ(response->ok(), c.error[0] == '\0' && c.status == 200);
}

// The limit is inclusive: 1048576 bytes pass with a limit of 1048576. The chunked case announces
// no length, so its limit can only be applied while data arrives. The 300 ms timeout is far below
// the 10 s that the slow route waits.
INSTANTIATE_TEST_SUITE_P(Server, HttpClientOutcomeTest,
                         testing::Values(GetCase{"Ok", "/hello", {}, 200, 14, "hello pellmark", ""},
                                         GetCase{"NotFoundKeepsBody", "/missing", {}, 404, 8, "not here", ""},
                                         GetCase{"RedirectFollowed", "/redirect", {}, 200, 14, "hello", ""},
                                         GetCase{"BodyAtLimit", "/big", WithLimit(LocalServer::kBigSize), 200,
                                                 LocalServer::kBigSize, "xxx", ""},
                                         GetCase{"BodyOverLimit", "/big", WithLimit(1000), 200, 0, "",
                                                 "body larger than 1000 bytes"},
                                         GetCase{"ChunkedBodyOverLimit", "/big-chunked", WithLimit(1000), 200,
                                                 0, "", "body larger than 1000 bytes"},
                                         GetCase{"SlowServerTimesOut", "/slow", WithTimeout(300ms), 0, 0, "",
                                                 "timed out"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, RefusedConnectionIsAnError) {
    // A bound socket that never listens refuses connections and keeps the port ours.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one, and getsockname reads back which.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    HttpClient client;
    const auto response = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/hello");
    ::close(socket);
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 0);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_THAT(response->error, HasSubstr("onnect"));
    EXPECT_FALSE(response->ok());
}

TEST(HttpClient, UnusableUrlsFailThroughPumpNeverInsideGet) {
    HttpClient client;
    for (const char* url : {"", "not a url", "file:///etc/hostname", "ftp://127.0.0.1/x", "http://"}) {
        bool called = false;
        HttpResponse result;
        client.Get(url, [&](const HttpResponse& response) {
            called = true;
            result = response;
        });
        // Checked before any Pump: even a URL that can be rejected at once must not call back from
        // inside Get, where the caller may not be ready for it.
        EXPECT_FALSE(called) << url;
        EXPECT_TRUE(WaitFor([&] {
            client.Pump();
            return called;
        })) << url;
        EXPECT_FALSE(result.error.empty()) << url;
        EXPECT_EQ(result.body, "") << url;
    }
}

TEST(HttpClient, CallbackRunsOnlyInsidePumpOnTheCallingThread) {
    LocalServer server;
    HttpClient client;
    std::optional<std::thread::id> calledOn;
    auto request =
        client.Get(server.Url("/hello"), [&](const HttpResponse&) { calledOn = std::this_thread::get_id(); });
    // The server counts the request inside its handler, before the answer has reached the client,
    // hence the extra sleep.
    ASSERT_TRUE(WaitFor([&] { return server.Served() == 1; }));
    std::this_thread::sleep_for(200ms);  // time for the worker to finish the transfer
    EXPECT_FALSE(calledOn.has_value());
    // A request stays pending until its callback is delivered, even if the transfer has already
    // ended.
    EXPECT_TRUE(request.IsPending());

    ASSERT_TRUE(WaitFor([&] {
        client.Pump();
        return calledOn.has_value();
    }));
    EXPECT_EQ(*calledOn, std::this_thread::get_id());
    EXPECT_FALSE(request.IsPending());
    // Pump returns the number of callbacks it ran, so 0 means that nothing was delivered twice.
    EXPECT_EQ(client.Pump(), 0);
}

TEST(HttpClient, SlowServerNeverHoldsUpPump) {
    LocalServer server;
    HttpClient client;
    std::optional<HttpResponse> result;
    client.Get(server.Url("/slow"), [&](const HttpResponse& response) { result = response; });
    // Waiting for the handler to start makes sure that the frames below run while the request is
    // truly open.
    ASSERT_TRUE(WaitFor([&] { return server.SlowStarted() == 1; }));
    // Frames go on while the server sits on the request: no Pump waits for it.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(client.Pump(), 0);
        std::this_thread::sleep_for(3ms);
    }
    EXPECT_FALSE(result.has_value());
    server.Release();
    ASSERT_TRUE(WaitFor([&] {
        client.Pump();
        return result.has_value();
    }));
    // Had a Pump blocked, the server would have given up after 10 s instead.
    EXPECT_EQ(result->body, "slow done");
}

TEST(HttpClient, CancelledRequestNeverCallsBack) {
    LocalServer server;
    HttpClient client;
    bool cancelledCalled = false;
    auto slow = client.Get(server.Url("/slow"), [&](const HttpResponse&) { cancelledCalled = true; });
    ASSERT_TRUE(WaitFor([&] { return server.SlowStarted() == 1; }));
    slow.Cancel();
    EXPECT_FALSE(slow.IsPending());
    server.Release();
    // The server must have finished its late answer before the checks below, or the test could
    // pass merely because nothing had arrived yet.
    ASSERT_TRUE(WaitFor([&] { return server.SlowFinished() == 1; }));

    // The same client must still serve new requests after a cancel.
    const auto later = Fetch(client, server.Url("/hello"));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->body, "hello pellmark");
    for (int frame = 0; frame < 20; ++frame) {
        client.Pump();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(cancelledCalled);
}

TEST(HttpClient, DestructionAbortsTransfersInFlight) {
    LocalServer server;
    auto client = std::make_unique<HttpClient>();
    bool called = false;
    // The 60 s timeout is well beyond the 5 s allowed below, so it cannot be what ends the
    // transfer.
    client->Get(server.Url("/slow"), WithTimeout(60s), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(WaitFor([&] { return server.SlowStarted() == 1; }));

    // The destructor runs on another thread so that this one can time it. If it does block, the
    // release below lets the server answer and the test can still end.
    auto destroyed = std::async(std::launch::async, [&] { client.reset(); });
    const bool prompt = destroyed.wait_for(5s) == std::future_status::ready;
    server.Release();
    destroyed.wait();
    EXPECT_TRUE(prompt) << "the destructor waited for the server";
    EXPECT_FALSE(called);
}

TEST(HttpClient, ThrowingCallbackDoesNotStopTheOthers) {
    LocalServer server;
    HttpClient client;
    bool secondRan = false;
    client.Get(server.Url("/hello"), [](const HttpResponse&) { throw std::runtime_error("handler bug"); });
    client.Get(server.Url("/hello"), [&](const HttpResponse&) { secondRan = true; });
    // An exception that escaped Pump would leave this lambda and fail the test.
    EXPECT_TRUE(WaitFor([&] {
        client.Pump();
        return secondRan;
    }));
}

TEST(HttpClient, ManyRequestsAtOnceAllComplete) {
    LocalServer server;
    HttpClient client;
    int done = 0;
    for (int i = 0; i < 20; ++i) {
        client.Get(server.Url(i % 2 == 0 ? "/hello" : "/missing"), [&](const HttpResponse& response) {
            // A 404 has no error text, so both routes count. The plain int needs no lock because
            // callbacks run inside Pump on this thread.
            if (response.error.empty()) ++done;
        });
    }
    EXPECT_TRUE(WaitFor([&] {
        client.Pump();
        return done == 20;
    }));
}

TEST(HttpClient, InstanceIsOneClient) {
    EXPECT_EQ(&HttpClient::Instance(), &HttpClient::Instance());
}

}  // namespace
