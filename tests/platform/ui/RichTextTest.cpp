/*
 * Checks how marked-up text is cut into runs, each with its own text, colour, size and link index.
 * Parse takes the source with a base colour and size, which apply wherever no tag is in force. The
 * tests compare either whole runs or just PlainText, the joined visible text, when only the
 * literal treatment of a tag matters.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Grey differs from every colour the tags set, so a run with a lost or leaked tag colour cannot
// pass by chance.
const Color kBase{0.5f, 0.5f, 0.5f, 1.f};
constexpr Color kRed{1, 0, 0, 1};

struct Expected {
    std::string text;
    Color color;
    int size;
};

// The ASSERT on the count returns before the loop could index past the end of rt.runs. Links are
// not compared here.
void ExpectRuns(const RichText& rt, const std::vector<Expected>& want) {
    ASSERT_EQ(rt.runs.size(), want.size()) << rt.PlainText();
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rt.runs[i].text, want[i].text) << "run " << i;
        EXPECT_EQ(rt.runs[i].color, want[i].color) << "run " << i;
        EXPECT_EQ(rt.runs[i].size, want[i].size) << "run " << i;
    }
}
}  // namespace

// Closing a tag restores the style around it, not the base: after the inner colour ends, "e" is
// red again and still size 30. Eight hex digits carry alpha last, so 80 becomes 128 / 255.
TEST(RichTextTest, NestedColourAndSizeApplyInsideOut) {
    const auto rt = RichTextParser::Parse(
        "a<color=#FF0000>b<size=30>c<color=#00FF0080>d</color>e</size>f</color>g", kBase, 14);
    ExpectRuns(rt, {{"a", kBase, 14},
                    {"b", kRed, 14},
                    {"c", kRed, 30},
                    {"d", {0, 1, 0, 128 / 255.f}, 30},
                    {"e", kRed, 30},
                    {"f", kRed, 14},
                    {"g", kBase, 14}});
}

TEST(RichTextTest, MalformedTagsAreShownAsLiteralText) {
    struct Case {
        const char* source;
        const char* visible;
    };
    // A tag takes effect only when it is known, its value is valid and its closing tag is found at
    // the right depth; otherwise its characters stay visible. In "<<size=20>x</size>" the first
    // bracket is literal and the tag right after it still counts, which leaves "<x".
    const Case cases[] = {
        {"<color=#FF0000>never closed", "<color=#FF0000>never closed"},
        {"stray </color> close", "stray </color> close"},
        {"<b>unknown</b>", "<b>unknown</b>"},
        {"<color=#FF00>bad hex</color>", "<color=#FF00>bad hex</color>"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"a < b > c", "a < b > c"},
        {"<<size=20>x</size>", "<x"},
        // The inner tag is still open when the outer one closes: the inner pair is literal.
        {"<color=#FF0000><size=20>x</color></size>", "<size=20>x</size>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextParser::Parse(c.source, kBase, 14).PlainText(), c.visible) << c.source;
}

TEST(RichTextTest, UnclosedInnerTagKeepsOuterStyle) {
    const auto rt = RichTextParser::Parse("<color=#FF0000>a<size=20>b</color>", kBase, 14);
    // The literal tag merges with the text around it into one run, and its size is not applied, so
    // 14 stays.
    ExpectRuns(rt, {{"a<size=20>b", kRed, 14}});
}

TEST(RichTextTest, LinksAreNamedAndNest) {
    const auto rt = RichTextParser::Parse(
        "Read <link=UA><color=#FF0000>terms</color></link> and <link=\"PP\">privacy</link>", kBase, 14);
    ASSERT_EQ(rt.links, (std::vector<std::string>{"UA", "PP"}));
    ASSERT_EQ(rt.PlainText(), "Read terms and privacy");
    EXPECT_EQ(rt.runs[1].text, "terms");
    // A run's link is an index into rt.links, in order of appearance, and -1 means no link. The
    // quotes around the second name are not part of it.
    EXPECT_EQ(rt.runs[1].link, 0);
    EXPECT_EQ(rt.runs[1].color, kRed);
    EXPECT_EQ(rt.runs[2].link, -1);
    EXPECT_EQ(rt.runs[3].text, "privacy");
    EXPECT_EQ(rt.runs[3].link, 1);
}

TEST(RichTextTest, PlainModeKeepsTagsAsText) {
    const auto rt = RichTextParser::Plain("<color=#FF0000>x</color>", kBase, 14);
    EXPECT_EQ(rt.PlainText(), "<color=#FF0000>x</color>");
    EXPECT_EQ(rt.runs.size(), 1u);
}
