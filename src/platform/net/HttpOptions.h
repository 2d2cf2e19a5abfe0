#pragma once
#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Limits of one HTTP request.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    // The whole request, connecting included.
    std::chrono::milliseconds timeout{15000};
    // A larger body aborts the transfer and is reported as an error.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    // Redirects never leave https for plain http, whatever this says.
    bool followRedirects = true;
    // Certificates to trust for https in place of the system's (a PEM file); empty: the system's.
    std::string trustedCertificates;
    // Runs on the download worker once a body arrived whole (any status), so
    // that parsing and checking it never stalls the frame loop; what it returns
    // reaches the callback as HttpResponse::prepared. An exception it throws
    // becomes the response's error.
    std::function<std::any(const std::string& body)> prepare;
};

}  // namespace engine
