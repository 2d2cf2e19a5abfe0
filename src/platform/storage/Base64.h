#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the user data files.
#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The decoded bytes, or none when the text is not Base64: a character outside the alphabet,
    // a length (white space ignored) that is not a multiple of 4, or misplaced padding.
    static std::optional<std::string> Decode(std::string_view text);
};
