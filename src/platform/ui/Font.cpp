/*
 * Loads TrueType faces through SDL_ttf and rasterises glyphs on demand into shared atlas pages.
 * GetGlyph looks in the glyph map first; on a miss Render measures and draws the glyph, Blit
 * copies its coverage, and Reserve finds the room. Faces open once per pixel size and, like glyphs
 * and pages, stay until the font is destroyed. RenderMask bypasses the atlas and returns a whole
 * string as a coverage bitmap. The mutex in Get covers only the cache of fonts, not work on a
 * font.
 */
#include "platform/ui/Font.h"

#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {
// A page holds the game's usual sizes of one font; each costs its pixels twice (here and in the
// renderer), so pages start small and another is added only when one fills.
constexpr int kPageSize = 512;
// Empty pixels between cells, so filtered sampling at a glyph's edge does not pick up its
// neighbour.
constexpr int kGlyphPad = 1;

bool InitTtf() {
    // The static runs this once per process; a failure is remembered and not retried.
    static const bool ok = [] {
        if (TTF_Init() == 0) return true;
        spdlog::error("SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

struct Font::Impl {
    std::string file;
    bool ok = false;
    std::unordered_map<int, TTF_Font*> faces;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    // Glyphs keep raw pointers to pages, so each page is allocated separately and its address
    // survives growth of the vector.
    std::vector<std::unique_ptr<Texture2D>> pages;
    int penX = kPageSize, penY = 0, rowHeight = 0;
    Glyph empty;

    TTF_Font* Face(int px) {
        if (!ok) return nullptr;
        if (auto it = faces.find(px); it != faces.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (!f) spdlog::error("font {} at {} px failed to open: {}", file, px, TTF_GetError());
        // A failed open is stored as null too, so it is logged once per size and not tried again.
        faces.emplace(px, f);
        return f;
    }

    // Shelf packing: glyphs fill rows left to right; a full page starts another.
    Texture2D& Reserve(int w, int h, int& x, int& y) {
        // With the pen at 495, a glyph 20 wide needs 495 + 20 + 1 = 516 of 512 pixels and moves to
        // a new row.
        if (penX + w + kGlyphPad > kPageSize) {
            penX = kGlyphPad;
            penY += rowHeight + kGlyphPad;
            rowHeight = 0;
        }
        // Tested after the row break, since that is what moves penY down. Earlier pages are never
        // revisited.
        if (pages.empty() || penY + h + kGlyphPad > kPageSize) {
            pages.push_back(std::make_unique<Texture2D>(kPageSize, kPageSize));
            pages.back()->name = "glyphs:" + file;
            penX = penY = kGlyphPad;
            rowHeight = 0;
        }
        x = penX;
        y = penY;
        penX += w + kGlyphPad;
        // The tallest glyph of the row decides where the next row starts.
        rowHeight = std::max(rowHeight, h);
        return *pages.back();
    }

    Glyph Render(char32_t cp, int px) {
        Glyph g;
        TTF_Font* face = Face(px);
        if (!face) return g;
        int minx, maxx, miny, maxy, adv = 0;
        if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return g;
        // Stored before drawing, so a glyph whose image fails or is empty still moves the text on.
        g.advance = static_cast<float>(adv);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
        if (!s) return g;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return g;
        Blit(*rgba, g);
        SDL_FreeSurface(rgba);
        return g;
    }

    void Blit(SDL_Surface& s, Glyph& g) {
        // A glyph that cannot fit on a page keeps a null page and only its advance.
        if (s.w <= 0 || s.h <= 0 || s.w >= kPageSize || s.h >= kPageSize) return;
        int x = 0, y = 0;
        Texture2D& page = Reserve(s.w, s.h, x, y);
        for (int row = 0; row < s.h; ++row) {
            const auto* src = static_cast<const std::uint8_t*>(s.pixels) + row * s.pitch;
            // RGBA32 is a byte order, so alpha is byte 3 on any platform. Colour stays white,
            // leaving the tint to the draw call.
            for (int col = 0; col < s.w; ++col)
                page.SetPixel(x + col, y + row, 255, 255, 255, src[col * 4 + 3]);
        }
        page.MarkDirty();
        const float inv = 1.f / kPageSize;
        g.page = &page;
        g.uv = {x * inv, y * inv, (x + s.w) * inv, (y + s.h) * inv};
        g.width = static_cast<float>(s.w);
        g.height = static_cast<float>(s.h);
    }
};

std::shared_ptr<Font> Font::Get(std::string_view name) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    std::lock_guard guard(lock);
    const std::string key(name.empty() ? "DejaVuSans" : name);
    auto& slot = cache[key];
    // An unusable font is cached as well; callers see it through valid().
    if (!slot) slot = std::make_shared<Font>(std::string(kFontDir) + key + ".ttf");
    return slot;
}

Font::Font(std::string file) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
    impl_->ok = InitTtf();
    // Opening one size proves the file usable. On failure ok turns false, and later Face and
    // GetGlyph calls return early.
    if (impl_->ok && !impl_->Face(14)) impl_->ok = false;
}

Font::~Font() {
    for (auto& [px, f] : impl_->faces)
        if (f) TTF_CloseFont(f);
}

bool Font::valid() const {
    return impl_->ok;
}

const Glyph& Font::GetGlyph(char32_t cp, int px) {
    if (!impl_->ok || px <= 0) return impl_->empty;
    // Code point above, size in the low 16 bits: 'A' (0x41) at 16 px gives 0x410010.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(px & 0xFFFF);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    // References into an unordered_map survive rehashing, so a returned glyph stays valid as
    // others are added.
    return impl_->glyphs.emplace(key, impl_->Render(cp, px)).first->second;
}

float Font::Ascent(int px) {
    TTF_Font* f = impl_->Face(px);
    return f ? static_cast<float>(TTF_FontAscent(f)) : 0.f;
}

float Font::Descent(int px) {
    TTF_Font* f = impl_->Face(px);
    // SDL_ttf reports descent as a negative number below the baseline; the sign is flipped to give
    // a distance.
    return f ? static_cast<float>(-TTF_FontDescent(f)) : 0.f;
}

float Font::LineHeight(int px) {
    TTF_Font* f = impl_->Face(px);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.f;
}

void Font::RenderMask(std::string_view utf8, int px, std::vector<std::uint8_t>& alpha, int& w, int& h,
                      float& baseline) {
    // Outputs are cleared first, so every early return leaves an empty mask of size 0 x 0.
    w = h = 0;
    baseline = 0;
    alpha.clear();
    TTF_Font* f = impl_->Face(px);
    if (!f || utf8.empty()) return;
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    w = rgba->w;
    h = rgba->h;
    alpha.resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        // Surface rows may be padded to pitch bytes, while alpha is packed at exactly w per row.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < w; ++col) alpha[static_cast<std::size_t>(row) * w + col] = src[col * 4 + 3];
    }
    baseline = static_cast<float>(TTF_FontAscent(f));
    SDL_FreeSurface(rgba);
}

// Needs i < s.size() and moves i past what it read. E2 82 AC has two extra bytes: 0x2, then 0x82,
// then 0x20AC.
char32_t Font::DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    // A continuation byte (0x80 to 0xBF) cannot start a sequence; it alone is consumed.
    if (extra < 0) return U'\uFFFD';
    char32_t cp = b0 & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call starts decoding at it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace engine
