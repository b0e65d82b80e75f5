#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextMeasurer.h"

using namespace morvane::platform;

TEST(ColorParse, FormsAndFailures) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    const Case kCases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#fff", true, {1, 1, 1, 1}},
        {"#00FF0080", true, {0, 1, 0, 128.0f / 255.0f}},
        {"yellow", true, {1, 1, 0, 1}},
        {"Lime", true, {0, 1, 0, 1}},
        {"green", true, {0, 128.0f / 255.0f, 0, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"purple", false, {}},
        {"", false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Color colour{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(tryParseColor(c.text, colour), c.ok);
        const Color unchanged{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(colour, c.ok ? c.expected : unchanged);
    }
}

TEST(RichText, TagsAreTakenOutAndUnknownOnesShown) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case kCases[] = {
        {"<color=yellow>Gold</color> 5", "Gold 5"},
        {"<size=40>Rank 1", "Rank 1"}, // an unclosed tag runs to the end
        {"a<br>b\nc", "a\nb\nc"},
        {"<b>x</b>", "x"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=nope>x", "<color=nope>x"},
        {"x</color>", "x</color>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<size=abc>", "<size=abc>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(richTextPlain(c.text, true), c.plain);
    }
    EXPECT_EQ(richTextPlain("<b>x</b>", false), "<b>x</b>");
}

TEST(RichText, StyleAndSourceIndicesInUtf16Units) {
    // "한" is one unit, the emoji two; the tag's bytes count as units of the source text.
    const auto chars = parseRichText("<color=#E41E3F>한😀</color>a<size=40>b", true);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].sourceIndex, 15);
    ASSERT_TRUE(chars[0].colour.has_value());
    EXPECT_FLOAT_EQ(chars[0].colour->r, 228.0f / 255.0f);
    EXPECT_EQ(chars[1].codepoint, U'\U0001F600');
    EXPECT_EQ(chars[1].sourceIndex, 16);
    EXPECT_EQ(chars[2].sourceIndex, 26);
    EXPECT_FALSE(chars[2].colour.has_value());
    EXPECT_EQ(chars[3].size, 40.0f);
    EXPECT_EQ(chars[3].sourceIndex, 36);
}

// Damaged bytes read as U+FFFD the way the label's UTF-16 view reads them, so a glyph's source
// index still points at its own unit.
TEST(RichText, SourceIndicesAgreeWithTheUtf16ViewOnDamagedBytes) {
    // An overlong pair, an overlong triple, a cut-off four-byte sequence.
    for (const std::string& text : {std::string("\xC0\x80") + "a", std::string("\xE0\x80\x80") + "b<b>c",
                                    std::string("x\xF0\x9F") + "d"}) {
        const std::u16string units = toUtf16(text);
        for (const RichChar& c : parseRichText(text, true)) {
            ASSERT_LT(c.sourceIndex, static_cast<int>(units.size()));
            if (c.codepoint < 0x10000) {
                EXPECT_EQ(units[c.sourceIndex], static_cast<char16_t>(c.codepoint)) << c.sourceIndex;
            }
        }
    }
}

TEST(HeadlessMeasurer, AdvancesLineHeightsAndWrapping) {
    auto glyphs = [](std::string_view text, float size) {
        std::vector<MeasureGlyph> out;
        for (const RichChar& c : parseRichText(text, true))
            out.push_back({c.codepoint, c.size > 0 ? c.size : size, c.bold, c.lineBreak});
        return out;
    };
    const TextMeasurer& m = TextMeasurer::Current();
    // 10 code points at size 30: 15 each.
    TextLayout one = m.layout(glyphs("abcde fghi", 30), {});
    EXPECT_FLOAT_EQ(one.width, 150);
    EXPECT_FLOAT_EQ(one.height, 36);
    // Width 100 fits "abcde " (90) but not "fghi": the word moves down whole.
    TextLayout wrapped = m.layout(glyphs("abcde fghi", 30), {.maxWidth = 100});
    EXPECT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.lineWidths[0], 75);
    EXPECT_FLOAT_EQ(wrapped.lineWidths[1], 60);
    EXPECT_FLOAT_EQ(wrapped.boxes[6].x, 0);
    EXPECT_FLOAT_EQ(wrapped.boxes[6].top, 36);
    EXPECT_FLOAT_EQ(wrapped.height, 72);
    // A longer word than the width keeps its own line; spacing goes between lines.
    TextLayout longWord = m.layout(glyphs("abcdefghij", 30), {.maxWidth = 100, .lineSpacing = 4});
    EXPECT_EQ(longWord.lineWidths.size(), 1u);
    // The tallest glyph sets a line's height; a hard break adds paragraph spacing.
    TextLayout mixed = m.layout(glyphs("a<size=40>b</size>\nc", 30), {.paragraphSpacing = 10});
    EXPECT_FLOAT_EQ(mixed.height, 48 + 10 + 36);
}

TEST(RichText, EscapedOutsideTextShowsAsWrittenAndLeavesTheStyleAroundIt) {
    const char* kTexts[] = {
        "<size=999>x",   "<color=red>", "</color>", "<br>",  "<b>",      "a<b>b</b>c",
        "</noparse><b>", "<noparse>",   "<<>>",     "1 < 2", "이름 <b>", "",
    };
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const std::string escaped = escapeRichText(text);
        EXPECT_EQ(richTextPlain(escaped, true), text);
        // Inside a styled label: the whole text keeps the outer colour, none of it gets a size,
        // bold or a break, and the outer closing tag still closes.
        const std::string label = "<color=red>" + escaped + "</color>!";
        const std::vector<RichChar> chars = parseRichText(label, true);
        ASSERT_EQ(richTextPlain(label, true), std::string(text) + "!");
        for (size_t i = 0; i + 1 < chars.size(); ++i) {
            EXPECT_EQ(chars[i].colour, (Color{1, 0, 0, 1})) << i;
            EXPECT_EQ(chars[i].size, 0.0f) << i;
            EXPECT_FALSE(chars[i].bold) << i;
            EXPECT_FALSE(chars[i].lineBreak) << i;
        }
        EXPECT_FALSE(chars.back().colour.has_value()) << "the label's own closing tag closed";
    }
    EXPECT_EQ(escapeRichText("plain text"), "plain text");
}
