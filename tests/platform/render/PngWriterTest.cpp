/*
 * Tests PNG encoding by taking the encoder's bytes apart again with a small reader kept here. The
 * reader walks the chunks, joins the IDAT bodies, unpacks the stored deflate blocks and returns
 * raw scanlines, which the encoding test compares with the source pixels. Because the reader
 * checks data with the writer's own Crc32 and Adler32, a separate test pins those two to known
 * values; otherwise an error in them would agree with itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PngWriter.h"

using namespace engine;

namespace {
// PNG integers are big-endian: bytes 00 00 01 2C read as 300. Nothing checks bounds, so at + 3
// must lie inside b.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// Reads back the image data of a PNG made of stored deflate blocks, checking every chunk CRC.
std::vector<std::uint8_t> StoredPixels(const std::vector<std::uint8_t>& png, int& w, int& h) {
    std::vector<std::uint8_t> z;
    for (size_t at = 8; at < png.size();) {
        const std::uint32_t len = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the four type bytes and the data but not the length field, hence len + 4
        // bytes starting at the type.
        std::span<const std::uint8_t> body(png.data() + at + 4, len + 4);
        EXPECT_EQ(PngWriter::Crc32(body), U32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            w = static_cast<int>(U32(png, at + 8));
            h = static_cast<int>(U32(png, at + 12));
        }
        if (type == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<long>(at) + 8,
                     png.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header.
    size_t at = 2;
    for (bool last = false; !last;) {
        last = z[at] & 1;
        // Deflate stores its block length low byte first, unlike the PNG fields around it, so U32
        // can't be used here.
        const size_t n = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ((n ^ 0xFFFF), static_cast<size_t>(z[at + 3] | (z[at + 4] << 8)));
        raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5,
                   z.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
    }
    EXPECT_EQ(PngWriter::Adler32(raw), U32(z, at));
    return raw;
}
}  // namespace

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    const std::string iend = "IEND", wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Crc32({reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()}),
              0xAE426082u);
    EXPECT_EQ(PngWriter::Adler32({reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()}),
              0x11E60398u);
}

TEST(PngWriterTest, EncodesEveryRowBehindANoneFilterAcrossSeveralBlocks) {
    // 200 x 100 RGBA is 80100 bytes of scanlines: two stored blocks.
    const int w = 200, h = 100;
    std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
    // A row is 800 bytes, so i / 800 adds the row number. Without it the pattern would repeat
    // every 8 rows (8 * 5600 is a multiple of 256) and swapped rows could pass.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + i / 800);
    const auto png = PngWriter::Encode(w, h, px);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    int rw = 0, rh = 0;
    const auto raw = StoredPixels(png, rw, rh);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    ASSERT_EQ(raw.size(), static_cast<size_t>((w * 4 + 1) * h));
    for (int y = 0; y < h; ++y) {
        ASSERT_EQ(raw[static_cast<size_t>(y * (w * 4 + 1))], 0);
        // Row y starts at y * 801 in the raw data, and its pixels come one byte later, after the
        // filter byte.
        ASSERT_TRUE(std::equal(px.begin() + y * w * 4, px.begin() + (y + 1) * w * 4,
                               raw.begin() + y * (w * 4 + 1) + 1));
    }
}

TEST(PngWriterTest, RejectsEmptyOrShortImages) {
    std::vector<std::uint8_t> px(16);
    EXPECT_TRUE(PngWriter::Encode(0, 4, px).empty());
    EXPECT_TRUE(PngWriter::Encode(4, 4, px).empty());  // needs 64 bytes
    // Sixteen bytes exactly fill a 2 x 2 image, so only the missing directory can make this fail.
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", 2, 2, px));
}
