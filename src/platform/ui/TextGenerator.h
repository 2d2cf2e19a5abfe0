#pragma once
// Lays out rich-text runs in a rectangle: word wrapping, explicit line breaks,
// alignment, line spacing. Glyphs are rasterized at the canvas's pixel scale so
// text stays sharp; positions come out in canvas units.
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

struct GlyphQuad {
    Rect rect;  // in the text's local space (same space as the layout rectangle)
    UiUvRect uv;
    Color color;
    const Texture2D* page = nullptr;
    int link = -1;
    int line = 0;
};

struct TextSettings {
    Rect area;  // local rectangle to fill
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;
    float pixelsPerUnit = 1.f;  // the canvas scale factor
    float sizeScale = 1.f;      // best fit shrinks every run by this factor
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    Vector2 size{0, 0};  // width of the widest line and height of all lines, canvas units
    int lineCount = 0;
};

class TextGenerator {
public:
    static void Generate(Font& font, const RichText& text, const TextSettings& settings,
                         TextLayoutResult& out);
};

}  // namespace engine
