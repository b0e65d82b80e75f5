/*
 * Turns a label's text into positioned glyph corners and into the sizes that layout asks for. Both
 * paths parse the rich text, convert it to measurer glyphs and hand them to the current
 * TextMeasurer. The preferred sizes do this afresh on each call, while forceMeshUpdate stores its
 * result in glyphs_ and unscaledCorners_, which match index for index. textChanged marks that
 * result stale, and the glyph accessors lay out again before they answer.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"

namespace morvane::platform {

namespace {

// Handed out by reference for an index out of range, so it has to outlive the call.
const GlyphInfo kNoGlyph{};

} // namespace

void Label::setText(std::string_view t) {
    // Equal text keeps the current layout, and with it any glyph scales.
    if (text_ == t)
        return;
    text_ = std::string(t);
    textChanged();
}

void Label::setRichText(bool on) {
    rich_ = on;
    textChanged();
}

void Label::setFontSize(float size) {
    if (std::isfinite(size) && size > 0)
        fontSize_ = size;
    textChanged();
}

std::u16string Label::textUtf16() const {
    return toUtf16(text_);
}

std::vector<MeasureGlyph> Label::measureGlyphs(const std::vector<RichChar>& chars) const {
    std::vector<MeasureGlyph> out;
    out.reserve(chars.size());
    const bool bold = hasStyle(style_, FontStyle::Bold);
    // A character's own size wins when positive; bold applies if either the character or the label
    // has it.
    for (const RichChar& c : chars)
        out.push_back({c.codepoint, c.size > 0 ? c.size : fontSize_, c.bold || bold, c.lineBreak});
    return out;
}

// A maximum width of 0 means no wrapping, so a wrapping label without room gets a tiny positive
// width instead.
LayoutRules Label::layoutRules(float contentWidth) const {
    LayoutRules rules;
    // No room when wrapping: every word on its own line.
    rules.maxWidth = wrap_ ? std::max(0.0001f, contentWidth) : 0.0f;
    rules.baseFontSize = fontSize_;
    rules.lineSpacing = lineSpacing_;
    rules.paragraphSpacing = paragraphSpacing_;
    return rules;
}

float Label::preferredHeight(float width) const {
    // A width of 200 with side margins of 10 each wraps at 180; the top and bottom margins are
    // added to the result.
    const LayoutRules rules = layoutRules(width - margins_.left - margins_.right);
    const TextLayout l = TextMeasurer::Current().layout(measureGlyphs(parseRichText(text_, rich_)), rules);
    return l.height + margins_.top + margins_.bottom;
}

float Label::preferredHeight() const {
    return preferredHeight(rectTransform().width());
}

float Label::preferredWidth() const {
    // Does not go through layoutRules, so neither the rectangle nor the wrap setting limits the
    // width.
    LayoutRules rules;
    rules.baseFontSize = fontSize_;
    const TextLayout l = TextMeasurer::Current().layout(measureGlyphs(parseRichText(text_, rich_)), rules);
    return l.width + margins_.left + margins_.right;
}

void Label::forceMeshUpdate() {
    const std::vector<RichChar> chars = parseRichText(text_, rich_);
    const Rect r = rectTransform().rect();
    const float left = r.x + margins_.left;
    const float top = r.yMax() - margins_.top;
    const float cw = r.width - margins_.left - margins_.right;
    const float ch = r.height - margins_.top - margins_.bottom;
    const TextLayout l = TextMeasurer::Current().layout(measureGlyphs(chars), layoutRules(cw));
    // Text taller than its area gets a negative offset: height 60 in 40 gives -10 for Middle,
    // spilling 10 at each end, and -20 for Bottom, spilling only at the top.
    float vOffset = 0;
    if (vAlign_ == VerticalAlign::Middle)
        vOffset = (ch - l.height) * 0.5f;
    else if (vAlign_ == VerticalAlign::Bottom)
        vOffset = ch - l.height;
    glyphs_.clear();
    glyphs_.reserve(chars.size());
    unscaledCorners_.clear();
    // A front-end measurer that answers fewer boxes than characters leaves the rest out.
    const size_t laidOut = std::min(chars.size(), l.boxes.size());
    for (size_t i = 0; i < laidOut; ++i) {
        const GlyphBox& b = l.boxes[i];
        // Each line is aligned by its own width: a line of 120 in an area of 200 starts at 40 when
        // centred and at 80 when right-aligned.
        const float lineWidth = b.line < static_cast<int>(l.lineWidths.size()) ? l.lineWidths[b.line] : 0.0f;
        float hOffset = 0;
        if (hAlign_ == HorizontalAlign::Center)
            hOffset = (cw - lineWidth) * 0.5f;
        else if (hAlign_ == HorizontalAlign::Right)
            hOffset = cw - lineWidth;
        const float x0 = left + hOffset + b.x;
        const float x1 = x0 + b.advance;
        // Local y points up while the measurer's tops count downward, hence the subtractions.
        const float yTop = top - vOffset - b.top;
        const float yBottom = yTop - b.height;
        GlyphInfo g;
        g.sourceIndex = chars[i].sourceIndex;
        g.codepoint = chars[i].codepoint;
        g.visible = chars[i].visible();
        g.color = chars[i].colour.value_or(color());
        g.corners = {Vector2{x0, yBottom}, Vector2{x0, yTop}, Vector2{x1, yTop}, Vector2{x1, yBottom}};
        glyphs_.push_back(g);
        unscaledCorners_.push_back(g.corners);
    }
    lines_ = static_cast<int>(l.lineWidths.size());
    dirty_ = false;
}

void Label::layoutIfDirty() {
    if (dirty_)
        forceMeshUpdate();
}

int Label::glyphCount() {
    layoutIfDirty();
    return static_cast<int>(glyphs_.size());
}

// The reference points into glyphs_ and holds only until the next layout rebuilds it.
const GlyphInfo& Label::glyph(int index) {
    layoutIfDirty();
    if (index < 0 || index >= static_cast<int>(glyphs_.size()))
        return kNoGlyph;
    return glyphs_[index];
}

void Label::setGlyphScale(int index, float scale) {
    // Any pending layout has to run first, since a layout resets every glyph's scale to 1.
    layoutIfDirty();
    if (index < 0 || index >= static_cast<int>(glyphs_.size()) || !std::isfinite(scale))
        return;
    // From the laid-out corners, so a glyph squashed to nothing grows back and the others keep
    // their own scales.
    GlyphInfo& g = glyphs_[index];
    const std::array<Vector2, 4>& base = unscaledCorners_[index];
    // Corners 0 and 2 are opposite, so their midpoint is the centre: with (0, 0) and (10, 20) it
    // is (5, 10), and scale 0.5 moves corner 0 to (2.5, 5).
    const Vector2 mid = (base[0] + base[2]) * 0.5f;
    for (size_t k = 0; k < 4; ++k)
        g.corners[k] = mid + (base[k] - mid) * scale;
    g.scale = scale;
}

int Label::lineCount() {
    layoutIfDirty();
    return lines_;
}

} // namespace morvane::platform
