#pragma once
// Encodes RGBA8 images as PNG. The pixel data goes into uncompressed
// ("stored") deflate blocks: no compression library is needed and every
// decoder reads it; screenshots are larger than they could be, which is fine.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // `rgba` holds width * height * 4 bytes, top row first.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);
    // Writes the file; false (and a log line) when it cannot.
    static bool Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

    static std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);
    static std::uint32_t Adler32(std::span<const std::uint8_t> data);
};

}  // namespace engine
