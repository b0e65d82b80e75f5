#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LayoutEpoch.h"
#include "platform/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextMeasurer.h"

namespace morvane::platform {

enum class FontStyle : int { Normal = 0, Bold = 1, Underline = 2 };
inline FontStyle operator|(FontStyle a, FontStyle b) {
    return FontStyle(int(a) | int(b));
}
inline bool hasStyle(FontStyle s, FontStyle flag) {
    return (int(s) & int(flag)) != 0;
}

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// One laid-out character. Corners in the label's local space: 0 bottom-left, 1 top-left,
// 2 top-right, 3 bottom-right.
struct GlyphInfo {
    int sourceIndex = 0; // UTF-16 index in the label's text
    char32_t codepoint = 0;
    bool visible = false;
    Color color;
    std::array<Vector2, 4> corners{};
    float scale = 1.0f;
};

// A text label on a canvas. Rich text follows the tag subset of RichText.h; labels that show
// player or server text switch it off so the text shows verbatim.
class Label : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    bool richText() const { return rich_; }
    void setRichText(bool on);
    // The text as UTF-16 units (what character counts measure).
    std::u16string textUtf16() const;
    // The characters shown, tags removed.
    std::string plainText() const { return richTextPlain(text_, rich_); }

    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s) { style_ = s, detail::layoutChanged(); }
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void setAlignment(HorizontalAlign h, VerticalAlign v) { hAlign_ = h, vAlign_ = v, textChanged(); }
    const Margins& margins() const { return margins_; }
    void setMargins(const Margins& m) { margins_ = m, textChanged(); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s, textChanged(); }
    float paragraphSpacing() const { return paragraphSpacing_; }
    void setParagraphSpacing(float s) { paragraphSpacing_ = s, textChanged(); }
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool on) { wrap_ = on, textChanged(); }

    // Size the text needs at a given width (margins included), through the installed measurer.
    float preferredHeight(float width) const;
    float preferredHeight() const; // at the rectangle's width
    float preferredWidth() const;  // unwrapped

    // Per-glyph access after a layout at the rectangle's size.
    void forceMeshUpdate();
    int glyphCount();
    const GlyphInfo& glyph(int index);
    // Scales a glyph about the midpoint of its corners 0 and 2.
    void setGlyphScale(int index, float scale);
    int lineCount();

private:
    std::vector<MeasureGlyph> measureGlyphs(const std::vector<RichChar>& chars) const;
    // The rules for a text area of the given width (margins already taken off).
    LayoutRules layoutRules(float contentWidth) const;
    void layoutIfDirty();
    // Its glyphs are laid out again, and the size a layout gives it may change.
    void textChanged() {
        dirty_ = true;
        detail::layoutChanged();
    }

    std::string text_;
    bool rich_ = true;
    float fontSize_ = 30.0f;
    FontStyle style_ = FontStyle::Normal;
    HorizontalAlign hAlign_ = HorizontalAlign::Left;
    VerticalAlign vAlign_ = VerticalAlign::Top;
    Margins margins_;
    float lineSpacing_ = 0;
    float paragraphSpacing_ = 0;
    bool wrap_ = true;

    bool dirty_ = true;
    std::vector<GlyphInfo> glyphs_;
    std::vector<std::array<Vector2, 4>> unscaledCorners_; // per glyph, as laid out
    int lines_ = 0;
};

} // namespace morvane::platform
