#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Painter.h"
#include "platform/ui/TextMeasurer.h"

namespace morvane::platform {
class Label;
}

namespace morvane::desktop {

// Families of system fonts, tried in this order for a code point: DejaVu for Latin and
// Cyrillic, Noto for the rest.
enum class FontFamily { Latin, Arabic, Thai, Devanagari, Cjk, Fallback, Count };

// The system fonts, opened per family, weight and pixel size on demand.
class FontLibrary {
public:
    // Looks the font files up under /usr/share/fonts (or MORVANE_FONT_DIR); false when not
    // even the Latin font is there.
    bool load();
    ~FontLibrary();

    // The family to draw a code point with (the first that has it; Latin when none does).
    FontFamily familyFor(char32_t codepoint);
    TTF_Font* font(FontFamily family, bool bold, int px);
    // Reference metrics at kReferenceSize, for measuring.
    static constexpr int kReferenceSize = 64;
    TTF_Font* reference(FontFamily family, bool bold) { return font(family, bold, kReferenceSize); }

private:
    struct Files {
        std::string regular, bold;
        long faceIndex = 0;
    };
    std::array<Files, size_t(FontFamily::Count)> files_{};
    std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
    std::unordered_map<char32_t, FontFamily> familyCache_;
};

// Measures with the real fonts: advances from the glyph metrics, the same line height and
// wrapping rules as the headless measurer, so layouts keep their shape.
class FontMeasurer : public platform::TextMeasurer {
public:
    explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
    platform::TextLayout layout(const std::vector<platform::MeasureGlyph>& glyphs,
                                const platform::LayoutRules& rules) const override;
    float advance(const platform::MeasureGlyph& g) const;

private:
    FontLibrary& fonts_;
    mutable std::unordered_map<uint64_t, float> advances_; // per code point and weight, at size 1
};

// A piece of text rendered white into a texture (tinted when drawn).
struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int px = 0;
    int ascent = 0;
    long lastUsed = 0;
};

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextRenderer();

    // Cached; the family follows the first code point. Null when nothing can be rendered.
    const TextImage* image(std::string_view utf8, bool bold, int px);
    const TextImage* image(std::string_view utf8, FontFamily family, bool bold, int px);
    // Corners: top-left, top-right, bottom-right, bottom-left.
    void drawImage(const TextImage& img, const std::array<Point, 4>& corners, const Rgba& colour);

    // Draws a laid-out label; `toScreen` maps the label's local space (y up) to pixels.
    using LocalToScreen = std::function<Point(float x, float y)>;
    void drawLabel(platform::Label& label, const LocalToScreen& toScreen, float groupAlpha);

    // Drops textures not used for a while.
    void endFrame();

private:
    struct Run;
    void drawRun(const Run& run, const LocalToScreen& toScreen, float pxPerUnit);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, TextImage> cache_;
    long frame_ = 0;
    float latinAscent_ = -1; // per font size, measured on first use
};

std::string utf8Of(char32_t codepoint);

} // namespace morvane::desktop
