#include "platform/ui/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/JsonTypes.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A half-open pixel range: x1 and y1 are not painted.
struct Box {
    int x0, y0, x1, y1;
};

void Blend(Texture2D& t, int x, int y, const Color& c, float coverage) {
    const float sa = c.a * std::clamp(coverage, 0.f, 1.f);
    if (sa <= 0.f || x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
    if (sa >= 1.f) {
        // An opaque paint hides what was under it: the mix below gives exactly these bytes.
        p[0] = Texture2D::ToByte(c.r), p[1] = Texture2D::ToByte(c.g), p[2] = Texture2D::ToByte(c.b);
        p[3] = 255;
        return;
    }
    const float da = p[3] / 255.f;
    const float oa = sa + da * (1.f - sa);
    auto mix = [&](float s, std::uint8_t d) { return (s * sa + d / 255.f * da * (1.f - sa)) / oa; };
    p[0] = Texture2D::ToByte(mix(c.r, p[0]));
    p[1] = Texture2D::ToByte(mix(c.g, p[1]));
    p[2] = Texture2D::ToByte(mix(c.b, p[2]));
    p[3] = Texture2D::ToByte(oa);
}

// Fills the pixels of `box` with coverage 0.5 - signedDistance(pixel centre).
template <class Sdf>
void Fill(Texture2D& t, Box b, const Color& c, Sdf sdf) {
    // Clipping to an empty texture leaves no pixels to visit, so a recipe can be checked without
    // painting.
    b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, t.width()), b.y1 = std::min(b.y1, t.height());
    // A pixel centre on the edge gets coverage 0.5, one half a pixel inside gets 1 and one half a
    // pixel outside gets 0.
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) Blend(t, x, y, c, 0.5f - sdf(x + 0.5f, y + 0.5f));
}

// The extra pixel on each side leaves room for partly covered pixels just outside the edge.
Box Around(float x0, float y0, float x1, float y1) {
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

float RoundedBoxSdf(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // Measures from the centre of the corner arc, folded into one quadrant. With half sizes 10 and
    // r 4, a point 10 to the right of the centre has qx 4 and qy -6, giving 4 + 0 - 4 = 0, the
    // edge. The centre itself gives -6 - 4 = -10.
    const float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A shape with a positive stroke keeps only a band of that width inside its edge.
float Stroked(float d, float stroke) {
    // With a stroke of 3, a point 1 inside gives max(-1, -2) = -1 and is kept, while one 5 inside
    // gives max(-5, 2) = 2 and is left out.
    return stroke > 0 ? std::max(d, -d - stroke) : d;
}

Color ColorOf(const Json& s) {
    return s.contains("color") ? s.at("color").get<Color>() : Color::White();
}

void PaintRoundedRect(const Json& s, Texture2D& t) {
    const auto r = s.at("rect").get<std::vector<float>>();
    if (r.size() != 4) throw std::runtime_error("rect needs [x, y, w, h]");
    const float hw = r[2] * 0.5f, hh = r[3] * 0.5f, cx = r[0] + hw, cy = r[1] + hh;
    // Half the shorter side is the limit, beyond which the corner arcs would overlap. A 40 by 20
    // rectangle with radius 50 gets 10 and becomes a pill.
    const float radius = std::clamp(s.value("radius", 0.f), 0.f, std::min(hw, hh));
    const float stroke = s.value("stroke", 0.f);
    Fill(t, Around(r[0], r[1], r[0] + r[2], r[1] + r[3]), ColorOf(s),
         [&](float x, float y) { return Stroked(RoundedBoxSdf(x, y, cx, cy, hw, hh, radius), stroke); });
}

// The distances from a circle's centre between which its pixels are wholly covered (coverage
// 1 or more) and beyond which they are bare (0 or less), each drawn in by a safety margin, so
// that a pixel found inside a band by its squared distance gets the coverage the exact distance
// would give it. A large ring (the tutorial's spotlight covers a whole 1024-pixel bitmap) then
// takes no square root for nearly all its pixels.
struct CircleBands {
    float fullIn2, fullOut2, bareIn2, bareOut2;

    CircleBands(float radius, float thickness) {
        const float margin = 0.01f + std::abs(radius) * 1e-5f;
        // A distance at or below zero bounds nothing: -1 lies below every squared distance.
        auto sq = [](float r) { return r > 0 ? r * r : -1.f; };
        const bool holed = thickness > 0;
        const float hole = radius - thickness;
        fullIn2 = holed ? sq(hole + 0.5f + margin) : -1.f;
        fullOut2 = sq(radius - 0.5f - margin);
        bareIn2 = holed ? sq(hole - 0.5f - margin) : -1.f;
        bareOut2 = sq(radius + 0.5f + margin);
    }
};

void PaintCircle(const Json& s, Texture2D& t, float thickness) {
    const Vector2 c = s.at("center").get<Vector2>();
    const float radius = s.at("radius").get<float>();
    const CircleBands bands(radius, thickness);
    Fill(t, Around(c.x - radius, c.y - radius, c.x + radius, c.y + radius), ColorOf(s),
         [&](float x, float y) {
             const float dx = x - c.x, dy = y - c.y, d2 = dx * dx + dy * dy;
             if (d2 > bands.bareOut2 || d2 < bands.bareIn2) return 1.f;
             if (d2 < bands.fullOut2 && d2 > bands.fullIn2) return -1.f;
             return Stroked(std::hypot(dx, dy) - radius, thickness);
         });
}

// A smooth fade from `innerColor` within `innerRadius` of the centre to `color` at `radius` and
// beyond, over the whole bitmap: a vignette, a soft shadow, the glow of a flash. The fade eases in
// and out, so no ring shows where it starts or ends.
void PaintRadialGradient(const Json& s, Texture2D& t) {
    const Vector2 c = s.at("center").get<Vector2>();
    const float outer = s.at("radius").get<float>();
    const float inner = std::clamp(s.value("innerRadius", 0.f), 0.f, outer);
    const Color in = s.contains("innerColor") ? s.at("innerColor").get<Color>() : Color{1, 1, 1, 0};
    const Color out = ColorOf(s);
    const float span = std::max(outer - inner, 1e-3f);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float f = std::clamp((std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) - inner) / span, 0.f, 1.f);
            const float k = f * f * (3.f - 2.f * f);
            const Color col{in.r + (out.r - in.r) * k, in.g + (out.g - in.g) * k, in.b + (out.b - in.b) * k,
                            in.a + (out.a - in.a) * k};
            Blend(t, x, y, {col.r, col.g, col.b, 1.f}, col.a);
        }
}

float SegmentDistance(float px, float py, const Vector2& a, const Vector2& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // The nearest point is the projection onto the line, held between both ends. A segment of zero
    // length falls back to its first point, which avoids dividing by zero.
    const float h = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(px - a.x - dx * h, py - a.y - dy * h);
}

void PaintPolygon(const Json& s, Texture2D& t) {
    const auto pts = s.at("points").get<std::vector<Vector2>>();
    if (pts.size() < 3) throw std::runtime_error("polygon needs at least 3 points");
    Vector2 lo = pts[0], hi = pts[0];
    for (const Vector2& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Fill(t, Around(lo.x, lo.y, hi.x, hi.y), ColorOf(s), [&](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes by itself.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(x, y, pts[i], pts[j]));
            // Each edge crossed to the right of the pixel flips inside, so regions covered twice
            // become holes. The uneven comparison counts a shared corner once and skips horizontal
            // edges, which would divide by zero.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    });
}

void PaintText(const Json& s, Texture2D& t) {
    auto font = Font::Get(s.value("font", std::string("DejaVuSans-Bold")));
    // All fields are read before the early return for an empty target, so a missing or mistyped
    // one still fails when the recipe is checked.
    const std::string text = s.at("text").get<std::string>();
    const int size = std::max(1, s.value("size", 32));
    const Vector2 c = s.at("center").get<Vector2>();
    const Color col = ColorOf(s);
    if (t.width() == 0 || t.height() == 0) return;  // a recipe being checked
    std::vector<std::uint8_t> mask;
    int w = 0, h = 0;
    float baseline = 0;
    font->RenderMask(text, size, mask, w, h, baseline);
    // Centres the rendered mask on the given point. The loops below do not clip, because Blend
    // ignores pixels outside the texture.
    const int ox = static_cast<int>(std::lround(c.x - w * 0.5f)),
              oy = static_cast<int>(std::lround(c.y - h * 0.5f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Blend(t, ox + x, oy + y, col, mask[static_cast<size_t>(y) * w + x] / 255.f);
}

void PaintSprite(const Json& s, Texture2D& t, int depth) {
    if (depth > 8) throw std::runtime_error("sprite recipes nest too deep");
    auto sub = Resources::Load<Sprite>(s.at("sprite").get<std::string>());
    // A nested sprite that does not load is skipped without failing the rest of the recipe.
    if (!sub) return;
    const auto r = s.at("rect").get<std::vector<float>>();
    // Width and height must be positive because the sampling below divides by them.
    if (r.size() != 4 || r[2] <= 0 || r[3] <= 0) throw std::runtime_error("rect needs [x, y, w, h]");
    const Texture2D& src = *sub->texture();
    const Color tintCol = ColorOf(s);
    // Only the pixels inside the target: an empty target (a recipe being checked) paints none.
    const int y0 = std::max(static_cast<int>(r[1]), 0),
              y1 = std::min(static_cast<int>(r[1] + r[3]), t.height());
    const int x0 = std::max(static_cast<int>(r[0]), 0),
              x1 = std::min(static_cast<int>(r[0] + r[2]), t.width());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Takes the nearest source pixel through the target pixel's centre. A source 64 wide
            // drawn 32 wide at x 0 maps pixel 0 to 0.5 / 32 * 64 = 1. The clamp keeps rounding at
            // the borders from reading outside the source.
            const int sx =
                std::clamp(static_cast<int>((x + 0.5f - r[0]) / r[2] * src.width()), 0, src.width() - 1);
            const int sy =
                std::clamp(static_cast<int>((y + 0.5f - r[1]) / r[3] * src.height()), 0, src.height() - 1);
            const std::uint8_t* p = &src.pixels()[(static_cast<size_t>(sy) * src.width() + sx) * 4];
            // The source's alpha is passed to Blend as coverage, where it multiplies the tint's
            // alpha. Without a color the tint is white and the source colours stay as they are.
            const Color c{p[0] / 255.f * tintCol.r, p[1] / 255.f * tintCol.g, p[2] / 255.f * tintCol.b,
                          tintCol.a};
            Blend(t, x, y, c, p[3] / 255.f);
        }
}

}  // namespace

void SpriteRasterizer::Paint(const Json& shapes, Texture2D& t, int depth) {
    if (!shapes.is_array()) throw std::runtime_error("\"shapes\" must be an array");
    for (const Json& s : shapes) {
        const std::string type = s.at("type").get<std::string>();
        if (type == "roundedRect" || type == "rect")
            PaintRoundedRect(s, t);
        else if (type == "circle")
            PaintCircle(s, t, s.value("stroke", 0.f));
        else if (type == "ring")
            PaintCircle(s, t, std::max(s.at("thickness").get<float>(), 0.01f));
        else if (type == "polygon")
            PaintPolygon(s, t);
        else if (type == "radialGradient")
            PaintRadialGradient(s, t);
        else if (type == "text")
            PaintText(s, t);
        else if (type == "sprite")
            PaintSprite(s, t, depth + 1);
        else
            throw std::runtime_error("unknown shape type \"" + type + "\"");
    }
    t.MarkDirty();
}

}  // namespace engine
