/*
 * Turns styled text runs into positioned glyph quads. Generate flattens the runs into one list of
 * items, cuts that list into lines, measures the lines and places their glyphs from the top down.
 * Glyphs are fetched at whole pixel sizes and their metrics multiplied by 1 / pixelsPerUnit, so
 * widths and positions are in canvas units. Lines refer to items by index, so the item list must
 * stay unchanged once the lines are cut.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One decoded character. run is an index into the text's runs, from which colour and link are
// taken at the end, and glyph is null for a newline.
struct Item {
    char32_t cp;
    int run;
    int px;
    float advance;  // canvas units
    const Glyph* glyph;
};

// BreakLines sets only the range, which excludes end and includes a closing newline. Measure fills
// in the rest once the ranges are final.
struct Line {
    size_t begin, end;  // item range
    float width;        // without trailing spaces
    float ascent, descent, height;
};

// A run of size 14 at scale 1 and 1.5 pixels per unit is fetched at 21 pixels. The result is at
// least 1.
int PixelSize(const RichTextRun& run, const TextSettings& s) {
    return std::max(
        1, static_cast<int>(std::lround(static_cast<float>(run.size) * s.sizeScale * s.pixelsPerUnit)));
}

void CollectItems(Font& font, const RichText& text, const TextSettings& s, std::vector<Item>& items) {
    const float inv = 1.f / s.pixelsPerUnit;
    for (size_t r = 0; r < text.runs.size(); ++r) {
        const std::string& str = text.runs[r].text;
        const int px = PixelSize(text.runs[r], s);
        // DecodeUtf8 moves i past the character it reads, so the loop has no step of its own.
        for (size_t i = 0; i < str.size();) {
            const char32_t cp = Font::DecodeUtf8(str, i);
            // Dropping carriage returns makes "\r\n" count as one line break.
            if (cp == U'\r') continue;
            const Glyph* g = cp == U'\n' ? nullptr : &font.GetGlyph(cp, px);
            items.push_back({cp, static_cast<int>(r), px, g ? g->advance * inv : 0.f, g});
        }
    }
}

// Trailing spaces and the newline are left out, so centred and right-aligned lines are placed by
// their visible part.
float WidthOf(const std::vector<Item>& items, size_t b, size_t e) {
    while (e > b && (items[e - 1].cp == U' ' || items[e - 1].cp == U'\n')) --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) w += items[i].advance;
    return w;
}

// Fills each line until the next character would not fit, then cuts after the last space. With a
// limit of 50 and advances of 10, "aaa bbb" overflows at its second b: the line becomes items 0 to
// 3, and the first b is carried down with a width of 10.
void BreakLines(const std::vector<Item>& items, const TextSettings& s, std::vector<Line>& lines) {
    size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0;
    const float limit = s.area.width + 0.01f;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            lines.push_back({begin, i + 1, 0, 0, 0, 0});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line, so spaces may hang past the edge. Requiring i > begin
        // leaves at least one item on each line, even if a single glyph is wider than the area. A
        // word with no space before it on the line is cut at i.
        if (s.wrap && it.cp != U' ' && width + it.advance > limit && i > begin) {
            const size_t cut = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lines.push_back({begin, cut, 0, 0, 0, 0});
            begin = cut;
            width = 0;
            for (size_t k = begin; k < i; ++k) width += items[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (it.cp == U' ') lastSpace = i;
        width += it.advance;
    }
    // Added even when no items are left, so a text that ends in a newline gets an empty last line.
    lines.push_back({begin, items.size(), 0, 0, 0, 0});
}

int WordsIn(const std::vector<Item>& items, size_t b, size_t e) {
    int words = 0;
    bool inWord = false;
    for (size_t i = b; i < e; ++i) {
        // A word is counted at its first letter, so several spaces in a row don't add words.
        const bool letter = items[i].cp != U' ' && items[i].cp != U'\n';
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return words;
}

// Where the last word of [b, e) starts (e when it has none).
size_t LastWordStart(const std::vector<Item>& items, size_t b, size_t e) {
    while (e > b && (items[e - 1].cp == U' ' || items[e - 1].cp == U'\n')) --e;
    while (e > b && items[e - 1].cp != U' ') --e;
    return e;
}

// A paragraph whose wrapping left one word alone on its last line takes the word before it down
// too, when that line fits and the line above keeps two words or more: "...the field and hold /
// on." reads as left over, "...the field and / hold on." does not.
void AvoidLoneLastWords(const std::vector<Item>& items, const TextSettings& s, std::vector<Line>& lines) {
    const float limit = s.area.width + 0.01f;
    for (size_t li = 1; li < lines.size(); ++li) {
        Line& last = lines[li];
        Line& above = lines[li - 1];
        const bool paragraphEnd = li + 1 == lines.size() || items[last.end - 1].cp == U'\n';
        // A line above that ends in a newline belongs to the paragraph before, and its words must
        // not move down.
        const bool wrapped = above.end > above.begin && items[above.end - 1].cp != U'\n';
        if (!paragraphEnd || !wrapped || WordsIn(items, last.begin, last.end) != 1 ||
            WordsIn(items, above.begin, above.end) < 3)
            continue;
        const size_t cut = LastWordStart(items, above.begin, above.end);
        if (cut <= above.begin || WidthOf(items, cut, last.end) > limit) continue;
        // Both ranges meet at the cut, so no item is lost or drawn twice.
        above.end = last.begin = cut;
    }
}

// The largest ascent, descent and line height among a line's items set its size, so one big run
// makes its whole line taller.
void Measure(Font& font, const RichText& text, const TextSettings& s, const std::vector<Item>& items,
             std::vector<Line>& lines) {
    const float inv = 1.f / s.pixelsPerUnit;
    const int basePx = text.runs.empty() ? 1 : PixelSize(text.runs.front(), s);
    for (Line& l : lines) {
        l.width = WidthOf(items, l.begin, l.end);
        float a = 0, d = 0, h = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            a = std::max(a, font.Ascent(items[i].px) * inv);
            d = std::max(d, font.Descent(items[i].px) * inv);
            h = std::max(h, font.LineHeight(items[i].px) * inv);
        }
        if (l.begin == l.end) {  // an empty line keeps the height of the first run's size
            a = font.Ascent(basePx) * inv;
            d = font.Descent(basePx) * inv;
            h = font.LineHeight(basePx) * inv;
        }
        l.ascent = a;
        l.descent = d;
        l.height = std::max(h, a + d) * s.lineSpacing;
    }
}

}  // namespace

void TextGenerator::Generate(Font& font, const RichText& text, const TextSettings& s, TextLayoutResult& out) {
    out.glyphs.clear();
    out.size = {0, 0};
    out.lineCount = 0;
    if (text.runs.empty()) return;
    // Kept between calls to reuse their memory. Calls on the same thread share them, so nothing
    // called from here may enter Generate again.
    thread_local std::vector<Item> items;
    thread_local std::vector<Line> lines;
    items.clear();
    lines.clear();
    CollectItems(font, text, s, items);
    BreakLines(items, s, lines);
    if (s.wrap) AvoidLoneLastWords(items, s, lines);
    Measure(font, text, s, items, lines);
    float total = 0;
    for (const Line& l : lines) {
        total += l.height;
        out.size.x = std::max(out.size.x, l.width);
    }
    out.size.y = total;
    out.lineCount = static_cast<int>(lines.size());
    const Vector2 align = AnchorFraction(s.alignment);
    const float inv = 1.f / s.pixelsPerUnit;
    // y grows upward. A fraction of 0 puts the text at the top edge and 1 at the bottom: with a
    // height of 100, a total of 40 and 0.5, it starts 30 below the top. Text taller than the area
    // makes the difference negative and spills over.
    float top = s.area.yMax() - (s.area.height - total) * align.y;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Extra line spacing is split evenly above and below the glyphs. Ascent 15, descent 5 and
        // height 30 leave 10 spare, so the baseline lies 15 + 5 = 20 below the top of the line.
        const float baseline = top - l.ascent - (l.height - (l.ascent + l.descent)) * 0.5f;
        float x = s.area.x + (s.area.width - l.width) * align.x;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            if (it.glyph && it.glyph->page) {
                const float ga = font.Ascent(it.px) * inv;
                const float w = it.glyph->width * inv, h = it.glyph->height * inv;
                const RichTextRun& run = text.runs[static_cast<size_t>(it.run)];
                // The quad hangs from the ascent line: with an ascent of 15 and a height of 20,
                // its lower edge is 5 below the baseline.
                out.glyphs.push_back({{x, baseline + ga - h, w, h},
                                      it.glyph->uv,
                                      run.color,
                                      it.glyph->page,
                                      run.link,
                                      static_cast<int>(li)});
            }
            // Items without a quad still move the pen, which keeps the gap of a space.
            x += it.advance;
        }
        top -= l.height;
    }
}

}  // namespace engine
