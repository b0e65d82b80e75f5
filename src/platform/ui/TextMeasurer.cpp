#include "platform/ui/TextMeasurer.h"

#include <algorithm>

#include "platform/Singletons.h"

namespace morvane::platform {

namespace {

std::unique_ptr<TextMeasurer>& installed() {
    static std::unique_ptr<TextMeasurer> measurer;
    static bool registered = Singletons::Register("TextMeasurer", [] { installed().reset(); });
    (void)registered;
    return measurer;
}

float glyphAdvance(const MeasureGlyph& g) {
    return g.lineBreak ? 0.0f : 0.5f * g.fontSize;
}

} // namespace

const TextMeasurer& TextMeasurer::Current() {
    static HeadlessTextMeasurer headless;
    auto& m = installed();
    return m ? *m : headless;
}

void TextMeasurer::Install(std::unique_ptr<TextMeasurer> measurer) {
    installed() = std::move(measurer);
}

TextLayout HeadlessTextMeasurer::layout(const std::vector<MeasureGlyph>& glyphs,
                                        const LayoutRules& rules) const {
    TextLayout out;
    out.boxes.resize(glyphs.size());
    // First pass: assign lines, breaking at the last space before the width runs out.
    std::vector<int> lineOf(glyphs.size(), 0);
    int line = 0;
    size_t lineStart = 0;
    float x = 0;
    std::vector<bool> hardBreakAfter; // per line: ended by a line break
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const MeasureGlyph& g = glyphs[i];
        if (g.lineBreak) {
            lineOf[i] = line;
            hardBreakAfter.push_back(true);
            ++line;
            lineStart = i + 1;
            x = 0;
            continue;
        }
        const float adv = glyphAdvance(g);
        if (rules.maxWidth > 0 && x + adv > rules.maxWidth && g.codepoint != U' ' && i > lineStart) {
            // Find the last space of this line; the word after it moves down.
            size_t space = i;
            while (space > lineStart && glyphs[space - 1].codepoint != U' ')
                --space;
            if (space > lineStart) {
                hardBreakAfter.push_back(false);
                ++line;
                lineStart = space;
                x = 0;
                for (size_t k = space; k < i; ++k) {
                    lineOf[k] = line;
                    x += glyphAdvance(glyphs[k]);
                }
            }
        }
        lineOf[i] = line;
        x += adv;
    }
    hardBreakAfter.push_back(false);
    const int lines = line + 1;
    std::vector<float> lineHeight(lines, 0.0f);
    out.lineWidths.assign(lines, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i)
        lineHeight[lineOf[i]] = std::max(lineHeight[lineOf[i]], 1.2f * glyphs[i].fontSize);
    for (float& h : lineHeight)
        if (h <= 0)
            h = 1.2f * rules.baseFontSize;
    std::vector<float> lineTop(lines, 0.0f);
    float top = 0;
    for (int l = 0; l < lines; ++l) {
        lineTop[l] = top;
        top += lineHeight[l];
        if (l + 1 < lines)
            top += rules.lineSpacing + (hardBreakAfter[l] ? rules.paragraphSpacing : 0.0f);
    }
    out.height = top;
    std::vector<float> pen(lines, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int l = lineOf[i];
        GlyphBox& box = out.boxes[i];
        box.line = l;
        box.x = pen[l];
        box.top = lineTop[l];
        box.advance = glyphAdvance(glyphs[i]);
        box.height = 1.2f * glyphs[i].fontSize;
        pen[l] += box.advance;
    }
    // A wrapped line does not count the spaces it ends with.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].codepoint != U' ' && !glyphs[i].lineBreak) {
            const GlyphBox& b = out.boxes[i];
            out.lineWidths[b.line] = std::max(out.lineWidths[b.line], b.x + b.advance);
        }
    }
    for (float w : out.lineWidths)
        out.width = std::max(out.width, w);
    return out;
}

} // namespace morvane::platform
