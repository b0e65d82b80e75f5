#pragma once
#include <string_view>

#include "Painter.h"

namespace morvane::desktop {

// There are no bitmaps: every sprite name is drawn as a procedural picture. Icons (blocks,
// portraits, items ...) keep a square inside their rectangle; panels (buttons, frames, bars,
// backgrounds) fill it.
enum class SpriteKind { Icon, Panel };

SpriteKind spriteKind(std::string_view name);

// Draws the named sprite into the painter's frame, tinted by the painter's tint, as the kind
// its name says or as the kind given (a sliced image is always a panel).
void drawSprite(Painter& painter, std::string_view name);
void drawSprite(Painter& painter, std::string_view name, SpriteKind kind);

// The neutral picture for a name without a drawing of its own: a rounded tile with the
// name's initial, its colour taken from the name.
void drawFallback(Painter& painter, std::string_view name);

// A hue in [0, 1) that stays the same for a name.
float nameHue(std::string_view name);

} // namespace morvane::desktop
