#pragma once
// JSON from outside the program (saved values, downloads, settings) parsed with a
// nesting limit. The parser itself is iterative, but printing, comparing and
// converting a value recurse: a value nested 100,000 deep would overflow the stack
// at the first of those, long after it was accepted.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class BoundedJson {
public:
    static constexpr int kMaxDepth = 64;

    // Throws nlohmann::json::exception for malformed text and std::runtime_error for
    // text nested deeper than kMaxDepth arrays and objects.
    static nlohmann::json Parse(std::string_view text);
    // The same without exceptions: a discarded value (is_discarded()) when the text
    // is malformed or too deep.
    static nlohmann::json TryParse(std::string_view text);
};

}  // namespace engine
