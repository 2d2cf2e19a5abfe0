#pragma once
// Text split into runs of one style by the rich-text tags a Text understands:
//   <color=#RRGGBB> <color=#RRGGBBAA> ... </color>   colour of the enclosed text
//   <size=N> ... </size>                             font size in canvas units
//   <link=name> ... </link>  (or <link="name">)      a named hyperlink; clicks report the name
// Tags nest. A tag that is never closed, a closing tag without its opening one,
// an unknown tag or a malformed value is shown as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

struct RichTextRun {
    std::string text;
    Color color;
    int size = 14;
    int link = -1;  // index into RichText::links, -1 outside links
};

struct RichText {
    std::vector<RichTextRun> runs;
    std::vector<std::string> links;
    // The visible characters of every run, concatenated.
    std::string PlainText() const;
};

class RichTextParser {
public:
    // Parses `source`; text outside any tag gets `baseColor` and `baseSize`.
    static RichText Parse(std::string_view source, Color baseColor, int baseSize);
    // The whole text as one run (rich text switched off).
    static RichText Plain(std::string_view source, Color baseColor, int baseSize);
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseHexColor(std::string_view hex, Color& out);
};

}  // namespace engine
