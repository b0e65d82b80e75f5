#pragma once
#include <SDL.h>

#include <optional>

#include "Painter.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Camera;
class Graphic;
class Image;
class Label;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
} // namespace morvane::platform

namespace morvane::desktop {

class TextRenderer;

// Draws one frame from the models alone: the world's sprites, lines and texts through the
// main camera, then every canvas's graphics in draw order.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, TextRenderer* text) : painter_(renderer, text), text_(text) {}

    void draw();

private:
    void drawBackdrop();
    void drawWorld(const platform::Camera& camera);
    void drawUi();
    void drawSpriteRenderer(platform::SpriteRenderer& sr, const platform::Camera& camera);
    void drawLine(const platform::LineRenderer& line, const platform::Camera& camera);
    void drawParticles(const platform::ParticleSystem& system, const platform::Camera* camera);
    void drawLabel(platform::Label& label, const platform::Camera* camera);
    void drawImage(platform::Image& image);
    void drawFill(platform::Image& image, const Frame& frame, const Rgba& colour);
    // The window rectangle a graphic inside a scroll view's viewport is cut to.
    std::optional<SDL_Rect> scrollClip(const platform::Graphic& g) const;

    // A point in the platform's screen pixels (origin bottom-left) to window pixels.
    Point toWindow(const platform::Vector3& screen) const;

    Painter painter_;
    TextRenderer* text_;
    float screenHeight_ = 0;
};

} // namespace morvane::desktop
