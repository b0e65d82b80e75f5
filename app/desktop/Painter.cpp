/*
 * Turns shapes given in a frame's unit space into vertex-coloured triangles for SDL. Shapes are
 * flattened to point lists first: filled ones go through polygon to screenPolygon, ring and line
 * to screenPolyline. Both of these add a fringe that fades to clear, which makes the soft edge.
 * Frame and tint stay set until the caller changes them. Text takes its own path, as an image from
 * the TextRenderer placed on a quad.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include "TextRenderer.h"

namespace morvane::desktop {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFeather = 1.0f; // pixels of soft edge

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, float s) {
    return {a.x * s, a.y * s};
}
float length(Point a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
// A vector too short to have a direction yields zero; screenPolyline relies on that to notice
// missing or cancelling directions.
Point normalised(Point a) {
    const float l = length(a);
    return l > 1e-6f ? a * (1.0f / l) : Point{0, 0};
}
float dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

SDL_Vertex vertex(Point p, SDL_Color c) {
    SDL_Vertex v{};
    v.position = {p.x, p.y};
    v.color = c;
    return v;
}

// Bigger circles get more sides, within limits: a radius of 50 px gives 40, 10 px gives 12 and 200
// px gives 96.
int segmentsFor(float radiusPx) {
    return std::clamp(static_cast<int>(radiusPx * 0.8f), 12, 96);
}

} // namespace

Rgba hexColour(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// The fraction of hue picks one of six sectors, so -0.25 acts as 0.75. Hue 0.5 with s 0.6 and v
// 0.85 lands at h = 3, f = 0 and returns {0.34, 0.85, 0.85}.
Rgba hueColour(float hue, float s, float v) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const int i = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

SDL_Color toSdl(const Rgba& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float Frame::pixelScale() const {
    return std::min(length(right), length(up));
}

// The longer axis shrinks to the shorter and directions are kept: half-axes of 60 and 20 px both
// become 20. The zero tests avoid dividing by an empty axis.
Frame Frame::fittedSquare() const {
    const float r = length(right), u = length(up);
    const float side = std::min(r, u);
    Frame f = *this;
    if (r > 0)
        f.right = right * (side / r);
    if (u > 0)
        f.up = up * (side / u);
    return f;
}

void Painter::screenPolygon(const std::vector<Point>& pts, const Rgba& c) {
    const size_t n = pts.size();
    if (n < 3 || c.a <= 0.0f)
        return;
    Point centre{0, 0};
    for (const Point& p : pts)
        centre = centre + p;
    centre = centre * (1.0f / n);
    // Each edge's outward normal, then each corner's as the mean of its two edges.
    std::vector<Point> edgeNormals(n);
    for (size_t i = 0; i < n; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % n];
        Point nrm = normalised({b.y - a.y, a.x - b.x});
        // Points may come in either winding, so the normal is checked against the direction from
        // the centre to the edge's midpoint; otherwise the fringe could fold inwards.
        if (dot(nrm, (a + b) * 0.5f - centre) < 0)
            nrm = nrm * -1.0f;
        edgeNormals[i] = nrm;
    }
    const SDL_Color solid = toSdl(c), clear = toSdl(c.withAlpha(0));
    std::vector<SDL_Vertex> verts;
    verts.reserve(1 + 2 * n);
    verts.push_back(vertex(centre, solid));
    for (size_t i = 0; i < n; ++i) {
        const Point nrm = normalised(edgeNormals[i] + edgeNormals[(i + n - 1) % n]);
        verts.push_back(vertex(pts[i], solid));
        verts.push_back(vertex(pts[i] + nrm * kFeather, clear));
    }
    // Vertex 0 is the centre; corner i has its solid vertex at 1 + 2i and its clear one right
    // after. An edge takes one fan triangle and two for the fringe, so a square makes 9 vertices
    // and 36 indices.
    std::vector<int> idx;
    idx.reserve(9 * n);
    for (size_t i = 0; i < n; ++i) {
        const int in0 = 1 + 2 * int(i), out0 = in0 + 1;
        const int in1 = 1 + 2 * int((i + 1) % n), out1 = in1 + 1;
        idx.insert(idx.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

// widths needs at least one entry: points beyond its end take the last, which lets ring and line
// pass a single width.
void Painter::screenPolyline(const std::vector<Point>& pts, const std::vector<float>& widths, const Rgba& c,
                             bool closed) {
    const size_t n = pts.size();
    if (n < 2 || c.a <= 0.0f)
        return;
    const SDL_Color solid = toSdl(c), clear = toSdl(c.withAlpha(0));
    std::vector<SDL_Vertex> verts;
    verts.reserve(4 * n);
    for (size_t i = 0; i < n; ++i) {
        // At the ends of an open line the missing neighbour is the point itself, giving a zero
        // direction, so the tangent follows the one segment there.
        const Point prev = (i > 0) ? pts[i - 1] : (closed ? pts[n - 1] : pts[i]);
        const Point next = (i + 1 < n) ? pts[i + 1] : (closed ? pts[0] : pts[i]);
        const Point dIn = normalised(pts[i] - prev), dOut = normalised(next - pts[i]);
        Point tangent = normalised(dIn + dOut);
        if (length(tangent) == 0)
            tangent = length(dOut) > 0 ? dOut : dIn;
        const Point nrm{-tangent.y, tangent.x};
        // Keep the width across sharp turns, up to a limit.
        const Point edgeNormal{-(length(dOut) > 0 ? dOut : dIn).y, (length(dOut) > 0 ? dOut : dIn).x};
        // A right-angle turn has a dot product of about 0.707, so the width grows by 1.41; the cap
        // of 3 stops long spikes at hairpins.
        const float miter = std::clamp(1.0f / std::max(0.25f, std::fabs(dot(nrm, edgeNormal))), 1.0f, 3.0f);
        const float half = 0.5f * (i < widths.size() ? widths[i] : widths.back()) * miter;
        // Four vertices cross the line at each point: clear, solid, solid, clear. The index loop
        // joins neighbouring rows with three strips.
        verts.push_back(vertex(pts[i] + nrm * (half + kFeather), clear));
        verts.push_back(vertex(pts[i] + nrm * half, solid));
        verts.push_back(vertex(pts[i] - nrm * half, solid));
        verts.push_back(vertex(pts[i] - nrm * (half + kFeather), clear));
    }
    std::vector<int> idx;
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const int a = 4 * int(i), b = 4 * int((i + 1) % n);
        for (int k = 0; k < 3; ++k)
            idx.insert(idx.end(), {a + k, a + k + 1, b + k, a + k + 1, b + k + 1, b + k});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void Painter::polygon(const std::vector<V>& points, const Rgba& c) {
    std::vector<Point> screen;
    screen.reserve(points.size());
    for (const V& p : points)
        screen.push_back(frame_.map(p.x, p.y));
    screenPolygon(screen, tinted(c));
}

void Painter::ellipse(float cx, float cy, float rx, float ry, const Rgba& c) {
    const int n = segmentsFor(std::max(rx, ry) * frame_.pixelScale());
    std::vector<V> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    polygon(pts, c);
}

void Painter::ring(float cx, float cy, float r, float width, const Rgba& c) {
    const int n = segmentsFor(r * frame_.pixelScale());
    std::vector<Point> pts;
    pts.reserve(n);
    // Pulling the centre line in by half the width puts the ring's outer edge at r: 0.95 for r = 1
    // and width 0.1.
    const float mid = r - width * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        pts.push_back(frame_.map(cx + mid * std::cos(a), cy + mid * std::sin(a)));
    }
    // Each fringe fades over one pixel, so taking a pixel off the solid part keeps the half-faded
    // edges the asked width apart: 7 px becomes 6 solid.
    screenPolyline(pts, {std::max(1.0f, width * frame_.pixelScale() - kFeather)}, tinted(c), true);
}

void Painter::pie(float cx, float cy, float r, float a0, float a1, const Rgba& c) {
    if (a1 <= a0)
        return;
    // Fan from the centre, in slices of at most a quarter turn so each stays convex.
    const int perSlice = std::max(3, segmentsFor(r * frame_.pixelScale()) / 4);
    for (float start = a0; start < a1; start += kPi / 2) {
        const float end = std::min(a1, start + kPi / 2);
        std::vector<V> pts{{cx, cy}};
        for (int i = 0; i <= perSlice; ++i) {
            const float a = start + (end - start) * i / perSlice;
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        polygon(pts, c);
    }
}

void Painter::roundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c) {
    // Half the shorter side is the largest radius that fits, so a 2 x 0.4 bar asked for 0.5 gets
    // 0.2.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(x1 - x0, y1 - y0));
    const int perCorner = std::clamp(static_cast<int>(radius * frame_.pixelScale() * 0.5f), 2, 16);
    const V centres[4] = {{x1 - radius, y1 - radius},
                          {x0 + radius, y1 - radius},
                          {x0 + radius, y0 + radius},
                          {x1 - radius, y0 + radius}};
    std::vector<V> pts;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
            // Corner k sweeps the quarter turn starting at k times 90 degrees, matching the order
            // of centres; the straight sides come from joining one arc's end to the next one's
            // start.
            const float a = kPi / 2 * (k + float(i) / perCorner);
            pts.push_back({centres[k].x + radius * std::cos(a), centres[k].y + radius * std::sin(a)});
        }
    polygon(pts, c);
}

void Painter::line(float x0, float y0, float x1, float y1, float width, const Rgba& c) {
    const Point a = frame_.map(x0, y0), b = frame_.map(x1, y1);
    screenPolyline({a, b}, {std::max(1.0f, width * frame_.pixelScale() - kFeather)}, tinted(c), false);
}

void Painter::star(float cx, float cy, float outer, float inner, int points, const Rgba& c) {
    std::vector<V> pts;
    for (int i = 0; i < 2 * points; ++i) {
        // Starting at a quarter turn points the first tip up; with 5 points, tips and notches
        // alternate every 36 degrees.
        const float a = kPi / 2 + kPi * i / points;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(pts, c);
}

void Painter::glyph(std::string_view utf8, float cx, float cy, float height, const Rgba& c, bool bold) {
    if (!text_ || utf8.empty())
        return;
    const float rightLen = length(frame_.right), upLen = length(frame_.up);
    if (rightLen <= 0 || upLen <= 0)
        return;
    // The clamp limits the size asked of the text renderer; the quad below uses the unclamped
    // height, so the image is scaled to fit.
    const int px = std::clamp(static_cast<int>(std::lround(height * upLen)), 4, 256);
    const TextImage* img = text_->image(utf8, bold, px);
    if (!img || img->h <= 0)
        return;
    const float heightPx = height * upLen;
    // Dividing by rightLen undoes the frame's horizontal scale, so text keeps its proportions: a
    // 60 x 20 image drawn 20 px tall with rightLen 80 gets halfW 0.375.
    const float halfW = 0.5f * heightPx * img->w / img->h / rightLen;
    const float halfH = 0.5f * height;
    const Point tl = frame_.map(cx - halfW, cy + halfH), tr = frame_.map(cx + halfW, cy + halfH);
    const Point br = frame_.map(cx + halfW, cy - halfH), bl = frame_.map(cx - halfW, cy - halfH);
    text_->drawImage(*img, {tl, tr, br, bl}, tinted(c));
}

} // namespace morvane::desktop
