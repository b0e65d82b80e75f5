/*
 * Draws one frame of the scene through Painter: backdrop, then the main camera's world, then the
 * canvases on top. Objects are looked up afresh on each draw, and their corners pass through
 * toWindow to become window pixels. Label and particle code serves both spaces, a null camera
 * meaning that world positions already are screen positions. Painter's frame and tint and SDL's
 * clip are shared state, so a new drawing step has to set what it depends on.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "SpriteArt.h"
#include "TextRenderer.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace morvane::desktop {

using platform::Vector3;

namespace {

constexpr float kPixelsPerUnit = 100.0f; // a sprite's native size in world units
constexpr float kPi = 3.14159265f;

Rgba rgba(const platform::Color& c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// The half-axes come from the bottom and left edges, which is exact for a parallelogram, the shape
// a rotated or scaled rectangle takes; unit point (-1, -1) then lands on bottomLeft.
Frame frameFrom(Point bottomLeft, Point topLeft, Point topRight, Point bottomRight) {
    Frame f;
    f.centre = {(bottomLeft.x + topRight.x) * 0.5f, (bottomLeft.y + topRight.y) * 0.5f};
    f.right = {(bottomRight.x - bottomLeft.x) * 0.5f, (bottomRight.y - bottomLeft.y) * 0.5f};
    f.up = {(topLeft.x - bottomLeft.x) * 0.5f, (topLeft.y - bottomLeft.y) * 0.5f};
    return f;
}

// The sprite's look by material role, drawn under (before) or over (after) the picture.
void materialUnder(Painter& p, const std::string& material) {
    if (material == "outline")
        p.circle(0, 0, 1.08f, Rgba{1, 1, 0.85f, 0.75f});
    else if (material == "specialEnemyReady") {
        // The sine is shifted to 0..1, so the glow's opacity swings between 0.35 and 0.65 about
        // once a second.
        const float pulse = 0.5f + 0.5f * std::sin(float(platform::Time::unscaledTime()) * 6.0f);
        p.circle(0, 0, 1.05f, Rgba{0.95f, 0.15f, 0.1f, 0.35f + 0.3f * pulse});
    }
}
void materialOver(Painter& p, const std::string& material) {
    if (material == "immune") {
        p.circle(0, 0, 0.95f, Rgba{0.55f, 0.75f, 1.0f, 0.3f});
        p.ring(0, 0, 0.98f, 0.07f, Rgba{0.7f, 0.85f, 1.0f, 0.9f});
    }
}

// Image materials: the poison look tints green, the wave look shimmers.
void imageMaterialOver(Painter& p, const std::string& material) {
    const std::vector<Painter::V> whole{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (material == "poison")
        p.polygon(whole, Rgba{0.3f, 0.9f, 0.2f, 0.35f});
    else if (material == "wave")
        p.polygon(whole,
                  Rgba{1, 1, 1, 0.12f + 0.1f * std::sin(float(platform::Time::unscaledTime()) * 4.0f)});
}

// The text renderer gets this factor apart from the label, so the label's own alpha is divided
// out: 0.2 effective over 0.5 own leaves 0.4. A fully clear graphic gives 0 instead of a division
// by zero.
float groupAlphaOf(const platform::Graphic& g) {
    return g.alpha() > 0 ? g.effectiveAlpha() / g.alpha() : 0.0f;
}

} // namespace

// Screen points count y up from the bottom, SDL counts down from the top: at height 800, y = 700
// becomes 100. draw must have set screenHeight_ first.
Point SceneRenderer::toWindow(const Vector3& s) const {
    return {s.x, screenHeight_ - s.y};
}

void SceneRenderer::draw() {
    screenHeight_ = float(platform::Screen::height());
    // Untextured geometry blends by this mode; without it the clear rims of Painter's shapes would
    // not fade into what lies behind.
    SDL_SetRenderDrawBlendMode(painter_.sdl(), SDL_BLENDMODE_BLEND);
    drawBackdrop();
    if (const platform::Camera* camera = platform::Camera::main())
        drawWorld(*camera);
    drawUi();
    if (text_)
        text_->endFrame();
}

// A quiet vertical gradient behind everything (the camera clears to it).
void SceneRenderer::drawBackdrop() {
    const float w = float(platform::Screen::width()), h = screenHeight_;
    SDL_SetRenderDrawColor(painter_.sdl(), 0, 0, 0, 255);
    SDL_RenderClear(painter_.sdl());
    const SDL_Color top = toSdl(hexColour(0x1a2030)), bottom = toSdl(hexColour(0x2c3547));
    SDL_Vertex v[4]{};
    v[0].position = {0, 0}, v[0].color = top;
    v[1].position = {w, 0}, v[1].color = top;
    v[2].position = {w, h}, v[2].color = bottom;
    v[3].position = {0, h}, v[3].color = bottom;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(painter_.sdl(), nullptr, v, 4, idx, 6);
}

void SceneRenderer::drawWorld(const platform::Camera& camera) {
    const platform::Rect px = camera.pixelRect();
    // yMax is the top edge measured from the bottom, so subtracting it from the height gives the
    // top that SDL expects.
    const SDL_Rect clip{int(px.x), int(screenHeight_ - px.yMax()), int(px.width), int(px.height)};
    SDL_RenderSetClipRect(painter_.sdl(), &clip);
    auto& rt = platform::Runtime::Instance();
    std::vector<platform::SpriteRenderer*> sprites = rt.findObjectsOfType<platform::SpriteRenderer>();
    // Stable, so sprites with equal sortingOrder keep the order they were found in. Lines, labels
    // and particles follow, whatever a sprite's order is.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (platform::SpriteRenderer* sr : sprites)
        if (sr->enabled())
            drawSpriteRenderer(*sr, camera);
    for (platform::LineRenderer* line : rt.findObjectsOfType<platform::LineRenderer>())
        if (line->enabled())
            drawLine(*line, camera);
    // Labels and particles on a canvas are left to drawUi; without the test they would be drawn
    // twice.
    for (platform::Label* label : rt.findObjectsOfType<platform::Label>())
        if (label->enabled() && !platform::Canvas::of(label->object()))
            drawLabel(*label, &camera);
    for (platform::ParticleSystem* ps : rt.findObjectsOfType<platform::ParticleSystem>())
        if (ps->enabled() && ps->isAlive() && !platform::Canvas::of(ps->object()))
            drawParticles(*ps, &camera);
    SDL_RenderSetClipRect(painter_.sdl(), nullptr);
}

void SceneRenderer::drawSpriteRenderer(platform::SpriteRenderer& sr, const platform::Camera& camera) {
    if (!sr.sprite() || sr.color.a <= 0)
        return;
    const platform::Sprite& sprite = *sr.sprite();
    // A sprite 200 wide gets hw = 1, so it spans two world units before its transform is applied.
    const float hw = 0.5f * sprite.nativeSize.x / kPixelsPerUnit,
                hh = 0.5f * sprite.nativeSize.y / kPixelsPerUnit;
    const platform::Transform& t = sr.transform();
    auto corner = [&](float x, float y) {
        return toWindow(camera.worldToScreenPoint(t.transformPoint({x, y, 0})));
    };
    painter_.setFrame(frameFrom(corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)));
    painter_.setTint(Rgba{1, 1, 1, sr.color.a});
    const Frame whole = painter_.frame();
    // The material look is drawn in a square so its circles stay round, and under a white tint so
    // that only the sprite's alpha reaches it. The picture itself needs the whole frame and colour
    // back.
    painter_.setFrame(whole.fittedSquare());
    materialUnder(painter_, sr.material);
    painter_.setFrame(whole);
    painter_.setTint(rgba(sr.color, 1.0f));
    drawSprite(painter_, sprite.name);
    painter_.setTint(Rgba{1, 1, 1, sr.color.a});
    painter_.setFrame(whole.fittedSquare());
    materialOver(painter_, sr.material);
    painter_.setTint(Rgba{});
}

void SceneRenderer::drawLine(const platform::LineRenderer& line, const platform::Camera& camera) {
    const auto& pts = line.positions();
    if (pts.size() < 2)
        return;
    // Widths are in world units: measure one unit at the camera.
    const float unit =
        std::fabs(camera.worldToScreenPoint({1, 0, 0}).x - camera.worldToScreenPoint({0, 0, 0}).x);
    std::vector<Point> screen;
    std::vector<float> widths;
    for (size_t i = 0; i < pts.size(); ++i) {
        screen.push_back(toWindow(camera.worldToScreenPoint(pts[i])));
        // t advances by point index, not by length, and needs the two points checked above. With
        // widths 0.2 to 0.1, three points and 100 px per unit, the middle one is 15 px wide.
        const float t = float(i) / float(pts.size() - 1);
        widths.push_back(std::max(1.0f, (line.startWidth + (line.endWidth - line.startWidth) * t) * unit));
    }
    painter_.screenPolyline(screen, widths, rgba(line.color, 1.0f), line.loop);
}

// Particles have no model of their own: a burst of sparks that spreads and fades over the
// effect's emission (a looping effect bursts again every second and a half).
void SceneRenderer::drawParticles(const platform::ParticleSystem& ps, const platform::Camera* camera) {
    // The floor of 0.1 keeps the divisor above zero when duration and lifetime are both 0.
    const float span = ps.looping ? 1.5f : std::max(0.1f, ps.duration + ps.lifetime);
    // A looping effect at 4 s is 1 s into its third burst: phase 0.67, with the sparks at a third
    // of their opacity.
    const float phase = std::clamp(float(std::fmod(ps.time(), double(span))) / span, 0.0f, 1.0f);
    const platform::Transform& t = ps.transform();
    auto toScreen = [&](float x, float y) {
        const Vector3 world = t.transformPoint({x, y, 0});
        return toWindow(camera ? camera->worldToScreenPoint(world) : world);
    };
    const float worldSize = camera ? 1.0f : 100.0f; // a canvas counts in reference units
    const Rgba colour = hueColour(nameHue(ps.object().name()), 0.5f, 1.0f).withAlpha(1.0f - phase);
    Frame f;
    for (int i = 0; i < 10; ++i) {
        const float angle = 0.628f * i + nameHue(ps.object().name()) * 6.283f;
        // The burst grows from 0.15 to 0.65 units, and i % 5 staggers the sparks between 0.7 and
        // 0.94 of that.
        const float r = worldSize * (0.15f + 0.5f * phase) * (0.7f + 0.06f * float(i % 5));
        const Point p = toScreen(r * std::cos(angle), r * std::sin(angle));
        // A second point 0.05 units away measures that length on screen, so sparks follow zoom and
        // object scale but do not shrink below 1.5 px.
        const Point edge = toScreen(r * std::cos(angle) + 0.05f * worldSize, r * std::sin(angle));
        const float size = std::max(1.5f, std::hypot(edge.x - p.x, edge.y - p.y));
        f.centre = p;
        f.right = {size, 0};
        f.up = {0, -size};
        painter_.setFrame(f);
        painter_.setTint(Rgba{});
        painter_.star(0, 0, 1.0f, 0.4f, 4, colour);
    }
}

void SceneRenderer::drawLabel(platform::Label& label, const platform::Camera* camera) {
    if (!text_ || label.color().a <= 0)
        return;
    const platform::Transform& t = label.transform();
    auto toScreen = [&](float x, float y) {
        const Vector3 world = t.transformPoint({x, y, 0});
        return toWindow(camera ? camera->worldToScreenPoint(world) : world);
    };
    text_->drawLabel(label, toScreen, groupAlphaOf(label));
}

void SceneRenderer::drawFill(platform::Image& image, const Frame& frame, const Rgba& colour) {
    const float fill = image.fillAmount();
    if (fill <= 0)
        return;
    painter_.setFrame(frame);
    painter_.setTint(colour);
    switch (image.fillMethod()) {
    case platform::FillMethod::Horizontal:
    case platform::FillMethod::Vertical: {
        // Clip to the filled part (exact for unrotated images, which is what bars are).
        const bool horizontal = image.fillMethod() == platform::FillMethod::Horizontal;
        const Point a = frame.map(-1, -1);
        // With fill 0.25 the horizontal cut runs from x = -1 to -0.5, the vertical one from the
        // bottom up to y = -0.5. The picture is drawn whole and cut, not squeezed.
        const Point b = horizontal ? frame.map(-1 + 2 * fill, 1) : frame.map(1, -1 + 2 * fill);
        SDL_Rect clip{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                      int(std::ceil(std::fabs(b.x - a.x))) + 1, int(std::ceil(std::fabs(b.y - a.y))) + 1};
        // Within a scroll view's cut, if one is in force.
        SDL_Rect outer;
        SDL_RenderGetClipRect(painter_.sdl(), &outer);
        const bool nested = SDL_RenderIsClipEnabled(painter_.sdl());
        if (nested && !SDL_IntersectRect(&outer, &clip, &clip))
            break;
        SDL_RenderSetClipRect(painter_.sdl(), &clip);
        if (image.sprite())
            drawSprite(painter_, image.sprite()->name);
        else
            painter_.polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, Rgba{});
        // Puts back the cut that was in force on entry, or none.
        SDL_RenderSetClipRect(painter_.sdl(), nested ? &outer : nullptr);
        break;
    }
    default: {
        // Radial fills: a pie from the bottom, clockwise.
        const float span = fill * (image.fillMethod() == platform::FillMethod::Radial90    ? kPi / 2
                                   : image.fillMethod() == platform::FillMethod::Radial180 ? kPi
                                                                                           : 2 * kPi);
        // The pie ends at the bottom, -90 degrees, and starts span before it: a quarter of a full
        // turn covers -180 to -90, the lower left. It is filled with the tint alone, not the
        // sprite.
        painter_.pie(0, 0, 1.0f, -kPi / 2 - span, -kPi / 2, Rgba{});
        break;
    }
    }
}

void SceneRenderer::drawImage(platform::Image& image) {
    const float alpha = image.effectiveAlpha();
    if (alpha <= 0)
        return;
    const auto c = image.rectTransform().worldCorners();
    const Frame frame = frameFrom(toWindow(c[0]), toWindow(c[1]), toWindow(c[2]), toWindow(c[3]));
    const platform::Color& col = image.color();
    const Rgba colour{col.r, col.g, col.b, alpha};
    if (image.type() == platform::ImageType::Filled && image.fillAmount() < 1.0f)
        return drawFill(image, frame, colour);
    painter_.setFrame(frame);
    painter_.setTint(colour);
    if (image.sprite()) {
        // Sliced and tiled images are drawn as panels whatever their name; others get the kind
        // their name yields.
        const bool nineSliced =
            image.type() == platform::ImageType::Sliced || image.type() == platform::ImageType::Tiled;
        const std::string& name = image.sprite()->name;
        drawSprite(painter_, name, nineSliced ? SpriteKind::Panel : spriteKind(name));
    } else {
        painter_.polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, Rgba{}); // a plain coloured rectangle
    }
    // White with the image's alpha, so the overlay fades with the image but keeps its own colour.
    painter_.setTint(Rgba{1, 1, 1, alpha});
    imageMaterialOver(painter_, image.material());
    painter_.setTint(Rgba{});
}

// Climbs from the graphic itself to the nearest scroll view whose viewport is or contains it. A
// part of a scroll view outside its viewport is not cut by it, and the climb goes on. The result
// is the viewport's bounding box in window pixels; nullopt means no cut.
std::optional<SDL_Rect> SceneRenderer::scrollClip(const platform::Graphic& g) const {
    for (const platform::Object* o = &g.object(); o; o = o->parent()) {
        const auto* scroll = o->getComponent<platform::ScrollView>();
        const platform::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
        if (!viewport || (&g.object() != &viewport->object() && !g.object().isChildOf(viewport->object())))
            continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& corner : viewport->worldCorners()) {
            const Point p = toWindow(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return SDL_Rect{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - x0)),
                        int(std::ceil(y1 - y0))};
    }
    return std::nullopt;
}

void SceneRenderer::drawUi() {
    for (platform::Graphic* g : platform::Canvas::GraphicsInDrawOrder()) {
        // The cut is worked out per graphic and lifted right after it, so it cannot leak onto the
        // next widget or the effects below.
        const std::optional<SDL_Rect> clip = scrollClip(*g);
        if (clip)
            SDL_RenderSetClipRect(painter_.sdl(), &*clip);
        if (auto* image = dynamic_cast<platform::Image*>(g))
            drawImage(*image);
        else if (auto* label = dynamic_cast<platform::Label*>(g))
            drawLabel(*label, nullptr);
        if (clip)
            SDL_RenderSetClipRect(painter_.sdl(), nullptr);
    }
    // Effects on canvases go on top of the widgets.
    for (platform::ParticleSystem* ps :
         platform::Runtime::Instance().findObjectsOfType<platform::ParticleSystem>())
        if (ps->enabled() && ps->isAlive() && platform::Canvas::of(ps->object()))
            drawParticles(*ps, nullptr);
}

} // namespace morvane::desktop
