#pragma once
#include <SDL.h>

#include <string_view>
#include <vector>

namespace morvane::desktop {

class TextRenderer;

// A point in window pixels, y downward (SDL's orientation).
struct Point {
    float x = 0, y = 0;
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    Rgba times(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Rgba withAlpha(float alpha) const { return {r, g, b, a * alpha}; }
    Rgba lighter(float t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
    Rgba darker(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
};

Rgba hexColour(unsigned rgb, float alpha = 1.0f);
// A bright, readable colour picked by a hue in [0, 1).
Rgba hueColour(float hue, float saturation = 0.6f, float value = 0.85f);

// Maps the unit box [-1, 1] x [-1, 1] of a drawing (y up) onto a parallelogram on screen:
// `right` and `up` are the half-axes in pixels, so rotation and scale come for free.
struct Frame {
    Point centre;
    Point right{1, 0};
    Point up{0, -1};

    Point map(float x, float y) const {
        return {centre.x + right.x * x + up.x * y, centre.y + right.y * x + up.y * y};
    }
    // Pixels per unit along the shorter axis (line widths and text heights).
    float pixelScale() const;
    // The largest square inside, centred (icons keep their proportions in any rectangle).
    Frame fittedSquare() const;
};

// Filled shapes with a one-pixel soft edge, drawn through SDL_RenderGeometry. Shapes are
// given in the current frame's unit space and tinted by the current tint.
class Painter {
public:
    Painter(SDL_Renderer* renderer, TextRenderer* text) : renderer_(renderer), text_(text) {}

    SDL_Renderer* sdl() const { return renderer_; }
    TextRenderer* text() const { return text_; }
    void setFrame(const Frame& f) { frame_ = f; }
    const Frame& frame() const { return frame_; }
    void setTint(const Rgba& t) { tint_ = t; }
    const Rgba& tint() const { return tint_; }

    struct V {
        float x, y;
    };
    // A polygon that is star-shaped about its centroid (convex ones and stars).
    void polygon(const std::vector<V>& points, const Rgba& c);
    void circle(float cx, float cy, float r, const Rgba& c) { ellipse(cx, cy, r, r, c); }
    void ellipse(float cx, float cy, float rx, float ry, const Rgba& c);
    void ring(float cx, float cy, float r, float width, const Rgba& c);
    // The arc from angle a0 to a1 (radians, counter-clockwise from +x) as a pie slice.
    void pie(float cx, float cy, float r, float a0, float a1, const Rgba& c);
    void roundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c);
    void line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    void star(float cx, float cy, float outer, float inner, int points, const Rgba& c);
    // Text centred at a unit point, `height` units tall.
    void glyph(std::string_view utf8, float cx, float cy, float height, const Rgba& c, bool bold = true);

    // Screen-space shapes (no frame, no tint).
    void screenPolygon(const std::vector<Point>& pts, const Rgba& c);
    void screenPolyline(const std::vector<Point>& pts, const std::vector<float>& widths, const Rgba& c,
                        bool closed);

private:
    Rgba tinted(const Rgba& c) const { return c.times(tint_); }

    SDL_Renderer* renderer_;
    TextRenderer* text_;
    Frame frame_;
    Rgba tint_;
};

SDL_Color toSdl(const Rgba& c);

} // namespace morvane::desktop
