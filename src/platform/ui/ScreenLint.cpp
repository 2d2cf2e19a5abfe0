#include "platform/ui/ScreenLint.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawnCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {
using Item = UiSystem::Item;
using Faults = std::vector<std::string>;
constexpr float kSlack = 1.f;         // screen pixels a widget may stray over an edge (rounding)
constexpr float kTextSlack = 2.f;     // canvas units a text may exceed its rectangle
constexpr float kOpaqueOver = 0.5f;   // a widget drawn over a text this opaque hides it
constexpr float kSceneShows = 0.95f;  // below this coverage the 3D scene shows behind a text

std::string PathOf(const GameObject* go) {
    return go->transform()->HierarchyPath();
}

bool IsInside(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

Rect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Area(const Rect& r) {
    return r.width * r.height;
}

bool Within(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

std::string Describe(const Rect& r) {
    return fmt::format("[{:.0f}, {:.0f}, {:.0f} x {:.0f}]", r.x, r.y, r.width, r.height);
}

bool Shown(const Item& it) {
    return it.visible && Area(it.bounds) > 0 && it.graphic->isActiveAndEnabled() &&
           it.graphic->FinalColor().a > DrawnCheck::kMinAlpha;
}

// Where a text's glyphs land on the screen (a text's box is often wider than what it writes).
Rect GlyphBounds(Text& text, const Rect& screen) {
    const Rect local = text.rectTransform()->rect();
    const auto& glyphs = text.layout().glyphs;
    if (glyphs.empty() || local.width <= 0 || local.height <= 0) return {};
    Vector2 lo = glyphs.front().rect.min(), hi = glyphs.front().rect.max();
    for (const GlyphQuad& g : glyphs) {
        lo = {std::min(lo.x, g.rect.x), std::min(lo.y, g.rect.y)};
        hi = {std::max(hi.x, g.rect.xMax()), std::max(hi.y, g.rect.yMax())};
    }
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    return Rect::MinMax({screen.x + (lo.x - local.x) * sx, screen.y + (lo.y - local.y) * sy},
                        {screen.x + (hi.x - local.x) * sx, screen.y + (hi.y - local.y) * sy});
}

// A band across the whole screen one way and within it the other (a banner, a backdrop): reaching
// past the edges it runs across hides nothing.
bool AcrossTheScreen(const Rect& r, const Rect& screen) {
    const bool acrossX = r.x <= screen.x && r.xMax() >= screen.xMax();
    const bool acrossY = r.y <= screen.y && r.yMax() >= screen.yMax();
    const bool withinX = r.x >= screen.x - kSlack && r.xMax() <= screen.xMax() + kSlack;
    const bool withinY = r.y >= screen.y - kSlack && r.yMax() <= screen.yMax() + kSlack;
    return (acrossX && (acrossY || withinY)) || (acrossY && withinX);
}

// What of the item can show: its rectangle cut by its mask.
Rect ShownRect(const Item& it) {
    return it.clipped ? it.bounds.Intersect(it.clip) : it.bounds;
}

float ReferenceScale(const Graphic* g) {
    const Canvas* c = g->canvas();
    while (c && !c->isRootCanvas()) {
        const Transform* up = c->transform()->parent();
        const Canvas* next = up ? up->gameObject()->GetComponentInParent<Canvas>() : nullptr;
        if (!next) break;
        c = next;
    }
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.f;
}

// ---- contrast --------------------------------------------------------------------------

float Channel(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const Color& c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& top, const Color& under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a),
            a + under.a * (1 - a)};
}

// The colour an image draws at a screen point: its colour times its sprite's texel there.
Color ImageColourAt(const Image& image, const Rect& bounds, const Vector2& p) {
    Color c = image.FinalColor();
    const Sprite* sprite = image.sprite().get();
    const Texture2D* tex = sprite ? sprite->texture() : nullptr;
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || tex->pixels().empty()) return c;
    // A sliced sprite's middle is its fill; a simple one maps over the rectangle.
    float u = 0.5f, v = 0.5f;
    if (image.type == Image::Type::Simple && bounds.width > 0 && bounds.height > 0) {
        u = std::clamp((p.x - bounds.x) / bounds.width, 0.f, 1.f);
        v = std::clamp((p.y - bounds.y) / bounds.height, 0.f, 1.f);
    }
    const int x = std::min(tex->width() - 1, static_cast<int>(u * static_cast<float>(tex->width())));
    const int y =
        std::min(tex->height() - 1, static_cast<int>((1.f - v) * static_cast<float>(tex->height())));
    const std::uint8_t* px = &tex->pixels()[(static_cast<size_t>(y) * tex->width() + x) * 4];
    return {c.r * px[0] / 255.f, c.g * px[1] / 255.f, c.b * px[2] / 255.f, c.a * px[3] / 255.f};
}

// The images drawn before `index` at a point, laid over each other; alpha says how much they cover.
Color BackdropAt(const std::vector<Item>& items, size_t index, const Vector2& p) {
    Color under{0, 0, 0, 0};
    for (size_t i = 0; i < index; ++i) {
        const Item& it = items[i];
        const auto* image = dynamic_cast<const Image*>(it.graphic);
        if (!image || !Shown(it) || !ShownRect(it).Contains(p)) continue;
        under = Over(ImageColourAt(*image, it.bounds, p), under);
    }
    return under;
}

Color PixelAt(const ScreenLint::Pixels& px, const Vector2& p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, px.width - 1);
    const int y = std::clamp(px.height - 1 - static_cast<int>(p.y), 0, px.height - 1);
    const std::uint8_t* c = &(*px.rgba)[(static_cast<size_t>(y) * px.width + x) * 4];
    return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1.f};
}

// The frame's colour around a text: the median by luminance of the pixels in its rectangle that
// no glyph covers.
bool PixelBackdrop(const ScreenLint::Pixels& px, Text& text, const Rect& screen, Color& out) {
    const Rect local = text.rectTransform()->rect();
    if (local.width <= 0 || local.height <= 0) return false;
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    std::vector<Color> samples;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const Vector2 l{local.x + local.width * static_cast<float>(i) / kSteps,
                            local.y + local.height * static_cast<float>(j) / kSteps};
            const bool onGlyph = std::any_of(text.layout().glyphs.begin(), text.layout().glyphs.end(),
                                             [&](const GlyphQuad& g) { return g.rect.Contains(l); });
            if (onGlyph) continue;
            samples.push_back(
                PixelAt(px, {screen.x + (l.x - local.x) * sx, screen.y + (l.y - local.y) * sy}));
        }
    if (samples.empty()) return false;
    std::sort(samples.begin(), samples.end(),
              [](const Color& a, const Color& b) { return Luminance(a) < Luminance(b); });
    out = samples[samples.size() / 2];
    return true;
}

// ---- the rules -------------------------------------------------------------------------

bool HiddenUnder(const std::vector<Item>& items, size_t index, const Vector2& p) {
    const GameObject* self = items[index].graphic->gameObject();
    for (size_t i = index + 1; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!Shown(it) || IsInside(it.graphic->gameObject(), self) || !ShownRect(it).Contains(p)) continue;
        if (dynamic_cast<const Image*>(it.graphic) && it.graphic->FinalColor().a >= kOpaqueOver) return true;
    }
    return false;
}

// On its way somewhere (a reward flying into its counter from where it was won): a tween moves
// it or a parent, and where it passes is not where it is placed.
bool InMotion(const Transform* t) {
    const TweenSystem* tweens = TweenSystem::Current();
    if (!tweens) return false;
    for (; t; t = t->parent())
        if (tweens->Drives(t)) return true;
    return false;
}

void CheckOffScreen(const std::vector<Item>& items, Faults& out) {
    const Rect screen = ScreenRect();
    std::set<const GameObject*> told;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!Shown(it)) continue;
        Rect r = ShownRect(it);
        if (auto* text = dynamic_cast<Text*>(it.graphic)) r = GlyphBounds(*text, it.bounds).Intersect(r);
        if (Area(r) <= 0 || Area(r.Intersect(screen)) <= 0 || Within(r, screen, kSlack)) continue;
        if (AcrossTheScreen(r, screen) || InMotion(it.graphic->transform())) continue;
        // Under a window drawn over it (an advert, a dialog's backdrop) it is not seen at all.
        if (HiddenUnder(items, i, r.Intersect(screen).center())) continue;
        if (!told.insert(it.graphic->gameObject()).second) continue;
        out.push_back(fmt::format("off-screen: '{}' is partly off the screen: {} on {:.0f} x {:.0f}",
                                  PathOf(it.graphic->gameObject()), Describe(r), screen.width,
                                  screen.height));
    }
}

std::string Excerpt(Text& text) {
    std::string plain = text.richText().PlainText();
    std::replace(plain.begin(), plain.end(), '\n', ' ');
    return plain.size() > 40 ? plain.substr(0, 37) + "..." : plain;
}

void CheckTextFits(Text& text, Faults& out) {
    const TextLayoutResult& layout = text.layout();
    const Rect r = text.rectTransform()->rect();
    const bool tooWide = layout.size.x > r.width + kTextSlack,
               tooTall = layout.size.y > r.height + kTextSlack;
    if (!tooWide && !tooTall) return;
    const std::string plain = text.richText().PlainText();
    const int lines = 1 + static_cast<int>(std::count(plain.begin(), plain.end(), '\n'));
    const std::string wrapped =
        layout.lineCount > lines ? fmt::format(", wrapped onto {} lines", layout.lineCount) : "";
    out.push_back(fmt::format("text-fit: '{}' \"{}\" needs {:.0f} x {:.0f} in {:.0f} x {:.0f}{}",
                              PathOf(text.gameObject()), Excerpt(text), layout.size.x, layout.size.y, r.width,
                              r.height, wrapped));
}

// The words on a laid-out line: each glyph of the layout is one character of the plain text
// (newlines aside), so the line's characters are split at their spaces. -1 when the glyphs do not
// match the characters one to one.
int WordsOnLine(const TextLayoutResult& layout, const std::string& plain, int line) {
    int words = 0;
    bool inWord = false;
    size_t glyph = 0;
    for (const char c : plain) {
        if (c == '\n') continue;
        if (glyph >= layout.glyphs.size()) return -1;
        if (layout.glyphs[glyph++].line != line) continue;
        const bool letter = c != ' ';
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return glyph == layout.glyphs.size() ? words : -1;
}

// A text that the layout wrapped and that leaves one word alone on its last line ("on."), under a
// line of three words or more: the line reads as left over, and the layout could not take a word
// down to it (the two would not fit). Lines broken by hand are the writer's choice.
void CheckWidow(Text& text, Faults& out) {
    const TextLayoutResult& layout = text.layout();
    if (layout.lineCount < 2 || layout.glyphs.empty()) return;
    const std::string plain = text.richText().PlainText();
    const int handLines = 1 + static_cast<int>(std::count(plain.begin(), plain.end(), '\n'));
    if (layout.lineCount <= handLines) return;
    const int last = layout.glyphs.back().line;
    if (WordsOnLine(layout, plain, last) != 1 || WordsOnLine(layout, plain, last - 1) < 3) return;
    out.push_back(fmt::format("widow: '{}' \"{}\" leaves one word alone on its last line",
                              PathOf(text.gameObject()), Excerpt(text)));
}

void CheckContrast(const std::vector<Item>& items, size_t index, const ScreenLint::Pixels* pixels,
                   Faults& out) {
    auto& text = static_cast<Text&>(*items[index].graphic);
    // The label of a control that cannot be pressed now (greyed out) need not stand out.
    if (const auto* button = text.gameObject()->GetComponentInParent<Button>();
        button && !button->IsInteractable())
        return;
    const Rect screen = items[index].bounds;
    Color backdrop;
    const bool outlined = text.outlineWidth > 0 && text.outlineColor.a >= kOpaqueOver;
    if (outlined) {
        backdrop = text.outlineColor;
    } else if (pixels && pixels->rgba && pixels->width > 0) {
        if (!PixelBackdrop(*pixels, text, screen, backdrop)) return;
    } else {
        backdrop = BackdropAt(items, index, screen.center());
        // The 3D scene shows through: its colours are not known without a frame.
        if (backdrop.a < kSceneShows) return;
    }
    float worst = 1e9f;
    // A panel fading in fades its texts and what lies behind them together: read the text's own alpha.
    const float alpha = text.groupAlpha > 0 ? text.FinalColor().a / text.groupAlpha : 0.f;
    for (const GlyphQuad& g : text.layout().glyphs) {
        const Color ink =
            Over({g.color.r, g.color.g, g.color.b, alpha}, {backdrop.r, backdrop.g, backdrop.b, 1});
        worst = std::min(worst, Contrast(ink, backdrop));
    }
    if (worst >= ScreenLint::kMinContrast) return;
    out.push_back(
        fmt::format("contrast: '{}' \"{}\" is {:.1f}:1 against {} (#{:02X}{:02X}{:02X}), under {:.0f}:1",
                    PathOf(text.gameObject()), Excerpt(text), worst,
                    outlined ? "its outline" : (pixels ? "the pixels behind it" : "the images behind it"),
                    static_cast<int>(backdrop.r * 255), static_cast<int>(backdrop.g * 255),
                    static_cast<int>(backdrop.b * 255), ScreenLint::kMinContrast));
}

void CheckTexts(const std::vector<Item>& items, const ScreenLint::Pixels* pixels, Faults& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        auto* text = dynamic_cast<Text*>(it.graphic);
        if (!text || !Shown(it) || text->layout().glyphs.empty()) continue;
        // Scrolled out of its view, or cut by the mask: the mask shows what it means to.
        if (it.clipped && !Within(it.bounds, it.clip, kSlack)) continue;
        if (HiddenUnder(items, i, it.bounds.center())) continue;
        CheckTextFits(*text, out);
        CheckWidow(*text, out);
        CheckContrast(items, i, pixels, out);
    }
}

struct Control {
    GameObject* go;
    Rect rect;
    float scale;
};

// Outside a scroll view's view: the view shows it once scrolled there.
bool ScrolledAway(GameObject* go) {
    RectTransform* rt = RectTransform::Of(go);
    const Rect onScreen = rt->WorldRect().Intersect(ScreenRect());
    return Area(onScreen) >= DrawnCheck::kMinShareOnScreen * Area(rt->WorldRect()) &&
           Area(DrawnCheck::ShownPart(go)) < DrawnCheck::kMinShareOnScreen * Area(rt->WorldRect());
}

void CheckGhost(GameObject* go, const DrawnCheck& seen, Faults& out) {
    // Scaled to nothing (a button shrunk away until it is wanted): no finger can land on it.
    if (ScrolledAway(go) || Area(RectTransform::Of(go)->WorldRect()) <= 0) return;
    const UiSystem* ui = UiSystem::current();
    const Vector2 at = seen.shareOnScreen > 0 ? seen.centre : RectTransform::Of(go)->WorldRect().center();
    const Graphic* taker = ui ? ui->Raycast(at) : nullptr;
    // Something else takes the finger there (a window over it): a player cannot reach it.
    if (!taker || !IsInside(taker->gameObject(), go)) return;
    out.push_back(fmt::format("ghost: '{}' is interactable and takes a tap but is not drawn: {}", PathOf(go),
                              seen.reason));
}

// Drawn but for another button over its centre: the two overlap, which is a fault of its own,
// unless the cover is part of a window over the whole of it (a button there that covers it all).
// "The whole of it" is what could be seen: a card scrolled half out of its row reaches past the
// screen's edge, where no window over the screen covers it, yet nothing of it shows there.
bool CoveredByAButton(GameObject* go, const DrawnCheck& seen) {
    if (seen.reason.rfind("covered", 0) != 0) return false;
    const Graphic* cover = DrawnCheck::CoverAt(go, seen.centre);
    if (!cover || !cover->gameObject()->GetComponentInParent<Button>()) return false;
    const Rect mine = DrawnCheck::ShownPart(go);
    for (const Transform* t = cover->transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (rt && t->gameObject()->GetComponent<Button>() && Within(mine, rt->WorldRect(), 0)) return false;
    }
    return true;
}

void CheckControls(const std::vector<Item>& items, Faults& out) {
    std::set<GameObject*> seenObjects;
    std::vector<Control> drawn;
    for (const Item& it : items) {
        GameObject* go = it.graphic->gameObject();
        auto* button = go->GetComponent<Button>();
        if (!button || !button->IsInteractable() || !seenObjects.insert(go).second) continue;
        const DrawnCheck seen = DrawnCheck::Of(go);
        if (!seen.drawn && !CoveredByAButton(go, seen)) {
            CheckGhost(go, seen, out);
            continue;
        }
        drawn.push_back({go, RectTransform::Of(go)->WorldRect(), ReferenceScale(it.graphic)});
    }
    for (const Control& c : drawn) {
        const float side = std::min(c.rect.width, c.rect.height) / c.scale;
        if (side < ScreenLint::kMinTouchSide && !ScrolledAway(c.go))
            out.push_back(fmt::format(
                "small: '{}' is {:.0f} x {:.0f} px (reference), under {:.0f} on its short side", PathOf(c.go),
                c.rect.width / c.scale, c.rect.height / c.scale, ScreenLint::kMinTouchSide));
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Control &a = drawn[i], &b = drawn[j];
            if (IsInside(a.go, b.go) || IsInside(b.go, a.go)) continue;
            if (a.rect.Contains(b.rect.center()) || b.rect.Contains(a.rect.center()))
                out.push_back(fmt::format("overlap: '{}' and '{}' overlap at their centres", PathOf(a.go),
                                          PathOf(b.go)));
        }
}
}  // namespace

std::vector<std::string> ScreenLint::Run(const Pixels* pixels) {
    Faults out;
    const UiSystem* ui = UiSystem::current();
    if (!ui) return out;
    const std::vector<Item>& items = ui->items();
    CheckControls(items, out);
    CheckTexts(items, pixels, out);
    CheckOffScreen(items, out);
    return out;
}

}  // namespace engine
