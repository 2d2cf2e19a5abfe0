/*
 * Lays out a text, draws it and finds the link under a pointer. Refresh is the centre: drawing,
 * size queries and link lookup call it first, and it rebuilds parsed_ and layout_ only when an
 * input differs from key_. Populate then turns the glyph quads of layout_ into draw-list quads,
 * and LinkAt tests a point against the same quads, so clicks match what is drawn.
 * PreferredLayoutSize measures into probe_, which leaves the cached layout alone.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A JSON value that matches neither name is read as the first pair, Wrap.
NLOHMANN_JSON_SERIALIZE_ENUM(Text::HorizontalWrapMode, {{Text::HorizontalWrapMode::Wrap, "Wrap"},
                                                        {Text::HorizontalWrapMode::Overflow, "Overflow"}})

float Text::PixelsPerUnit() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.f;
    // The generator divides by this value, so a zero or negative canvas scale falls back to 1.
    return s > 0 ? s : 1.f;
}

// sizeScale multiplies the size of each run, so best fit shrinks mixed sizes in proportion: trying
// size 20 for a fontSize of 40 gives 0.5, and a run of size 60 is laid out at 30.
TextSettings Text::SettingsFor(const Rect& area, float sizeScale) const {
    TextSettings s;
    s.area = area;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    s.pixelsPerUnit = PixelsPerUnit();
    s.sizeScale = sizeScale;
    return s;
}

// An input that affects parsing or layout must be compared here and stored in key_, or a change to
// it leaves the old layout on screen. Tint, group alpha and the outline are absent because they
// are applied while drawing.
bool Text::LayoutIsCurrent(const Rect& area, float ppu) const {
    const Key& k = key_;
    return hasLayout_ && k.text == text && k.font == font && k.fontSize == fontSize && k.color == color &&
           k.area == area && k.ppu == ppu && k.alignment == alignment && k.wrap == horizontalOverflow &&
           k.rich == supportRichText && k.bestFit == resizeTextForBestFit && k.lineSpacing == lineSpacing &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize;
}

void Text::Refresh() {
    const RectTransform* rt = rectTransform();
    const Rect area = rt ? rt->rect() : Rect{};
    const float ppu = PixelsPerUnit();
    // Compared field by field so that an unchanged text costs no allocation per frame.
    if (LayoutIsCurrent(area, ppu)) return;
    // Must run before key_ is overwritten, since key_.font still names the font that fontRef_ was
    // fetched for.
    if (!fontRef_ || font != key_.font) fontRef_ = Font::Get(font);
    // The values are matched to the members of Key by position, so both lists must keep the same
    // order.
    key_ = {text,
            font,
            fontSize,
            color,
            area,
            ppu,
            alignment,
            horizontalOverflow,
            supportRichText,
            resizeTextForBestFit,
            lineSpacing,
            resizeTextMinSize,
            resizeTextMaxSize};
    hasLayout_ = true;
    parsed_ = supportRichText ? RichTextParser::Parse(text, color, fontSize)
                              : RichTextParser::Plain(text, color, fontSize);
    // A fontSize of 0 would make the best-fit ratio below divide by zero, so such a text takes the
    // plain path.
    if (!resizeTextForBestFit || fontSize <= 0) {
        TextGenerator::Generate(*fontRef_, parsed_, SettingsFor(area, 1.f), layout_);
        return;
    }
    // Best fit: the largest size from max down to min at which the text fits its rectangle.
    for (int size = resizeTextMaxSize; size >= resizeTextMinSize; --size) {
        // Each try overwrites layout_. When no size fits, the last one tried stays: with 40 down
        // to 10, that is size 10.
        TextGenerator::Generate(*fontRef_, parsed_, SettingsFor(area, static_cast<float>(size) / fontSize),
                                layout_);
        if (layout_.size.y <= area.height + 0.01f && layout_.size.x <= area.width + 0.01f) return;
    }
}

const RichText& Text::richText() {
    Refresh();
    return parsed_;
}

const TextLayoutResult& Text::layout() {
    Refresh();
    return layout_;
}

Vector2 Text::TextSize() {
    return layout().size;
}

Vector2 Text::PreferredLayoutSize(RectTransform& self) {
    // Makes sure fontRef_ and parsed_ are set and current before they are used for measuring.
    Refresh();
    Rect area = self.rect();
    if (horizontalOverflow == HorizontalWrapMode::Overflow) area.width = 1e6f;
    // Measures at scale 1, so the preferred size follows fontSize even when best fit draws the
    // text smaller.
    TextGenerator::Generate(*fontRef_, parsed_, SettingsFor(area, 1.f), probe_);
    const bool free = horizontalOverflow == HorizontalWrapMode::Overflow;
    // Wrapped text reports -1 for its width because its lines depend on the width it is given.
    // Sizes are rounded up, so 33.2 becomes 34 and the text is not cut short by a fraction.
    return {free ? std::ceil(probe_.size.x) : -1.f, std::ceil(probe_.size.y)};
}

void Text::Populate(UiDrawList& list, const UiDrawState& base) {
    PrepareTransform();
    Refresh();
    UiDrawState state = base;
    // The whole outline is added before the first glyph, so the rim of one letter can't cover the
    // face of its neighbour.
    if (outlineColor.a > 0.f && outlineWidth > 0.f) AddOutline(list, state);
    for (const GlyphQuad& g : layout_.glyphs) {
        state.texture = g.page;
        // Tint and group alpha are multiplied in on each draw, so a fade needs no new layout:
        // alphas of 0.8, 0.5 and 0.5 give 0.2.
        Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a * groupAlpha};
        AddLocalQuad(list, state, g.rect, c, g.uv);
    }
}

// The diagonal entries have length 1 like the straight ones: a width of 2 shifts a diagonal copy
// by about 1.414 on both axes, which is again 2 units away. The caller's state is changed, so its
// texture must be set again before the next quad.
void Text::AddOutline(UiDrawList& list, UiDrawState& state) {
    // Eight copies around each glyph make an even rim; the rim keeps each run's alpha.
    static constexpr float kDirs[8][2] = {{1, 0},
                                          {-1, 0},
                                          {0, 1},
                                          {0, -1},
                                          {0.7071f, 0.7071f},
                                          {-0.7071f, 0.7071f},
                                          {0.7071f, -0.7071f},
                                          {-0.7071f, -0.7071f}};
    for (const GlyphQuad& g : layout_.glyphs) {
        state.texture = g.page;
        const Color c{outlineColor.r * tint.r, outlineColor.g * tint.g, outlineColor.b * tint.b,
                      outlineColor.a * g.color.a * tint.a * groupAlpha};
        for (const auto& d : kDirs) {
            Rect r = g.rect;
            r.x += d[0] * outlineWidth;
            r.y += d[1] * outlineWidth;
            AddLocalQuad(list, state, r, c, g.uv);
        }
    }
}

std::string Text::LinkAt(const Vector2& screenPoint) {
    Refresh();
    if (parsed_.links.empty()) return {};
    // Glyph rectangles are in the text's local space, so the point is brought there first. A point
    // in a gap between glyph rectangles hits no link.
    const Vector3 local = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.f});
    for (const GlyphQuad& g : layout_.glyphs)
        if (g.link >= 0 && g.rect.Contains({local.x, local.y}))
            return parsed_.links[static_cast<size_t>(g.link)];
    return {};
}

bool Text::AcceptsPointerEvents() const {
    // Links are tags; without "<link=" in the text there is nothing to click.
    return supportRichText && text.find("<link=") != std::string::npos;
}

void Text::OnPointerClick(PointerEventData& e) {
    const std::string name = LinkAt(e.position);
    // An empty name means that the click missed the links, so no event is raised.
    if (!name.empty()) onLinkClicked.Invoke(name);
}

// Values written through these fields need no extra call to take effect, as the next Refresh
// compares them with key_.
void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("horizontalOverflow", horizontalOverflow);
    r.Field("supportRichText", supportRichText);
    r.Field("lineSpacing", lineSpacing);
    r.Field("outlineColor", outlineColor);
    r.Field("outlineWidth", outlineWidth);
    r.Field("resizeTextForBestFit", resizeTextForBestFit);
    r.Field("resizeTextMinSize", resizeTextMinSize);
    r.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
