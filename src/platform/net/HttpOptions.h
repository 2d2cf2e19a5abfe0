#pragma once
#include <chrono>
#include <cstddef>

namespace engine {

// Limits of one HTTP request.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    // The whole request, connecting included.
    std::chrono::milliseconds timeout{15000};
    // A larger body aborts the transfer and is reported as an error.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    bool followRedirects = true;
};

}  // namespace engine
