#pragma once
// A TrueType font (DejaVu by default) rendered by SDL_ttf into glyph atlas
// pages, one glyph per code point and pixel size, cached for the process.
// Without the font file every glyph is empty and text measures zero.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/UiDrawList.h"

namespace engine {

struct Glyph {
    const Texture2D* page = nullptr;  // null for an empty glyph (space, missing)
    UiUvRect uv;
    // The glyph's cell in pixels: its top edge is `ascent` above the baseline.
    float width = 0, height = 0;
    float advance = 0;
};

class Font {
public:
    // A DejaVu face by file stem ("DejaVuSans", "DejaVuSans-Bold"); cached.
    static std::shared_ptr<Font> Get(std::string_view name = "DejaVuSans");
    // Where the faces are looked up.
    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

    explicit Font(std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Vertical metrics in pixels at `pixelSize`: ascent above and descent below the baseline (both >= 0).
    float Ascent(int pixelSize);
    float Descent(int pixelSize);
    float LineHeight(int pixelSize);
    // Coverage of a one-line string: `alpha` is w x h, row 0 at the top; `baseline` is its row.
    void RenderMask(std::string_view utf8, int pixelSize, std::vector<std::uint8_t>& alpha, int& w, int& h,
                    float& baseline);

    // Next code point of a UTF-8 string; malformed bytes read as U+FFFD.
    static char32_t DecodeUtf8(std::string_view s, std::size_t& i);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
