/*
 * Paints a picture for any sprite name from vector shapes, without image data. drawSprite sorts a
 * name into panel or icon: panels fill the whole frame in pixel units, while icons are drawn in a
 * fitted square whose coordinates run from -1 to 1 with y upwards. An icon takes the first
 * matching entry of kDrawings, or a coloured tile with its initial when none matches. Many colours
 * are hashed from the name, so a name looks the same in each run. The Painter's frame is the
 * shared state; drawSprite and drawPanel change it and put it back. Shapes are painted back to
 * front, so the order of the calls matters.
 */
#include "SpriteArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace morvane::desktop {

namespace {

using V = Painter::V;
constexpr float kPi = 3.14159265f;

const Rgba kOutline = hexColour(0x1b1f2a, 0.9f);
const Rgba kSteel = hexColour(0xd5dde3);
const Rgba kGold = hexColour(0xf2b630);
const Rgba kGoldLight = hexColour(0xffe07a);
const Rgba kWood = hexColour(0x7b5236);
const Rgba kBone = hexColour(0xeef0f2);
const Rgba kDark = hexColour(0x1f262e);

// A string shorter than the prefix compares unequal, since substr stops at its end; nothing is
// read out of range.
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool contains(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

// Points rotated by `angle` radians about the origin.
std::vector<V> rotated(std::vector<V> pts, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (V& p : pts)
        p = {p.x * c - p.y * s, p.x * s + p.y * c};
    return pts;
}
V rotated(V p, float angle) {
    return rotated(std::vector<V>{p}, angle)[0];
}

// The corners go round the outline in order, as a polygon needs; listing them row by row would
// make a crossed shape.
std::vector<V> box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A soft golden halo: the "boosted" look of a block.
void halo(Painter& p) {
    p.circle(0, 0, 0.98f, kGoldLight.withAlpha(0.35f));
    p.ring(0, 0, 0.98f, 0.08f, kGold.withAlpha(0.9f));
}

// ---- weapons

void sword(Painter& p, const Rgba& blade, bool broken) {
    const float a = -kPi / 4;
    const float tip = broken ? 0.25f : 0.95f;
    std::vector<V> bladePts = {
        {-0.1f, -0.2f}, {0.1f, -0.2f}, {0.1f, tip - 0.2f}, {0.0f, tip}, {-0.1f, tip - 0.2f}};
    // The snapped blade ends in a jagged edge, which makes the outline concave at (0.03, 0.18).
    if (broken)
        bladePts = {{-0.1f, -0.2f}, {0.1f, -0.2f},   {0.1f, 0.3f},
                    {0.03f, 0.18f}, {-0.04f, 0.34f}, {-0.1f, 0.22f}};
    p.polygon(rotated(bladePts, a), blade);
    // A lighter strip down the middle. It stops 0.22 short of the tip, which leaves just a short
    // stub, up to y = 0.03, on a broken blade.
    p.polygon(rotated(box(-0.02f, -0.2f, 0.02f, tip - 0.22f), a), blade.lighter(0.5f));
    // The guard is painted after the blade and covers its base, which overlaps it between -0.2 and
    // -0.18.
    p.polygon(rotated(box(-0.38f, -0.3f, 0.38f, -0.18f), a), kGold);
    p.polygon(rotated(box(-0.07f, -0.66f, 0.07f, -0.3f), a), kWood);
    // A circle looks the same at any angle, so turning its centre is enough: (0, -0.74) becomes
    // about (-0.52, -0.52).
    const V pommel = rotated(V{0, -0.74f}, a);
    p.circle(pommel.x, pommel.y, 0.11f, kGold);
}

void arrow(Painter& p, bool broken) {
    const float a = -kPi / 4;
    // The break is a gap in the shaft from -0.05 to 0.12. Head and feathers are the same either
    // way.
    if (broken) {
        p.polygon(rotated(box(-0.04f, -0.8f, 0.04f, -0.05f), a), kWood);
        p.polygon(rotated(box(-0.04f, 0.12f, 0.04f, 0.55f), a), kWood);
    } else {
        p.polygon(rotated(box(-0.04f, -0.8f, 0.04f, 0.55f), a), kWood);
    }
    p.polygon(rotated({{-0.18f, 0.5f}, {0.18f, 0.5f}, {0.0f, 0.95f}}, a), kSteel);
    const Rgba feather = hexColour(0xd84a3a);
    p.polygon(rotated({{-0.04f, -0.55f}, {-0.22f, -0.75f}, {-0.22f, -0.95f}, {-0.04f, -0.8f}}, a), feather);
    p.polygon(rotated({{0.04f, -0.55f}, {0.22f, -0.75f}, {0.22f, -0.95f}, {0.04f, -0.8f}}, a), feather);
}

// ---- shield, potion, coin

std::vector<V> heater(float s) {
    std::vector<V> pts = {{-0.72f * s, 0.78f * s}, {0.72f * s, 0.78f * s}};
    for (int i = 0; i <= 8; ++i) {
        const float t = float(i) / 8;
        const float x = 0.72f * s * (1 - t);
        // The side curves inwards as t squared: from (0.72, 0.2) through (0.36, -0.0625) at t =
        // 0.5 to the tip at (0, -0.85), for s = 1.
        pts.push_back({x, (0.2f - 1.05f * t * t) * s});
    }
    // Mirrors the right side in reverse to keep the points in order round the outline. It starts
    // at 7 because the tip, i = 8, is already in the list.
    for (int i = 7; i >= 1; --i) {
        const float t = float(i) / 8;
        pts.push_back({-0.72f * s * (1 - t), (0.2f - 1.05f * t * t) * s});
    }
    return pts;
}

void shield(Painter& p, bool broken) {
    p.polygon(heater(1.0f), hexColour(0x2f5d9e));
    p.polygon(heater(0.8f), hexColour(0x5b8fd6));
    p.polygon(box(-0.07f, -0.55f, 0.07f, 0.6f), kGoldLight);
    p.polygon(box(-0.5f, 0.18f, 0.5f, 0.32f), kGoldLight);
    // The crack is painted last so that it cuts through both the field and the cross.
    if (broken)
        p.polygon({{0.05f, 0.8f},
                   {0.16f, 0.35f},
                   {-0.08f, 0.05f},
                   {0.12f, -0.3f},
                   {0.0f, -0.9f},
                   {0.0f, -0.3f},
                   {-0.2f, 0.05f},
                   {0.02f, 0.35f}},
                  kDark);
}

// Glass first, then the liquid in a smaller circle, which leaves a rim of glass 0.1 wide. The pale
// highlight has to come last to lie on top.
void potion(Painter& p, const Rgba& liquid) {
    p.polygon(box(-0.2f, 0.25f, 0.2f, 0.72f), hexColour(0xcfe6f0, 0.9f));
    p.roundedRect(-0.27f, 0.66f, 0.27f, 0.9f, 0.06f, kWood);
    p.circle(0, -0.22f, 0.64f, hexColour(0xcfe6f0, 0.9f));
    p.circle(0, -0.22f, 0.54f, liquid);
    p.ellipse(-0.22f, -0.02f, 0.12f, 0.2f, Rgba{1, 1, 1, 0.55f});
}

// All the details scale with r, so the same coin serves as one large picture or as two overlapping
// ones.
void coin(Painter& p, float cx, float cy, float r) {
    p.circle(cx, cy, r, hexColour(0xc98a12));
    p.circle(cx, cy, r * 0.84f, kGold);
    p.ring(cx, cy, r * 0.66f, r * 0.08f, hexColour(0xc98a12));
    p.star(cx, cy, r * 0.42f, r * 0.16f, 4, kGoldLight);
}

// ---- enemies and oddities

void skull(Painter& p, const Rgba& bone, const Rgba* horns) {
    if (horns) {
        p.polygon({{-0.5f, 0.55f}, {-0.95f, 0.95f}, {-0.3f, 0.75f}}, *horns);
        p.polygon({{0.5f, 0.55f}, {0.95f, 0.95f}, {0.3f, 0.75f}}, *horns);
    }
    p.circle(0, 0.15f, 0.66f, bone);
    p.roundedRect(-0.38f, -0.72f, 0.38f, -0.15f, 0.12f, bone);
    p.circle(-0.26f, 0.08f, 0.19f, kDark);
    p.circle(0.26f, 0.08f, 0.19f, kDark);
    p.polygon({{0, -0.08f}, {-0.09f, -0.26f}, {0.09f, -0.26f}}, kDark);
    for (float x : {-0.2f, 0.0f, 0.2f})
        p.line(x, -0.45f, x, -0.7f, 0.05f, kDark);
}

void pumpkin(Painter& p) {
    const Rgba orange = hexColour(0xef7d1a);
    // The darker side lobes go first; the middle one overlaps them, which suggests ribs.
    p.ellipse(-0.38f, -0.1f, 0.42f, 0.62f, orange.darker(0.12f));
    p.ellipse(0.38f, -0.1f, 0.42f, 0.62f, orange.darker(0.12f));
    p.ellipse(0, -0.1f, 0.45f, 0.68f, orange);
    p.polygon(box(-0.07f, 0.5f, 0.07f, 0.85f), hexColour(0x4e7d2a));
    const Rgba face = hexColour(0xffd54a);
    p.polygon({{-0.4f, 0.05f}, {-0.15f, 0.05f}, {-0.27f, 0.25f}}, face);
    p.polygon({{0.4f, 0.05f}, {0.15f, 0.05f}, {0.27f, 0.25f}}, face);
    p.polygon({{-0.4f, -0.3f}, {0.4f, -0.3f}, {0.2f, -0.45f}, {-0.2f, -0.45f}}, face);
}

void chain(Painter& p) {
    const Rgba metal = hexColour(0x9aa4ad);
    p.ring(-0.3f, 0.22f, 0.42f, 0.12f, metal);
    p.ring(0.3f, -0.22f, 0.42f, 0.12f, metal.lighter(0.25f));
}

void trophy(Painter& p) {
    // The handles are whole rings; the cup painted over them hides their inner parts.
    p.ring(-0.48f, 0.4f, 0.24f, 0.08f, kGold);
    p.ring(0.48f, 0.4f, 0.24f, 0.08f, kGold);
    p.polygon({{-0.55f, 0.8f}, {0.55f, 0.8f}, {0.4f, 0.1f}, {0.12f, -0.15f}, {-0.12f, -0.15f}, {-0.4f, 0.1f}},
              kGold);
    p.polygon(box(-0.08f, -0.5f, 0.08f, -0.1f), kGold.darker(0.15f));
    p.roundedRect(-0.4f, -0.82f, 0.4f, -0.5f, 0.06f, kWood);
    p.star(0, 0.42f, 0.2f, 0.08f, 5, kGoldLight);
}

void gift(Painter& p, const Rgba& paper, const Rgba& ribbon) {
    p.roundedRect(-0.72f, -0.8f, 0.72f, 0.42f, 0.08f, paper);
    p.roundedRect(-0.8f, 0.3f, 0.8f, 0.55f, 0.06f, paper.lighter(0.15f));
    // The ribbon is painted after box and lid so that it runs over both without a break.
    p.polygon(box(-0.1f, -0.8f, 0.1f, 0.55f), ribbon);
    p.ellipse(-0.22f, 0.7f, 0.22f, 0.14f, ribbon);
    p.ellipse(0.22f, 0.7f, 0.22f, 0.14f, ribbon);
}

void chest(Painter& p) {
    p.roundedRect(-0.8f, -0.7f, 0.8f, 0.2f, 0.06f, kWood);
    p.roundedRect(-0.8f, 0.15f, 0.8f, 0.62f, 0.25f, kWood.lighter(0.12f));
    p.polygon(box(-0.8f, 0.1f, 0.8f, 0.22f), kGold);
    p.roundedRect(-0.14f, -0.15f, 0.14f, 0.2f, 0.05f, kGoldLight);
}

// Two circles for the lobes and a triangle for the point. They share one colour, so their overlaps
// read as a single shape.
void heart(Painter& p, const Rgba& c) {
    p.circle(-0.32f, 0.25f, 0.38f, c);
    p.circle(0.32f, 0.25f, 0.38f, c);
    p.polygon({{-0.68f, 0.12f}, {0.68f, 0.12f}, {0, -0.8f}}, c);
}

// ---- portraits and table icons

std::string initialOf(std::string_view word) {
    for (char c : word)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return std::string(1, char(std::toupper(static_cast<unsigned char>(c))));
    return "?";
}

void badge(Painter& p, std::string_view name, std::string_view label) {
    // The hue is taken from the full name, prefix included, so the colour does not depend on the
    // shortened label, and two names with the same label can still differ.
    const Rgba c = hueColour(nameHue(name), 0.55f, 0.7f);
    p.roundedRect(-0.92f, -0.92f, 0.92f, 0.92f, 0.25f, kOutline);
    p.roundedRect(-0.82f, -0.82f, 0.82f, 0.82f, 0.2f, c);
    p.circle(0, 0.08f, 0.55f, c.lighter(0.25f));
    p.glyph(label, 0, 0.05f, label.size() > 1 ? 0.55f : 0.85f, Rgba{1, 1, 1, 1});
}

void emblem(Painter& p, std::string_view name, std::string_view label) {
    const Rgba c = hueColour(nameHue(name), 0.6f, 0.8f);
    std::vector<V> hex, inner;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees and stepping by 60 puts a corner at 90 degrees, so the hexagon
        // stands on its point.
        const float a = kPi / 6 + kPi / 3 * i;
        hex.push_back({0.95f * std::cos(a), 0.95f * std::sin(a)});
        inner.push_back({0.8f * std::cos(a), 0.8f * std::sin(a)});
    }
    p.polygon(hex, kOutline);
    p.polygon(inner, c);
    p.glyph(label, 0, 0, 0.8f, Rgba{1, 1, 1, 1});
}

void gem(Painter& p, std::string_view name) {
    const Rgba c = hueColour(nameHue(name), 0.65f, 0.85f);
    p.polygon({{0, 0.9f}, {0.8f, 0.2f}, {0, -0.9f}, {-0.8f, 0.2f}}, c.darker(0.25f));
    p.polygon({{0, 0.72f}, {0.55f, 0.2f}, {0, -0.6f}, {-0.55f, 0.2f}}, c);
    p.polygon({{-0.2f, 0.5f}, {0.05f, 0.5f}, {-0.15f, 0.2f}}, Rgba{1, 1, 1, 0.6f});
}

// The hash sets the shape as well as the colour. nameHue stays below 1, so the star has 6 to 9
// points; a hue of 0.5 gives 8.
void skillIcon(Painter& p, std::string_view name) {
    const Rgba c = hueColour(nameHue(name), 0.6f, 0.75f);
    p.roundedRect(-0.9f, -0.9f, 0.9f, 0.9f, 0.2f, kOutline);
    p.roundedRect(-0.8f, -0.8f, 0.8f, 0.8f, 0.16f, c.darker(0.35f));
    p.star(0, 0, 0.66f, 0.28f, 6 + int(nameHue(name) * 4), c.lighter(0.3f));
}

// The bare hand of the base damage: a fist with its knuckles.
void fist(Painter& p) {
    const Rgba skin = hexColour(0xe8b48a);
    p.roundedRect(-0.55f, -0.7f, 0.55f, 0.45f, 0.25f, kOutline);
    p.roundedRect(-0.47f, -0.62f, 0.47f, 0.37f, 0.2f, skin);
    for (int i = 0; i < 4; ++i)
        p.circle(-0.36f + 0.24f * float(i), 0.42f, 0.14f, skin.darker(0.12f));
    p.line(-0.3f, -0.1f, 0.3f, -0.1f, 0.06f, skin.darker(0.35f));
}

// A ready skill: a golden ring with rays around the slot.
void readyGlow(Painter& p) {
    p.ring(0, 0, 0.96f, 0.1f, kGoldLight.withAlpha(0.9f));
    p.ring(0, 0, 0.86f, 0.06f, kGold.withAlpha(0.7f));
    for (int i = 0; i < 8; ++i) {
        // Steps of a quarter of pi spread the eight rays evenly, 45 degrees apart. They reach to
        // radius 1, the edge of the icon square.
        const float a = float(i) * 0.785398f;
        p.line(0.9f * std::cos(a), 0.9f * std::sin(a), 1.0f * std::cos(a), 1.0f * std::sin(a), 0.08f,
               kGoldLight);
    }
}

// A sealed slot: a dark veil crossed by two red bars and a lock.
void sealMark(Painter& p) {
    const Rgba red = hexColour(0xd32f2f);
    // The veil is translucent, so whatever lies beneath the seal still shows.
    p.roundedRect(-0.9f, -0.9f, 0.9f, 0.9f, 0.2f, hexColour(0x10131a, 0.55f));
    p.line(-0.7f, -0.7f, 0.7f, 0.7f, 0.14f, red);
    p.line(-0.7f, 0.7f, 0.7f, -0.7f, 0.14f, red);
    p.ring(0, 0.12f, 0.2f, 0.07f, kGoldLight);
    p.roundedRect(-0.26f, -0.34f, 0.26f, 0.08f, 0.06f, kGold);
}

// A padlock: a grey shackle over a golden body with its keyhole.
void padlock(Painter& p) {
    const Rgba steel = hexColour(0xb0b8c8);
    p.line(-0.42f, 0.05f, -0.42f, 0.5f, 0.16f, steel);
    p.line(0.42f, 0.05f, 0.42f, 0.5f, 0.16f, steel);
    p.ring(0, 0.5f, 0.42f, 0.16f, steel);
    // Painted after the shackle so that the body covers the lower ends of its legs.
    p.roundedRect(-0.7f, -0.85f, 0.7f, 0.12f, 0.14f, kGold);
    p.circle(0, -0.3f, 0.14f, hexColour(0x3a2a10));
    p.line(0, -0.35f, 0, -0.62f, 0.1f, hexColour(0x3a2a10));
}

// A speech bubble's pointer: a light triangle with its tip at the bottom.
void bubblePointer(Painter& p) {
    p.polygon({{-0.95f, 0.95f}, {0.95f, 0.95f}, {0.0f, -0.95f}}, hexColour(0xf4f1e8));
    // The two slanted sides get an outline; the top edge has none, so that it can join a bubble
    // without a line between them.
    p.line(-0.95f, 0.95f, 0.0f, -0.95f, 0.08f, kOutline);
    p.line(0.95f, 0.95f, 0.0f, -0.95f, 0.08f, kOutline);
}

// The tutorial's highlight over its spot: a bright ring.
void highlightHole(Painter& p) {
    p.ring(0, 0, 0.95f, 0.08f, hexColour(0xfff3a0, 0.95f));
    p.ring(0, 0, 0.85f, 0.05f, hexColour(0xfff3a0, 0.45f));
}

// The 19 upgrade kinds, upgrade_1000 to upgrade_1018: a coin of its own colour with the
// letters of what it raises, so that four offers are told apart at a glance.
void upgradeIcon(Painter& p, std::string_view name) {
    // The index is the id minus 1000, so the order of the labels is bound to the ids: upgrade_1000
    // is "AP" and upgrade_1018 is "CD". A new kind goes at the end.
    static const char* const kLabels[] = {"AP", "ARM", "ATK", "BLK", "DEX", "GLD", "LCK", "STR", "UPS", "VIT",
                                          "XP", "DUR", "LL",  "PSN", "REG", "REP", "THN", "WPN", "CD"};
    int kind = -1;
    // The eight characters of "upgrade_" plus four digits make 12. Any other length leaves kind at
    // -1, and text that is not a number becomes 0 in atoi, so kind turns negative; both end in the
    // generic picture.
    if (name.size() == 12)
        kind = std::atoi(std::string(name.substr(8)).c_str()) - 1000;
    // Ids without a label get a green disc with a white upward arrow.
    if (kind < 0 || kind >= int(std::size(kLabels))) {
        p.circle(0, 0, 0.9f, hexColour(0x2e7d32));
        p.polygon({{0, 0.65f},
                   {0.5f, 0.05f},
                   {0.2f, 0.05f},
                   {0.2f, -0.6f},
                   {-0.2f, -0.6f},
                   {-0.2f, 0.05f},
                   {-0.5f, 0.05f}},
                  Rgba{1, 1, 1, 1});
        return;
    }
    // Spreads the hues evenly, one step of 1/19 per kind, instead of hashing the name, which could
    // give two kinds nearly the same colour. Adding a label shifts the hues of the existing kinds.
    const Rgba c = hueColour(float(kind) / float(std::size(kLabels)), 0.65f, 0.8f);
    p.circle(0, 0, 0.95f, kOutline);
    p.circle(0, 0, 0.85f, c.darker(0.2f));
    p.circle(0, 0.05f, 0.72f, c);
    // The small arrow of a raise above the letters.
    p.polygon({{0, 0.68f}, {0.2f, 0.42f}, {-0.2f, 0.42f}}, Rgba{1, 1, 1, 0.9f});
    const std::string label = kLabels[kind];
    // Three letters are set smaller so that they fit the same disc as two.
    p.glyph(label, 0, -0.1f, label.size() > 2 ? 0.5f : 0.62f, Rgba{1, 1, 1, 1});
}

// A rolled parchment: the badge of a scroll attached to a shop offer.
void scrollBadge(Painter& p) {
    const Rgba paper = hexColour(0xf3e2b3);
    p.circle(0, 0, 0.95f, hexColour(0x6a3fa0));
    p.roundedRect(-0.55f, -0.55f, 0.55f, 0.55f, 0.08f, paper);
    p.circle(-0.55f, 0.55f, 0.14f, paper.darker(0.2f));
    p.circle(0.55f, -0.55f, 0.14f, paper.darker(0.2f));
    for (float y : {0.25f, 0.0f, -0.25f})
        p.line(-0.35f, y, 0.35f, y, 0.05f, hexColour(0x7b5236));
}

// "job_warrior" -> "War": three letters tell the ten classes apart.
std::string shortLabel(std::string_view word) {
    std::string out;
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) && out.size() < 3)
            out += out.empty() ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    return out.empty() ? initialOf(word) : out;
}

// The last digit of an id ("race_105" -> "5"), or the initial.
std::string lastDigit(std::string_view word) {
    return !word.empty() && std::isdigit(static_cast<unsigned char>(word.back()))
               ? std::string(1, word.back())
               : initialOf(word);
}

void liquid(Painter& p, unsigned colour) {
    potion(p, hexColour(colour));
}

// The table of pictures: the first pattern that matches a name draws it.
enum class Match { Exact, Prefix, Contains };
// `draw` is a plain function pointer, so the lambdas in the table cannot capture anything. The
// name it receives has already lost a leading "block_".
struct Drawing {
    Match match;
    std::string_view pattern;
    void (*draw)(Painter&, std::string_view name);
};

// Order decides where patterns overlap. "coin_boost" has to stand before the prefix "coin", and
// "skill_ready_glow" and "skill_seal" before "skill_". The Contains entries come ahead of the id
// prefixes, so a "skill_" name with "shield" in it shows a shield, not a skill star. Put a narrow
// pattern above the wider one that would also match it.
const Drawing kDrawings[] = {
    {Match::Exact, "broken_sword", [](Painter& p, std::string_view) { sword(p, kSteel, true); }},
    {Match::Prefix, "magic_sword",
     [](Painter& p, std::string_view) { sword(p, hexColour(0x9b7cff), false); }},
    {Match::Prefix, "sword", [](Painter& p, std::string_view) { sword(p, kSteel, false); }},
    {Match::Prefix, "arrow", [](Painter& p, std::string_view n) { arrow(p, contains(n, "broken")); }},
    {Match::Contains, "shield", [](Painter& p, std::string_view n) { shield(p, contains(n, "broken")); }},
    {Match::Prefix, "mana_potion", [](Painter& p, std::string_view) { liquid(p, 0x1e88e5); }},
    {Match::Prefix, "acidic_potion", [](Painter& p, std::string_view) { liquid(p, 0x7cb342); }},
    {Match::Prefix, "explosive_potion",
     [](Painter& p, std::string_view) {
         // The potion is painted first so that the spark shows over its neck.
         liquid(p, 0xfb8c00);
         p.star(0.42f, 0.55f, 0.3f, 0.12f, 8, kGoldLight);
     }},
    {Match::Prefix, "potion", [](Painter& p, std::string_view) { liquid(p, 0xe53935); }},
    {Match::Exact, "exp", [](Painter& p, std::string_view) { liquid(p, 0xfdd835); }},
    {Match::Exact, "coin_boost",
     [](Painter& p, std::string_view) {
         coin(p, -0.18f, -0.18f, 0.62f);
         coin(p, 0.15f, 0.15f, 0.62f);
     }},
    {Match::Prefix, "coin", [](Painter& p, std::string_view) { coin(p, 0, 0, 0.82f); }},
    {Match::Exact, "gold", [](Painter& p, std::string_view) { coin(p, 0, 0, 0.82f); }},
    {Match::Exact, "enemy", [](Painter& p, std::string_view) { skull(p, kBone, nullptr); }},
    {Match::Prefix, "skull", [](Painter& p, std::string_view) { skull(p, kBone, nullptr); }},
    {Match::Prefix, "special_",
     [](Painter& p, std::string_view n) {
         // Horns and bone take the same hue. The bone is multiplied by a weak tint, saturation
         // 0.18, so it stays pale while the horns are vivid.
         const Rgba horns = hueColour(nameHue(n), 0.7f, 0.8f);
         skull(p, kBone.times(hueColour(nameHue(n), 0.18f, 1.0f)), &horns);
     }},
    {Match::Prefix, "pumpkin", [](Painter& p, std::string_view) { pumpkin(p); }},
    {Match::Exact, "chain", [](Painter& p, std::string_view) { chain(p); }},
    {Match::Exact, "trophy", [](Painter& p, std::string_view) { trophy(p); }},
    {Match::Exact, "dark_gift",
     [](Painter& p, std::string_view) { gift(p, hexColour(0x4a1d7a), hexColour(0xcf9be8)); }},
    {Match::Exact, "reliquary", [](Painter& p, std::string_view) { chest(p); }},
    {Match::Contains, "chest", [](Painter& p, std::string_view) { chest(p); }},
    {Match::Contains, "heart", [](Painter& p, std::string_view) { heart(p, hexColour(0xe53950)); }},
    {Match::Exact, "hp", [](Painter& p, std::string_view) { heart(p, hexColour(0xe53950)); }},
    {Match::Exact, "xp",
     [](Painter& p, std::string_view) { p.star(0, 0, 0.9f, 0.38f, 5, hexColour(0xfdd835)); }},
    {Match::Contains, "star",
     [](Painter& p, std::string_view) { p.star(0, 0, 0.9f, 0.38f, 5, hexColour(0xfdd835)); }},
    {Match::Exact, "icon_base_damage", [](Painter& p, std::string_view) { fist(p); }},
    {Match::Exact, "skill_ready_glow", [](Painter& p, std::string_view) { readyGlow(p); }},
    {Match::Exact, "skill_seal", [](Painter& p, std::string_view) { sealMark(p); }},
    {Match::Exact, "bubble_pointer", [](Painter& p, std::string_view) { bubblePointer(p); }},
    {Match::Exact, "tutorial_arrow", [](Painter& p, std::string_view) { bubblePointer(p); }},
    {Match::Exact, "lock_mark", [](Painter& p, std::string_view) { padlock(p); }},
    {Match::Exact, "tutorial_hole", [](Painter& p, std::string_view) { highlightHole(p); }},
    {Match::Prefix, "job_", [](Painter& p, std::string_view n) { badge(p, n, shortLabel(n.substr(4))); }},
    {Match::Prefix, "race_", [](Painter& p, std::string_view n) { emblem(p, n, lastDigit(n.substr(5))); }},
    {Match::Prefix, "skill_", [](Painter& p, std::string_view n) { skillIcon(p, n); }},
    {Match::Prefix, "item_", [](Painter& p, std::string_view n) { gem(p, n); }},
    {Match::Prefix, "flask_",
     [](Painter& p, std::string_view n) { potion(p, hueColour(nameHue(n), 0.7f, 0.85f)); }},
    {Match::Prefix, "upgrade_", [](Painter& p, std::string_view n) { upgradeIcon(p, n); }},
    {Match::Prefix, "scroll_badge", [](Painter& p, std::string_view) { scrollBadge(p); }},
};

bool matches(const Drawing& d, std::string_view n) {
    switch (d.match) {
    case Match::Exact:
        return n == d.pattern;
    case Match::Prefix:
        return startsWith(n, d.pattern);
    case Match::Contains:
        return contains(n, d.pattern);
    }
    return false;
}

// The picture for a name, or false when it has none of its own. A boosted block glows.
bool drawNamed(Painter& p, std::string_view n) {
    // Block names share the pictures of the plain ones: "block_coin_boost" is looked up as
    // "coin_boost". The view is a copy, so the caller's name keeps its prefix.
    if (startsWith(n, "block_"))
        n.remove_prefix(6);
    for (const Drawing& d : kDrawings)
        if (matches(d, n)) {
            // The halo goes beneath the picture. It is painted only once an entry has matched, so
            // returning false means that nothing has been drawn and the caller can use the
            // fallback.
            if (contains(n, "boost"))
                halo(p);
            d.draw(p, n);
            return true;
        }
    return false;
}

// ---- panels

bool anyOf(std::string_view n, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (contains(n, w))
            return true;
    return false;
}

// Panels are drawn in pixel units so that their corners stay round in any rectangle.
void drawPanel(Painter& p, std::string_view n) {
    const Frame f = p.frame();
    // The frame's axes reach from the centre to the edges, so their lengths are the half width and
    // half height in pixels.
    const float hw = std::hypot(f.right.x, f.right.y), hh = std::hypot(f.up.x, f.up.y);
    // An empty panel would divide by zero below. Leaving here also means that the frame has not
    // been touched yet.
    if (hw <= 0 || hh <= 0)
        return;
    Frame px = f;
    // With the axes cut to unit length one drawing unit is one pixel, and the direction, and so
    // any rotation, is kept. The shapes below therefore span -hw to hw and -hh to hh.
    px.right = {f.right.x / hw, f.right.y / hw};
    px.up = {f.up.x / hh, f.up.y / hh};
    p.setFrame(px);
    // A corner radius of at most 14 pixels, and less on a thin panel: half sizes of 100 and 10
    // give 10.
    const float r = std::min({hw, hh, 14.0f});
    // The branches go from special to general, since a name can match several. A "board_frame_"
    // name also contains "frame" and would otherwise be filled as a plain panel; likewise
    // "popup_btn" is a button because buttons are tested before popups.
    if (startsWith(n, "board_frame_")) {
        const Rgba edge = contains(n, "enemy") ? hexColour(0xd84343) : hexColour(0x4caf7a);
        // Four strips 6 pixels wide, for bottom, top, left and right, leave the middle unpainted
        // so that the board behind stays visible.
        for (const auto& [x0, y0, x1, y1] :
             {std::array<float, 4>{-hw, -hh, hw, -hh + 6}, std::array<float, 4>{-hw, hh - 6, hw, hh},
              std::array<float, 4>{-hw, -hh, -hw + 6, hh}, std::array<float, 4>{hw - 6, -hh, hw, hh}})
            p.roundedRect(x0, y0, x1, y1, 0.0f, edge);
    } else if (contains(n, "bubble")) {
        p.roundedRect(-hw, -hh, hw, hh, r, kOutline);
        p.roundedRect(-hw + 3, -hh + 3, hw - 3, hh - 3, r - 3, hexColour(0xf4f1e8));
    } else if (anyOf(n, {"selected", "focus", "outline"})) {
        // A selection frame: a golden border round what it marks, the inside left clear.
        const float w = std::min({hw, hh, 8.0f});
        const Rgba gold = hexColour(0xffc83a);
        p.polygon(box(-hw, hh - w, hw, hh), gold);
        p.polygon(box(-hw, -hh, hw, -hh + w), gold);
        p.polygon(box(-hw, -hh, -hw + w, hh), gold);
        p.polygon(box(hw - w, -hh, hw, hh), gold);
    } else if (anyOf(n, {"btn", "button", "Button", "tab"})) {
        p.roundedRect(-hw, -hh, hw, hh, r, hexColour(0x9a5b12));
        // The inset is 4 pixels at the bottom but 2 on the other sides, so more of the dark base
        // shows below and the button looks raised.
        p.roundedRect(-hw + 2, -hh + 4, hw - 2, hh - 2, r - 2, hexColour(0xf0a93a));
        // A translucent lighter layer from the middle up gives the upper half a sheen.
        p.roundedRect(-hw + 4, 0, hw - 4, hh - 4, r - 4, hexColour(0xffc86a, 0.6f));
    } else if (anyOf(n, {"frame", "panel", "popup", "window", "board", "box", "slot", "bubble", "card"})) {
        p.roundedRect(-hw, -hh, hw, hh, r, hexColour(0x59627d));
        p.roundedRect(-hw + 3, -hh + 3, hw - 3, hh - 3, r - 3, hexColour(0x2b3245));
    } else {
        // Bars, fills, dims and backgrounds: the tint gives the colour.
        p.roundedRect(-hw, -hh, hw, hh, anyOf(n, {"bar", "gauge"}) ? std::min(r, 6.0f) : 0.0f,
                      Rgba{1, 1, 1, 1});
    }
    // Puts the caller's frame back, so pixel units do not leak into what is drawn next.
    p.setFrame(f);
}

} // namespace

// The 32-bit FNV-1a hash reduced to 997 steps, giving a hue from 0 to just below 1. It depends on
// the bytes of the name alone, so colours stay the same between runs; changing it would recolour
// all that is hashed and alter the skill stars. An empty name gets a fixed hue too.
float nameHue(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return float(h % 997) / 997.0f;
}

// Decides whether a name is stretched over its whole rectangle or kept square. A name that matches
// neither list is an Icon.
SpriteKind spriteKind(std::string_view n) {
    // The id prefixes are tested first because the word list below would catch some of them:
    // "item_box" has to stay an icon although it contains "box".
    if (startsWith(n, "job_") || startsWith(n, "race_") || startsWith(n, "skill_") ||
        startsWith(n, "item_") || startsWith(n, "flask_") || startsWith(n, "special_") ||
        startsWith(n, "upgrade_") || startsWith(n, "block_"))
        return SpriteKind::Icon;
    // These words match anywhere in the name. "bubble_pointer" counts as a Panel for that reason,
    // so its own picture in kDrawings is reached by passing SpriteKind::Icon to drawSprite.
    if (anyOf(n, {"btn",        "button", "Button", "tab",   "frame", "panel", "popup",  "window", "board",
                  "box",        "slot",   "bubble", "card",  "bar",   "gauge", "fill",   "dim",    "bg",
                  "background", "line",   "white",  "black", "mask",  "blank", "square", "rect"}))
        return SpriteKind::Panel;
    return SpriteKind::Icon;
}

// The tile for names without a picture: the hashed colour and the initial keep different names
// recognisable.
void drawFallback(Painter& p, std::string_view name) {
    const Rgba c = hueColour(nameHue(name), 0.35f, 0.6f);
    p.roundedRect(-0.9f, -0.9f, 0.9f, 0.9f, 0.3f, c.darker(0.3f));
    p.roundedRect(-0.8f, -0.8f, 0.8f, 0.8f, 0.24f, c);
    p.glyph(initialOf(name), 0, 0, 0.95f, Rgba{1, 1, 1, 0.95f});
}

void drawSprite(Painter& p, std::string_view name) {
    drawSprite(p, name, spriteKind(name));
}

// Takes the kind from the caller, for names whose wording would sort them differently.
void drawSprite(Painter& p, std::string_view name, SpriteKind kind) {
    if (kind == SpriteKind::Panel)
        return drawPanel(p, name);
    const Frame whole = p.frame();
    // Icons are designed on a square, so they are drawn in one fitted to the frame and are not
    // distorted by a wide or tall rectangle.
    p.setFrame(whole.fittedSquare());
    if (!drawNamed(p, name))
        drawFallback(p, name);
    p.setFrame(whole);
}

} // namespace morvane::desktop
