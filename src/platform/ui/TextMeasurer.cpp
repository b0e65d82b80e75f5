/*
 * Holds the measurer that text is laid out with and the greedy line breaker behind the headless
 * one. Current() answers with a fixed-advance fallback until Install fills the shared slot, and
 * Install then signals a layout change. layoutGreedy works in passes: advances, a line number for
 * each glyph, line heights and tops, then boxes and widths, which need the finished tops.
 */
#include "platform/ui/TextMeasurer.h"

#include <algorithm>

#include "platform/LayoutEpoch.h"
#include "platform/Singletons.h"

namespace morvane::platform {

namespace {

std::unique_ptr<TextMeasurer>& installed() {
    static std::unique_ptr<TextMeasurer> measurer;
    // The registered callback empties the slot, after which Current() answers with the headless
    // measurer again.
    static bool registered = Singletons::Register("TextMeasurer", [] { installed().reset(); });
    (void)registered;
    return measurer;
}

constexpr float kLineHeightPerSize = 1.2f;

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
    detail::layoutChanged(); // every text measures anew
}

TextLayout layoutGreedy(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules,
                        const std::function<float(const MeasureGlyph&)>& advanceOf) {
    TextLayout out;
    out.boxes.resize(glyphs.size());
    std::vector<float> adv(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        adv[i] = glyphs[i].lineBreak ? 0.0f : advanceOf(glyphs[i]);
    std::vector<int> lineOf(glyphs.size(), 0);
    std::vector<bool> hardBreakAfter;
    int line = 0;
    size_t lineStart = 0;
    float x = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].lineBreak) {
            // The break belongs to the line it ends, so its font size counts towards that line's
            // height.
            lineOf[i] = line++;
            hardBreakAfter.push_back(true);
            lineStart = i + 1;
            x = 0;
            continue;
        }
        if (rules.maxWidth > 0 && x + adv[i] > rules.maxWidth && glyphs[i].codepoint != U' ' &&
            i > lineStart) {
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
                    x += adv[k];
                }
            }
        }
        lineOf[i] = line;
        x += adv[i];
    }
    hardBreakAfter.push_back(false);
    const int lines = line + 1;
    std::vector<float> lineHeight(lines, 0.0f), lineTop(lines, 0.0f), pen(lines, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i)
        lineHeight[lineOf[i]] = std::max(lineHeight[lineOf[i]], kLineHeightPerSize * glyphs[i].fontSize);
    float top = 0;
    for (int l = 0; l < lines; ++l) {
        // A line without glyphs, as in empty text or after a final break, takes the base size: 30
        // gives 36 units.
        if (lineHeight[l] <= 0)
            lineHeight[l] = kLineHeightPerSize * rules.baseFontSize;
        lineTop[l] = top;
        top += lineHeight[l];
        if (l + 1 < lines)
            top += rules.lineSpacing + (hardBreakAfter[l] ? rules.paragraphSpacing : 0.0f);
    }
    out.height = top;
    out.lineWidths.assign(lines, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int l = lineOf[i];
        out.boxes[i] = {pen[l], lineTop[l], adv[i], kLineHeightPerSize * glyphs[i].fontSize, l};
        pen[l] += adv[i];
        if (glyphs[i].codepoint != U' ' && !glyphs[i].lineBreak)
            out.lineWidths[l] = std::max(out.lineWidths[l], out.boxes[i].x + adv[i]);
    }
    for (float w : out.lineWidths)
        out.width = std::max(out.width, w);
    return out;
}

TextLayout HeadlessTextMeasurer::layout(const std::vector<MeasureGlyph>& glyphs,
                                        const LayoutRules& rules) const {
    return layoutGreedy(glyphs, rules, glyphAdvance);
}

} // namespace morvane::platform
