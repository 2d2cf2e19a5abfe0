#pragma once
#include <string>

namespace engine {

// Why an advertisement could not be loaded or shown.
struct AdError {
    int code = 0;
    std::string message;

    std::string ToString() const { return std::to_string(code) + " " + message; }
};

}  // namespace engine
