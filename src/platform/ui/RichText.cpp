/*
 * Turns a label's tagged text into a flat list of characters, each with the style in force where
 * it stands. One pass moves two positions together: a byte offset into the UTF-8 text and the
 * UTF-16 index reported to callers. At a '<' the loop first looks for the edges of a noparse
 * region, then for a style tag, and otherwise lets the character through as text. Escaping leans
 * on these regions, and the plain form is the same parse with the styles dropped.
 */
#include "platform/ui/RichText.h"

#include <charconv>

#include "platform/Text.h"

namespace morvane::platform {

namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

// The tags open at the current point. Colours and sizes are stacks, so closing an inner tag brings
// back the outer value; bold has no value and only needs a depth.
struct Style {
    std::vector<Color> colours;
    std::vector<float> sizes;
    int bold = 0;
};

enum class TagKind { None, ColourOpen, ColourClose, SizeOpen, SizeClose, BoldOpen, BoldClose, Break };

struct Tag {
    TagKind kind = TagKind::None;
    Color colour;
    float size = 0;
};

// Takes the text between the brackets, matched exactly and with case. What it can't read stays
// None, which makes the caller show the tag as text.
Tag readTag(std::string_view body) {
    Tag tag;
    if (body == "b") {
        tag.kind = TagKind::BoldOpen;
    } else if (body == "/b") {
        tag.kind = TagKind::BoldClose;
    } else if (body == "br") {
        tag.kind = TagKind::Break;
    } else if (body == "/color") {
        tag.kind = TagKind::ColourClose;
    } else if (body == "/size") {
        tag.kind = TagKind::SizeClose;
    } else if (body.starts_with("color=")) {
        if (tryParseColor(body.substr(6), tag.colour))
            tag.kind = TagKind::ColourOpen;
    } else if (body.starts_with("size=")) {
        std::string_view num = body.substr(5);
        float value = 0;
        auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
        // The number must fill the whole body: 12px stops at the p and is refused, as are 0 and
        // negative sizes.
        if (ec == std::errc() && end == num.data() + num.size() && value > 0)
            tag.kind = TagKind::SizeOpen, tag.size = value;
    }
    return tag;
}

// Applies a tag to the style; false when it does not apply (a close with nothing open).
bool applyTag(const Tag& tag, Style& style) {
    switch (tag.kind) {
    case TagKind::ColourOpen:
        style.colours.push_back(tag.colour);
        return true;
    case TagKind::ColourClose:
        if (style.colours.empty())
            return false;
        style.colours.pop_back();
        return true;
    case TagKind::SizeOpen:
        style.sizes.push_back(tag.size);
        return true;
    case TagKind::SizeClose:
        if (style.sizes.empty())
            return false;
        style.sizes.pop_back();
        return true;
    case TagKind::BoldOpen:
        ++style.bold;
        return true;
    case TagKind::BoldClose:
        if (style.bold == 0)
            return false;
        --style.bold;
        return true;
    case TagKind::Break:
        // Changes no style, but must count as applied so that the caller emits the line break and
        // skips the tag.
        return true;
    case TagKind::None:
        return false;
    }
    return false;
}

} // namespace

std::vector<RichChar> parseRichText(std::string_view text, bool rich) {
    std::vector<RichChar> out;
    Style style;
    int unit = 0; // running UTF-16 index
    auto push = [&](char32_t cp, int sourceIndex, bool lineBreak) {
        RichChar c;
        c.codepoint = cp;
        c.sourceIndex = sourceIndex;
        c.lineBreak = lineBreak;
        if (!style.colours.empty())
            c.colour = style.colours.back();
        if (!style.sizes.empty())
            c.size = style.sizes.back();
        c.bold = style.bold > 0;
        out.push_back(c);
    };
    size_t i = 0;
    // Holds the byte offset of the closing tag while inside a region, and 0 once that tag has been
    // consumed.
    size_t noParseEnd = 0; // while i is below it, everything shows as written
    while (i < text.size()) {
        if (rich && i >= noParseEnd && text.substr(i).starts_with(kNoParseOpen)) {
            const size_t close = text.find(kNoParseClose, i + kNoParseOpen.size());
            // Without a closing tag there is no region; the opening tag then falls through to
            // readTag, which doesn't know it, and shows as text.
            if (close != std::string_view::npos) {
                unit += static_cast<int>(kNoParseOpen.size());
                i += kNoParseOpen.size();
                noParseEnd = close;
                continue;
            }
        }
        // The test against 0 matters at the start of the text, where i and noParseEnd are both 0:
        // a closing tag there ends nothing and has to show as text.
        if (rich && i == noParseEnd && noParseEnd != 0 && text.substr(i).starts_with(kNoParseClose)) {
            unit += static_cast<int>(kNoParseClose.size());
            i += kNoParseClose.size();
            noParseEnd = 0;
            continue;
        }
        if (rich && i >= noParseEnd && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag. In "a < b" followed by a
            // real tag, the first '<' stays text and the tag is still found at its own bracket.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                const Tag tag = readTag(text.substr(i + 1, close - i - 1));
                if (applyTag(tag, style)) {
                    // Pushed before unit advances, so the break's source index points at the tag's
                    // '<'.
                    if (tag.kind == TagKind::Break)
                        push(U'\n', unit, true);
                    unit += static_cast<int>(close - i + 1); // tags are ASCII: one unit per byte
                    i = close + 1;
                    continue;
                }
            }
        }
        // Decoded as the label's UTF-16 view decodes it, so indices agree on damaged bytes too.
        const CodePoint d = decodeCodePoint(text, i);
        push(d.value, unit, d.value == U'\n');
        // Code points from 0x10000 up take a surrogate pair, two units, in UTF-16, whatever their
        // length in bytes.
        unit += d.value >= 0x10000 ? 2 : 1;
        i += d.length;
    }
    return out;
}

std::string escapeRichText(std::string_view text) {
    // Each '<' alone in its own region: no tag can start, and a "</noparse>" in the text can
    // end nothing, since its '<' is already inside a region.
    std::string out;
    // Only a starting size: each '<' grows from 1 byte to 20 (9 to open, itself, 10 to close).
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            out += kNoParseOpen;
            out += '<';
            out += kNoParseClose;
        } else {
            out += c;
        }
    }
    return out;
}

std::string richTextPlain(std::string_view text, bool rich) {
    std::string out;
    for (const RichChar& c : parseRichText(text, rich))
        appendUtf8(out, c.codepoint);
    return out;
}

} // namespace morvane::platform
