#pragma once
#include <vector>

#include "platform/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"

namespace morvane::platform {

class Object;
class RectTransform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;

// The tween targets the game animates. Each tween is tied to its target: it dies silently
// with it, and killTweensOf(object) ends every tween of the object and of its components.
// The default ease is OutQuad.
namespace tween {

Tween move(Object& o, const Vector3& world, float duration);
Tween moveX(Object& o, float worldX, float duration);
Tween moveY(Object& o, float worldY, float duration);
Tween moveLocal(Object& o, const Vector3& local, float duration);
Tween moveLocalX(Object& o, float x, float duration);
Tween moveLocalY(Object& o, float y, float duration);
Tween anchorPos(RectTransform& r, const Vector2& p, float duration);
Tween anchorPosX(RectTransform& r, float x, float duration);
Tween anchorPosY(RectTransform& r, float y, float duration);
Tween scale(Object& o, float uniform, float duration);
Tween scale(Object& o, const Vector3& s, float duration);
Tween sizeDelta(RectTransform& r, const Vector2& size, float duration);
Tween rotate(Object& o, const Vector3& euler, float duration);
Tween alpha(Graphic& g, float a, float duration); // images and labels
Tween alpha(CanvasGroup& g, float a, float duration);
Tween alpha(SpriteRenderer& s, float a, float duration);
Tween color(Graphic& g, const Color& c, float duration);
Tween color(SpriteRenderer& s, const Color& c, float duration);
// A float from `from` to `to`, handed to `set` on every update.
Tween value(float from, float to, float duration, std::function<void(float)> set);

// The local position along a uniform Catmull-Rom curve from where it is through `points`;
// the ease spreads over the whole arc length.
Tween localPath(Object& o, std::vector<Vector3> points, float duration);

// Shakes the local position about where it is and ends there: `vibrato` moves per second,
// each in a direction turned about half a turn from the last, give or take `randomness`
// degrees, `strength` per axis, fading out if asked. Directions come from the global source.
Tween shakePosition(Object& o, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

int killTweensOf(Object& o, bool complete = false);

} // namespace tween

} // namespace morvane::platform
