// A secure request stays secure: against a real https server on 127.0.0.1 (a
// certificate made for the test), a redirect within https is followed and a
// redirect to plain http is refused.
#if PM_TEST_TLS
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LocalServer.h"
#include "platform/net/HttpClient.h"
#include "support/TempFolder.h"

using namespace std::chrono_literals;

namespace {

std::optional<engine::HttpResponse> Fetch(engine::HttpClient& client, const std::string& url,
                                          const engine::HttpOptions& options) {
    std::optional<engine::HttpResponse> result;
    client.Get(url, options, [&](const engine::HttpResponse& response) { result = response; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(1ms);
    }
    return result;
}

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
bool MakeCertificate(const std::string& folder) {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        folder + "/key.pem' -out '" + folder + "/cert.pem' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(HttpsRedirect, ARedirectFromHttpsIsFollowedOnlyToHttps) {
    TempFolder folder;
    if (!MakeCertificate(folder.path().string())) GTEST_SKIP() << "the openssl tool is not installed";
    const std::string cert = folder.path().string() + "/cert.pem";
    LocalServer plain;
    httplib::SSLServer secure(cert.c_str(), (folder.path().string() + "/key.pem").c_str());
    ASSERT_TRUE(secure.is_valid());
    secure.set_keep_alive_max_count(1);  // each answer closes its connection, so stop() need not wait
    secure.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("secure hello", "text/plain");
    });
    secure.Get("/to-https", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
    const std::string plainHello = plain.Url("/hello");
    secure.Get("/to-http",
               [&](const httplib::Request&, httplib::Response& r) { r.set_redirect(plainHello); });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(1ms);

    engine::HttpClient client;
    engine::HttpOptions options;
    options.trustedCertificates = cert;
    const std::string base = "https://127.0.0.1:" + std::to_string(port);
    const auto withinHttps = Fetch(client, base + "/to-https", options);
    ASSERT_TRUE(withinHttps);
    EXPECT_TRUE(withinHttps->ok()) << withinHttps->error;
    EXPECT_EQ(withinHttps->body, "secure hello");

    const auto toHttp = Fetch(client, base + "/to-http", options);
    ASSERT_TRUE(toHttp);
    EXPECT_FALSE(toHttp->ok());
    EXPECT_FALSE(toHttp->error.empty());
    EXPECT_NE(toHttp->body, "hello pellmark") << "the plain server's page must not arrive";

    // The plain server answers the same redirect's target when asked over http.
    const auto direct = Fetch(client, plainHello, options);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "hello pellmark");
    secure.stop();
    serving.join();
}
#endif
