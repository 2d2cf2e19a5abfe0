/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit group and cuts
 * it into four 6-bit alphabet indexes. Decoding looks up each character in a table made at compile
 * time, checks the whole text, then shifts the indexes back into bytes. Both directions share one
 * alphabet string, so they cannot disagree on it.
 */
#include "platform/storage/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Negative markers cannot collide with the alphabet indexes 0 to 63.
constexpr int kInvalid = -1;
constexpr int kPad = -2;
constexpr int kSpace = -3;

constexpr std::array<int, 256> BuildDecodeTable() {
    std::array<int, 256> table{};
    for (int& entry : table) entry = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    table['='] = kPad;
    for (unsigned char c : {' ', '\t', '\r', '\n'}) table[c] = kSpace;
    return table;
}

constexpr std::array<int, 256> kDecode = BuildDecodeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                        << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone "M" (77) gives the indexes 19 and 16, hence "TQ=="; absent bytes count as zero
        // bits.
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string symbols;  // alphabet indexes, white space dropped
    symbols.reserve(text.size());
    std::size_t padding = 0;
    for (char c : text) {
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value == kSpace) continue;
        if (value == kInvalid) return std::nullopt;
        if (value == kPad) {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after padding
        symbols += static_cast<char>(value);
    }
    const std::size_t total = symbols.size() + padding;
    // One pad completes three symbols, two pads complete two. Empty text passes and decodes to an
    // empty string.
    if (total % 4 != 0 || padding > 2 || (padding > 0 && symbols.size() % 4 + padding != 4))
        return std::nullopt;

    std::string bytes;
    bytes.reserve(symbols.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (char symbol : symbols) {
        group = group << 6 | static_cast<std::uint32_t>(symbol);
        bits += 6;
        // For "TQ==", 19 and 16 make 12 bits: the upper eight are 77 ("M"), the four left over are
        // dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(group >> bits & 0xFF);
        }
    }
    return bytes;
}
