#pragma once
#include <any>
#include <string>

namespace engine {

// The outcome of one HTTP request. `error` is empty when the server's answer
// arrived whole, whatever its status; otherwise it says why (no connection,
// time-out, body over the limit) and `body` is empty.
struct HttpResponse {
    long status = 0;  // 0 when no answer arrived
    std::string error;
    std::string body;
    // The result of HttpOptions::prepare, computed on the download worker; empty without one.
    std::any prepared;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace engine
