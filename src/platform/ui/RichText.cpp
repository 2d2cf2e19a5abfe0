/*
 * Turns tagged source into styled runs in three passes: Tokenize cuts it into text and tag tokens,
 * MatchTags marks the tags that form pairs, and Parse walks the tokens with a stack of styles.
 * Tags that are unknown or unpaired flow through as ordinary text, so parsing has no failure
 * result. Tokens only view the source, which must stay alive until Parse returns; runs and links
 * own their strings.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

enum class TagKind { Color, Size, Link };
enum class TokenKind { Text, Open, Close };

// The source slice keeps the angle brackets, so an unmatched tag can be shown exactly as written.
// The color, size and link values mean something only on an Open token of that kind.
struct Token {
    TokenKind kind = TokenKind::Text;
    TagKind tag = TagKind::Color;
    std::string_view source;
    Color color;
    int size = 0;
    std::string_view link;
    bool matched = false;
};

struct Style {
    Color color;
    int size;
    int link;
};

// The whole value must be one positive int: "24" passes, while "24px", "0", "-3" and a number too
// large for int fail.
bool ParseSize(std::string_view v, int& out) {
    if (v.empty()) return false;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out > 0;
}

std::string_view Unquote(std::string_view v) {
    // The length test stops a single quote character from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Reads the inside of "<...>"; false when it is not a tag we know.
bool ReadTag(std::string_view inner, Token& t) {
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) {
        t.kind = TokenKind::Close;
        if (inner == "/color") return t.tag = TagKind::Color, true;
        if (inner == "/size") return t.tag = TagKind::Size, true;
        if (inner == "/link") return t.tag = TagKind::Link, true;
        return false;
    }
    t.kind = TokenKind::Open;
    const auto eq = inner.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = inner.substr(0, eq), value = inner.substr(eq + 1);
    // The comma sets the kind first and returns the result of the value parse. A token left half
    // filled by a failure is harmless, because Tokenize discards it.
    if (name == "color")
        return t.tag = TagKind::Color, RichTextParser::ParseHexColor(Unquote(value), t.color);
    if (name == "size") return t.tag = TagKind::Size, ParseSize(Unquote(value), t.size);
    if (name == "link") {
        t.tag = TagKind::Link;
        t.link = Unquote(value);
        return !t.link.empty();
    }
    return false;
}

void Tokenize(std::string_view s, std::vector<Token>& out) {
    size_t textStart = 0, i = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.source = s.substr(textStart, end - textStart);
        out.push_back(t);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // A '<' met before any '>' makes the current one plain text. In "a < b <size=20>" the
        // first '<' is skipped and the scan still finds the real tag.
        const size_t close = s.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || s[close] == '<') {
            ++i;
            continue;
        }
        Token t;
        t.source = s.substr(i, close + 1 - i);
        if (ReadTag(s.substr(i + 1, close - i - 1), t)) {
            flushText(i);
            out.push_back(t);
            // Moves only past a recognised tag, so an unknown one such as "<b>" stays inside the
            // surrounding text token.
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(s.size());
}

// Pairs each closing tag with the innermost open tag of its kind; tags opened
// inside that pair and still open when it closes stay unmatched (literal).
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TokenKind::Open) {
            open.push_back(i);
        } else if (t.kind == TokenKind::Close) {
            for (size_t d = open.size(); d-- > 0;) {
                if (tokens[open[d]].tag != t.tag) continue;
                tokens[open[d]].matched = t.matched = true;
                // Drops the matched tag and everything opened after it. With size opened inside
                // color, "</color>" removes both entries, so a later "</size>" finds no partner
                // and stays literal.
                open.resize(d);
                break;
            }
        }
    }
}

void Append(RichText& out, std::string_view text, const Style& st) {
    if (text.empty()) return;
    if (!out.runs.empty()) {
        RichTextRun& last = out.runs.back();
        // Equal neighbours merge, so literal tags do not split a run. Links compare by index: two
        // adjacent links with the same name remain separate runs.
        if (last.color == st.color && last.size == st.size && last.link == st.link) {
            last.text.append(text);
            return;
        }
    }
    out.runs.push_back({std::string(text), st.color, st.size, st.link});
}

}  // namespace

std::string RichText::PlainText() const {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

bool RichTextParser::ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    float c[4] = {1, 1, 1, 1};
    // Seven characters give three pairs and nine give four, so the short form keeps alpha at 1.
    // "#FF8000" becomes about (1, 0.5, 0, 1). The output is written only after every pair has
    // parsed.
    for (size_t k = 0; k * 2 + 1 < hex.size(); ++k) {
        unsigned v = 0;
        const char* b = hex.data() + 1 + k * 2;
        const auto [end, ec] = std::from_chars(b, b + 2, v, 16);
        if (ec != std::errc() || end != b + 2) return false;
        c[k] = static_cast<float>(v) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

RichText RichTextParser::Plain(std::string_view source, Color baseColor, int baseSize) {
    RichText out;
    Append(out, source, {baseColor, baseSize, -1});
    return out;
}

RichText RichTextParser::Parse(std::string_view source, Color baseColor, int baseSize) {
    std::vector<Token> tokens;
    Tokenize(source, tokens);
    MatchTags(tokens);
    RichText out;
    std::vector<Style> styles{{baseColor, baseSize, -1}};
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Text || !t.matched) {
            Append(out, t.source, styles.back());
            continue;
        }
        if (t.kind == TokenKind::Close) {
            // Matched pairs nest strictly, so this removes the style pushed by its own opening tag
            // and the base style stays at the bottom.
            styles.pop_back();
            continue;
        }
        Style st = styles.back();
        if (t.tag == TagKind::Color) st.color = t.color;
        if (t.tag == TagKind::Size) st.size = t.size;
        if (t.tag == TagKind::Link) {
            st.link = static_cast<int>(out.links.size());
            out.links.emplace_back(t.link);
        }
        styles.push_back(st);
    }
    return out;
}

}  // namespace engine
