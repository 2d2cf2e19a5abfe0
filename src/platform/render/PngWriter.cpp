/*
 * Builds a PNG in memory and saves it. Encode puts a filter byte before each pixel row, StoredZlib
 * wraps the rows in a zlib stream, and PutChunk frames header, data and end marker with their
 * length and checksum. Write opens the file only after encoding has succeeded, so bad dimensions
 * or too few pixels leave an existing file untouched.
 */
#include "platform/render/PngWriter.h"

#include <spdlog/spdlog.h>
#include <array>
#include <fstream>

namespace engine {

namespace {
// Most significant byte first, as PNG requires: 0x01020304 goes out as 01 02 03 04.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, which is why typeAt is taken
    // after the length is written.
    PutU32(out, PngWriter::Crc32(std::span(out).subspan(typeAt, 4 + data.size())));
}

// zlib stream of stored blocks (at most 65535 bytes each).
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    // For 70000 bytes this makes blocks of 65535 and 4465, only the second flagged as last. The
    // test comes at the end so that empty input still gets its one final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is followed by its complement, both low byte first: n = 5 gives 05 00 FA FF.
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PutU32(z, PngWriter::Adler32(raw));
    return z;
}
}  // namespace

// The inversion on entry and exit lets a previous result be passed as crc to continue over more
// data.
std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : data) {
        // Reducing at every byte keeps both sums under 65521, so each fits its 16-bit half of the
        // result.
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    // An empty result means failure, which Write relies on. Bytes beyond the last row are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<size_t>(height)) return {};
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const auto* start = rgba.data() + row * static_cast<size_t>(y);
        raw.insert(raw.end(), start, start + row);
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    const auto png = Encode(width, height, rgba);
    if (png.empty()) {
        spdlog::error("cannot encode a {}x{} image", width, height);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        spdlog::error("cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace engine
