/*
 * Lays out a Text in a box of known size and checks the glyph quads that come back. A test builds
 * its Text with MakeText, then reads layout() for the glyphs, the line count and the overall size,
 * often changing a field and reading again. Glyph x runs from the centre of the box, so a box 120
 * wide spans -60 to 60.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

using namespace engine;

class TextTest : public UiFixture {
protected:
    Text* MakeText(Vector2 size, const std::string& s) {
        auto* rt = MakeRect(MakeCanvas()->transform(), "T", size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize = 20;
        t->text = s;
        ui_->Layout();
        return t;
    }
};

TEST_F(TextTest, WrapsAtWordsAndAligns) {
    // Five words at font size 20 do not fit in 120, so at least one break is needed.
    Text* t = MakeText({120, 200}, "one two three four five");
    ASSERT_FALSE(t->layout().glyphs.empty()) << "DejaVu font is needed (fonts-dejavu-core)";
    EXPECT_GE(t->layout().lineCount, 2);
    EXPECT_LE(t->layout().size.x, 120.f + 0.01f);
    // No word is split over two lines: each line's first glyph starts at the left edge.
    for (const GlyphQuad& g : t->layout().glyphs) EXPECT_GE(g.rect.x, -60.f - 0.01f);

    // No Layout() runs between this change and the next read, so layout() itself has to notice the
    // new mode.
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->layout().lineCount, 1);
    EXPECT_GT(t->layout().size.x, 120.f);

    t->text = "ab\ncd";
    t->alignment = TextAnchor::MiddleCenter;
    const auto& g = t->layout().glyphs;
    // The newline breaks the line even in Overflow mode but yields no glyph: 0 and 1 are "ab", 2
    // and 3 are "cd".
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(t->layout().lineCount, 2);
    const float leftGap = g[0].rect.x - (-60.f), rightGap = 60.f - g[1].rect.xMax();
    EXPECT_NEAR(leftGap, rightGap, 3.f) << "centred line";
    EXPECT_GT(g[0].rect.y, g[2].rect.y) << "second line below the first";
}

TEST_F(TextTest, RichSizesChangeGlyphHeightsAndColours) {
    Text* t = MakeText({400, 100}, "a<size=40><color=#FF0000FF>a</color></size>");
    const auto& g = t->layout().glyphs;
    ASSERT_EQ(g.size(), 2u);
    // Size 40 against the default 20 doubles the height; 1.6 leaves room for rounding.
    EXPECT_GT(g[1].rect.height, g[0].rect.height * 1.6f);
    EXPECT_EQ(g[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(g[0].color, Color::White());
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = MakeText({100, 30}, "a rather long caption");
    // Without wrapping, a smaller font is the only way to get the caption inside 100.
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 4;
    t->resizeTextMaxSize = 40;
    EXPECT_LE(t->layout().size.x, 100.f + 0.01f);
    EXPECT_GT(t->layout().size.x, 60.f) << "not shrunk further than needed";
}

TEST_F(TextTest, WrappingTakesAWordDownToALoneLastWord) {
    const std::string head = "Watch a video to clear the field and hold";
    Text* t = MakeText({2000, 200}, head);
    const float width = t->layout().size.x + 1.f;  // the head fits, "on." would not beside it
    t->rectTransform()->sizeDelta = {width, 200};
    t->text = head + " on.";
    ui_->Layout();
    auto onLine = [&](int line) {
        int n = 0;
        for (const GlyphQuad& g : t->layout().glyphs) n += g.line == line ? 1 : 0;
        return n;
    };
    ASSERT_EQ(t->layout().lineCount, 2);
    // The space counts as a glyph too: 4 + 1 + 3 = 8.
    EXPECT_EQ(onLine(1), static_cast<int>(std::string("hold on.").size())) << "not \"on.\" alone";
    EXPECT_LE(t->layout().size.x, width);
    t->text = head + "\non.";
    ui_->Layout();
    EXPECT_EQ(onLine(1), 3) << "a line broken by hand stays as written";
}
