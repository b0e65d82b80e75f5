#include "platform/ui/RichText.h"

#include <charconv>

namespace morvane::platform {

namespace {

struct Decoded {
    char32_t cp;
    size_t bytes;
};

Decoded decodeUtf8(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return {b0, 1};
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {0xFFFD, 1};
    }
    if (i + extra >= s.size())
        return {0xFFFD, 1};
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0xFFFD, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {0xFFFD, static_cast<size_t>(extra + 1)};
    return {cp, static_cast<size_t>(extra + 1)};
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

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
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                const Tag tag = readTag(text.substr(i + 1, close - i - 1));
                if (applyTag(tag, style)) {
                    if (tag.kind == TagKind::Break)
                        push(U'\n', unit, true);
                    unit += static_cast<int>(close - i + 1); // tags are ASCII: one unit per byte
                    i = close + 1;
                    continue;
                }
            }
        }
        const Decoded d = decodeUtf8(text, i);
        push(d.cp, unit, d.cp == U'\n');
        unit += d.cp >= 0x10000 ? 2 : 1;
        i += d.bytes;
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
