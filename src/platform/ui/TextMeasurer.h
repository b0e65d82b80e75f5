#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace morvane::platform {

struct MeasureGlyph {
    char32_t codepoint = 0;
    float fontSize = 0;
    bool bold = false;
    bool lineBreak = false;
};

// A glyph's box in label space: x to the right from the left edge, `top` downward from the
// first line's top, both in canvas units.
struct GlyphBox {
    float x = 0;
    float top = 0;
    float advance = 0;
    float height = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphBox> boxes; // one per input glyph
    std::vector<float> lineWidths;
    float width = 0;  // the widest line
    float height = 0; // every line plus the spacing between them
};

struct LayoutRules {
    float maxWidth = 0;         // <= 0: no wrapping
    float baseFontSize = 30;    // the height of an empty line
    float lineSpacing = 0;      // added between lines
    float paragraphSpacing = 0; // added after a hard line break
};

// Behind an interface so the desktop front end can measure with real fonts; the headless
// measurer is deterministic so that tests can state sizes exactly.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextLayout layout(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules) const = 0;

    // The measurer in use (headless until a front end installs its own).
    static const TextMeasurer& Current();
    static void Install(std::unique_ptr<TextMeasurer> measurer);
};

// Greedy wrapping at spaces with the advances a measurer gives: line height 1.2 x font size
// (the largest on the line), a word longer than the width keeps a line of its own, a wrapped
// line does not count the spaces it ends with. Every measurer lays out with this one rule.
TextLayout layoutGreedy(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules,
                        const std::function<float(const MeasureGlyph&)>& advanceOf);

// Advance 0.5 x font size per code point, line height 1.2 x font size (the largest on the
// line), greedy wrapping at spaces; a word longer than the width keeps a line of its own.
class HeadlessTextMeasurer : public TextMeasurer {
public:
    TextLayout layout(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules) const override;
};

} // namespace morvane::platform
