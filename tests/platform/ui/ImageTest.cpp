/*
 * Tests how images become triangles and how sprite recipes become pixels. The fill tests call the
 * radial polygon code directly and judge it by area and by sample points, using the two helpers,
 * which read the result as a triangle fan. The drawing tests look at the vertices an image emits
 * for its filled part. The recipe tests build a sprite from JSON and read its RGBA bytes, the last
 * one comparing every pixel with a coverage worked out from the shape's geometry.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "UiFixture.h"

using namespace engine;

namespace {
// Adds up the triangles (first point, point i, point i + 1), each half the absolute cross product
// of two sides, so the winding does not matter. For (0,0), (200,0), (200,100) that is 200 * 100 /
// 2 = 10000. Fewer than three points give 0.
float PolygonArea(const std::vector<Vector2>& fan) {
    float a = 0;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // fan.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

// A point is in a triangle when it is not on different sides of its edges. For (0,0), (100,0),
// (0,100) the point (20,20) gives 2000, 6000, 2000: inside. The point (80,80) gives 8000 and
// -6000: outside. A zero has neither sign, so a point on an edge counts as inside.
bool FanContains(const std::vector<Vector2>& fan, const Vector2& p) {
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}
}  // namespace

TEST(ImageFillTest, RadialFillCoversItsShareOfTheRectangle) {
    const Rect r{0, 0, 200, 100};
    std::vector<Vector2> fan;
    for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.f})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                Image::RadialFillPolygon(r, amount, origin, cw, fan);
                // Equal angles do not cover equal areas of a non-square rectangle, so check at
                // the quarter marks, where the share is exact by symmetry.
                if (std::fmod(amount * 4.f, 1.f) < 1e-4f) {
                    // Reached for 0.25, 0.5 and 1 only. A quarter of 200 x 100 must come to 5000
                    // from each origin and in both directions.
                    EXPECT_NEAR(PolygonArea(fan), amount * r.width * r.height, 0.5f)
                        << amount << " origin " << origin << " cw " << cw;
                }
                EXPECT_LE(PolygonArea(fan), r.width * r.height + 0.5f);
            }
    // The fan still holds the last full polygon, so this also shows that a zero amount empties it.
    Image::RadialFillPolygon(r, 0.f, 0, true, fan);
    EXPECT_TRUE(fan.empty());
}

// Origin 2 is the top edge and 0 the bottom one, with y pointing up. Each sample point lies well
// inside its quadrant, away from the borders where rounding could tip it.
TEST(ImageFillTest, RadialFillSweepsFromItsOriginInItsDirection) {
    const Rect r{0, 0, 100, 100};
    std::vector<Vector2> fan;
    // From the top, clockwise, a quarter covers the upper-right quadrant only.
    Image::RadialFillPolygon(r, 0.25f, 2, true, fan);
    EXPECT_TRUE(FanContains(fan, {80, 80}));
    EXPECT_FALSE(FanContains(fan, {20, 80}));
    EXPECT_FALSE(FanContains(fan, {80, 20}));
    // Counter-clockwise from the top: the upper-left quadrant.
    Image::RadialFillPolygon(r, 0.25f, 2, false, fan);
    EXPECT_TRUE(FanContains(fan, {20, 80}));
    EXPECT_FALSE(FanContains(fan, {80, 80}));
    // From the bottom, clockwise, three quarters leave the lower-right quadrant empty.
    Image::RadialFillPolygon(r, 0.75f, 0, true, fan);
    // Clockwise from the bottom goes left first, then over the top and down the right side, so the
    // lower-right quadrant would come last.
    EXPECT_TRUE(FanContains(fan, {20, 20}));
    EXPECT_TRUE(FanContains(fan, {20, 80}));
    EXPECT_TRUE(FanContains(fan, {80, 80}));
    EXPECT_FALSE(FanContains(fan, {80, 20}));
}

class ImageDrawTest : public UiFixture {};

TEST_F(ImageDrawTest, FilledImagesEmitOnlyTheirFilledPart) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeRect(canvas->transform(), "Bar", {200, 20}, {0, 0}, {0, 0});
    // With anchor and pivot both at the corner the bar starts at x 0, so its right end is the
    // filled width itself: 0.3 * 200 = 60.
    rt->pivot = {0, 0};
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.3f;
    ui_->Layout();
    UiDrawList list;
    ui_->Fill(list);
    // Two triangles: a horizontal fill is still a plain rectangle.
    ASSERT_EQ(list.vertices().size(), 6u);
    float maxX = 0;
    for (const UiVertex& v : list.vertices()) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 60.f, 0.01f);
    EXPECT_EQ(list.vertices()[0].color, (Color{1, 0, 0, 1}));

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.f;
    // Cleared so that the bar's six vertices cannot be taken for output of the zero fill.
    list.Clear();
    ui_->Fill(list);
    EXPECT_TRUE(list.empty());
    img->fillAmount = 0.5f;
    ui_->Fill(list);
    EXPECT_EQ(list.vertices().size() % 3, 0u);
    // Half a turn from the middle of an edge passes two corners. Centre, start, two corners and
    // end make three triangles, so nine vertices at least.
    EXPECT_GE(list.vertices().size(), 9u);
}

TEST_F(ImageDrawTest, RadialGradientFadesSmoothlyFromItsCentre) {
    // A vignette's recipe: clear inside radius 8, full red at 24 and beyond.
    const auto recipe = nlohmann::json::parse(R"({
        "width": 64, "height": 64,
        "shapes": [{"type": "radialGradient", "center": [32, 32], "innerRadius": 8, "radius": 24,
                    "innerColor": "#FF000000", "color": "#FF0000FF"}]})");
    auto sprite = Sprite::FromRecipe(recipe, "vignette");
    ASSERT_TRUE(sprite);
    const Texture2D& t = *sprite->texture();
    // Rows follow one another with four bytes a pixel, and the fourth is alpha.
    auto alpha = [&](int x, int y) { return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 32), 0);
    EXPECT_EQ(alpha(36, 32), 0) << "still inside the inner radius";
    EXPECT_EQ(alpha(60, 32), 255);
    EXPECT_EQ(alpha(0, 0), 255) << "the corners beyond the radius take the outer colour";
    // Along a radius the alpha only grows, by small steps: no band or ring shows.
    int last = 0;
    for (int x = 32; x < 64; ++x) {
        EXPECT_GE(alpha(x, 32), last) << "at x " << x;
        // An even rise from 8 to 24 would add 255 / 16, about 16, per pixel. A limit of 40 leaves
        // room for a curved ramp but not for a hard edge.
        EXPECT_LE(alpha(x, 32) - last, 40) << "at x " << x;
        last = alpha(x, 32);
    }
}

TEST_F(ImageDrawTest, SpriteRecipeRasterizesShapes) {
    const auto recipe = nlohmann::json::parse(R"({
        "width": 64, "height": 32,
        "shapes": [
            {"type": "roundedRect", "rect": [0, 0, 64, 32], "radius": 8, "color": "#0000FFFF"},
            {"type": "circle", "center": [16, 16], "radius": 10, "color": "#FF0000FF"},
            {"type": "ring", "center": [48, 16], "radius": 12, "thickness": 3, "color": "#00FF00FF"}
        ]})");
    auto sprite = Sprite::FromRecipe(recipe, "test");
    ASSERT_TRUE(sprite);
    const Texture2D& t = *sprite->texture();
    // Painted when first read, so the menus' many hidden sprites cost nothing at start-up.
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(sprite->size(), Vector2(64, 32)) << "the size is known before painting";
    // Taken before px is first called, because reading the pixels paints them and raises the
    // version.
    const auto version = t.version();
    auto px = [&](int x, int y) { return &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4]; };
    EXPECT_EQ(px(0, 0)[3], 0) << "rounded corner is transparent";
    EXPECT_EQ(px(16, 16)[0], 255) << "circle centre is red";
    EXPECT_EQ(px(48, 16)[2], 255) << "ring hole shows the blue panel";
    // The band lies between 9 and 12 from the ring's centre, and this pixel's middle is about 10.5
    // away.
    EXPECT_EQ(px(48, 5)[1], 255) << "ring band is green";
    EXPECT_EQ(px(32, 2)[2], 255) << "panel edge is blue";
    EXPECT_TRUE(t.painted());
    EXPECT_GT(t.version(), version) << "the renderer uploads the painted pixels";

    // A recipe with an unknown shape or without width gives no sprite at all, not an empty one.
    EXPECT_FALSE(Sprite::FromRecipe(nlohmann::json::parse(R"({"width": 8, "height": 8,
        "shapes": [{"type": "star"}]})"),
                                    "bad"));
    EXPECT_FALSE(Sprite::FromRecipe(nlohmann::json::parse(R"({"width": 0, "height": 8})"), "empty"));
}

TEST_F(ImageDrawTest, CirclesAndRingsCoverEachPixelByItsExactDistance) {
    // Large rings skip the square root for pixels wholly covered or bare; every pixel must still
    // get the coverage its exact distance from the edge gives, the anti-aliased rim included.
    struct Case {
        float cx, cy, radius, thickness;  // thickness 0: a filled circle
    };
    // Besides plain shapes: centres off the pixel grid, a hole of radius 0.5, a ring whose outer
    // edge is beyond the image, a circle and a ring band thinner than a pixel, and a circle
    // centred on the image's corner.
    const Case cases[] = {{32, 32, 20, 0},           {31.3f, 30.7f, 9.6f, 0}, {32, 32, 28, 6},
                          {20.5f, 40.2f, 30, 29.5f}, {32, 32, 90, 70},        {32, 32, 0.4f, 0},
                          {32, 32, 3, 0.2f},         {64, 64, 50, 0}};
    for (const Case& k : cases) {
        nlohmann::json shape = {{"center", {k.cx, k.cy}}, {"radius", k.radius}, {"color", "#FF0000FF"}};
        shape["type"] = k.thickness > 0 ? "ring" : "circle";
        if (k.thickness > 0) shape["thickness"] = k.thickness;
        auto sprite = Sprite::FromRecipe({{"width", 64}, {"height", 64}, {"shapes", {shape}}}, "circle");
        ASSERT_TRUE(sprite);
        const Texture2D& t = *sprite->texture();
        int partial = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Distance from the pixel's middle to the outer edge, negative inside the circle.
                const float d = std::hypot(x + 0.5f - k.cx, y + 0.5f - k.cy) - k.radius;
                // A ring has a second edge, and the larger value wins. With radius 28 and
                // thickness 6, a pixel 20 from the centre has d = -8 and -d - 6 = 2, so it is in
                // the hole.
                const float edge = k.thickness > 0 ? std::max(d, -d - k.thickness) : d;
                // Half covered on the edge itself, full from half a pixel inside, bare from half a
                // pixel outside.
                const auto alpha = Texture2D::ToByte(std::clamp(0.5f - edge, 0.f, 1.f));
                const std::uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * 64 + x) * 4];
                // ASSERT ends the test at the first wrong pixel, where EXPECT could report
                // thousands.
                ASSERT_EQ(p[3], alpha) << "radius " << k.radius << " at " << x << "," << y;
                // Red stays at 255 on the rim too: only alpha carries the coverage, the colour is
                // not darkened by it.
                ASSERT_EQ(p[0], alpha > 0 ? 255 : 0) << "radius " << k.radius << " at " << x << "," << y;
                partial += alpha > 0 && alpha < 255;
            }
        if (k.radius > 1) {
            EXPECT_GT(partial, 0) << "radius " << k.radius << ": the rim is smoothed";
        }
    }
}
