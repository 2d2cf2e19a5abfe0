#pragma once
// A text in its rectangle, with the rich-text tags of RichText.h, alignment,
// wrapping and optional best fit. Named links (<link=name>) report clicks
// through onLinkClicked.
#include <memory>
#include <string>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSizeSource.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Text final : public Graphic,
                   public LayoutSizeSource,
                   public IPointerClickHandler,
                   public IPointerEventFilter {
    PM_COMPONENT(Text)
public:
    enum class HorizontalWrapMode { Wrap, Overflow };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool supportRichText = true;
    float lineSpacing = 1.f;
    // A dark rim drawn behind the glyphs keeps text readable over the 3D scene; off while the
    // colour is fully transparent or the width 0 (canvas units).
    Color outlineColor{0.f, 0.f, 0.f, 0.f};
    float outlineWidth = 0.f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Called with a link's name when the pointer clicks inside that link.
    UiEvent<const std::string&> onLinkClicked;

    // The parsed text and its layout as of the last update.
    const RichText& richText();
    const TextLayoutResult& layout();
    // Size of the laid-out text (canvas units) at the current rectangle width.
    Vector2 TextSize();
    // The name of the link under a screen point, or empty.
    std::string LinkAt(const Vector2& screenPoint);

    void Populate(UiDrawList& list, const UiDrawState& state) override;
    Vector2 PreferredLayoutSize(RectTransform& self) override;
    void OnPointerClick(PointerEventData& e) override;
    // Only a text with links takes clicks; others let them reach the button behind.
    bool AcceptsPointerEvents() const override;
    void Reflect(Reflector& r) override;

private:
    void Refresh();
    void AddOutline(UiDrawList& list, UiDrawState& state);
    bool LayoutIsCurrent(const Rect& area, float ppu) const;
    TextSettings SettingsFor(const Rect& area, float sizeScale) const;
    float PixelsPerUnit() const;

    RichText parsed_;
    TextLayoutResult layout_;
    TextLayoutResult probe_;  // reused by size queries
    std::shared_ptr<Font> fontRef_;
    // What the current layout was made from; any change lays the text out again.
    struct Key {
        std::string text, font;
        int fontSize = 0;
        Color color;
        Rect area;
        float ppu = 0;
        TextAnchor alignment{};
        HorizontalWrapMode wrap{};
        bool rich = false, bestFit = false;
        float lineSpacing = 0;
        int minSize = 0, maxSize = 0;
    } key_;
    bool hasLayout_ = false;
};

}  // namespace engine
