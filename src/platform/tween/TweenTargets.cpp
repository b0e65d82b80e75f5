/*
 * Builds tweens for transforms, UI rectangles, graphics, canvas groups, sprites and plain floats,
 * and hands each one to the shared TweenRunner. Functions that animate a single property go
 * through make, which joins a getter for the starting value to a setter for the blended one;
 * value, localPath and shakePosition fill in a TweenCore by hand. Where there is a start to read,
 * captureStart reads it, not the call that creates the tween, so it has to run before apply. The
 * closures share their state through shared_ptr but reach the target through raw pointers, which
 * hold only while targetAlive answers true.
 */
#include "platform/tween/TweenTargets.h"

#include <cmath>
#include <numbers>

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/FrameStamp.h"
#include "platform/tween/CatmullRom.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform::tween {

using detail::TweenCore;

namespace {

// Not clamped: a fraction outside 0 to 1 runs past the ends, so mix(10, 20, 1.1) gives 21. An ease
// that overshoots depends on this.
float mix(float a, float b, float f) {
    return a + (b - a) * f;
}
Vector2 mix(const Vector2& a, const Vector2& b, float f) {
    return {mix(a.x, b.x, f), mix(a.y, b.y, f)};
}
Vector3 mix(const Vector3& a, const Vector3& b, float f) {
    return {mix(a.x, b.x, f), mix(a.y, b.y, f), mix(a.z, b.z, f)};
}
Color mix(const Color& a, const Color& b, float f) {
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f), mix(a.a, b.a, f)};
}
// Color has no operator+, so this overload serves it where the template below would not compile.
// Alpha is added like the other channels, and nothing is clamped to 1.
Color plus(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class V> V plus(const V& a, const V& b) {
    return a + b;
}

// target is the thing being animated and owner the object it belongs to; both are kept as bare
// addresses, and only alive tells whether the target still exists.
std::shared_ptr<TweenCore> newCore(float duration, const void* target, const void* owner,
                                   std::function<bool()> alive) {
    auto core = std::make_shared<TweenCore>();
    // NaN and infinite durations become 0, as do negative ones, so later arithmetic such as the
    // move count in shakePosition always starts from a finite, non-negative number.
    core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    core->target = target;
    core->owner = owner;
    core->targetAlive = std::move(alive);
    core->createdFrame = recordFrame();
    return core;
}

// A tween of one value of a tracked target (object or component).
template <class V, class Get, class Set>
Tween make(detail::Tracked& target, const Object& owner, V end, float duration, Get get, Set set) {
    Handle<detail::Tracked> h(&target);
    auto core = newCore(duration, &target, &owner, [h] { return h.alive(); });
    // Shared by captureStart and apply, which are copied into the core as separate closures and
    // need to see the same start and end.
    struct State {
        V start{};
        V end{};
    };
    auto st = std::make_shared<State>();
    st->end = end;
    // A raw pointer on purpose: the core owns this closure, so capturing the shared_ptr would make
    // a cycle and the core would never be freed.
    TweenCore* self = core.get();
    core->captureStart = [st, self, get] {
        st->start = get();
        // The flag is read at capture time, so setting it after creation still counts. The end is
        // then an offset: start 5 and end 3 give 8. The sum replaces the stored end, so a second
        // capture would add the start again.
        if (self->relative)
            st->end = plus(st->start, st->end);
    };
    core->apply = [st, set](float f) { set(mix(st->start, st->end, f)); };
    // The closures are in place before the runner gets the core.
    TweenRunner::Instance().Add(core);
    return Tween(core);
}

} // namespace

Tween move(Object& o, const Vector3& world, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, world, duration, [t] { return t->position(); }, [t](const Vector3& p) { t->setPosition(p); });
}

// The setter reads the position afresh on each update and replaces x alone, so y and z keep
// whatever another tween or the game gave them meanwhile. A moveX and a moveY can therefore run
// together, which two whole-vector moves could not. The other single-axis tweens work the same
// way.
Tween moveX(Object& o, float x, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, x, duration, [t] { return t->position().x; },
        [t](float v) {
            Vector3 p = t->position();
            p.x = v;
            t->setPosition(p);
        });
}

Tween moveY(Object& o, float y, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, y, duration, [t] { return t->position().y; },
        [t](float v) {
            Vector3 p = t->position();
            p.y = v;
            t->setPosition(p);
        });
}

Tween moveLocal(Object& o, const Vector3& local, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, local, duration, [t] { return t->localPosition(); },
        [t](const Vector3& p) { t->setLocalPosition(p); });
}

Tween moveLocalX(Object& o, float x, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, x, duration, [t] { return t->localPosition().x; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.x = v;
            t->setLocalPosition(p);
        });
}

Tween moveLocalY(Object& o, float y, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, y, duration, [t] { return t->localPosition().y; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.y = v;
            t->setLocalPosition(p);
        });
}

// The rectangle is the target and its object the owner, the pattern for the component tweens
// below.
Tween anchorPos(RectTransform& r, const Vector2& p, float duration) {
    RectTransform* rt = &r;
    return make(
        r, r.object(), p, duration, [rt] { return rt->anchoredPosition(); },
        [rt](const Vector2& v) { rt->setAnchoredPosition(v); });
}

Tween anchorPosX(RectTransform& r, float x, float duration) {
    RectTransform* rt = &r;
    return make(
        r, r.object(), x, duration, [rt] { return rt->anchoredPosition().x; },
        [rt](float v) {
            Vector2 p = rt->anchoredPosition();
            p.x = v;
            rt->setAnchoredPosition(p);
        });
}

Tween anchorPosY(RectTransform& r, float y, float duration) {
    RectTransform* rt = &r;
    return make(
        r, r.object(), y, duration, [rt] { return rt->anchoredPosition().y; },
        [rt](float v) {
            Vector2 p = rt->anchoredPosition();
            p.y = v;
            rt->setAnchoredPosition(p);
        });
}

// Passing a Vector3 picks the other overload, so this does not call itself.
Tween scale(Object& o, float uniform, float duration) {
    return scale(o, Vector3{uniform, uniform, uniform}, duration);
}

Tween scale(Object& o, const Vector3& s, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, s, duration, [t] { return t->localScale(); }, [t](const Vector3& v) { t->setLocalScale(v); });
}

Tween sizeDelta(RectTransform& r, const Vector2& size, float duration) {
    RectTransform* rt = &r;
    return make(
        r, r.object(), size, duration, [rt] { return rt->sizeDelta(); },
        [rt](const Vector2& v) { rt->setSizeDelta(v); });
}

// Angles are blended per axis as plain numbers, with no search for the shorter way round: from 350
// to 10 the halfway value is 180, not 0.
Tween rotate(Object& o, const Vector3& euler, float duration) {
    Transform* t = &o.transform();
    return make(
        o, o, euler, duration, [t] { return t->localEulerAngles(); },
        [t](const Vector3& v) { t->setLocalEulerAngles(v); });
}

Tween alpha(Graphic& g, float a, float duration) {
    Graphic* gp = &g;
    return make(
        g, g.object(), a, duration, [gp] { return gp->alpha(); }, [gp](float v) { gp->setAlpha(v); });
}

Tween alpha(CanvasGroup& g, float a, float duration) {
    CanvasGroup* gp = &g;
    return make(
        g, g.object(), a, duration, [gp] { return gp->alpha(); }, [gp](float v) { gp->setAlpha(v); });
}

// Writes the alpha channel alone, leaving red, green and blue free for other code to change during
// the fade.
Tween alpha(SpriteRenderer& s, float a, float duration) {
    SpriteRenderer* sp = &s;
    return make(
        s, s.object(), a, duration, [sp] { return sp->color.a; }, [sp](float v) { sp->color.a = v; });
}

Tween color(Graphic& g, const Color& c, float duration) {
    Graphic* gp = &g;
    return make(
        g, g.object(), c, duration, [gp] { return gp->color(); }, [gp](const Color& v) { gp->setColor(v); });
}

// Writes all four channels, alpha included, so it competes with an alpha tween running on the same
// renderer.
Tween color(SpriteRenderer& s, const Color& c, float duration) {
    SpriteRenderer* sp = &s;
    return make(
        s, s.object(), c, duration, [sp] { return sp->color; }, [sp](const Color& v) { sp->color = v; });
}

// Both ends are fixed at the call, so there is no captureStart. With no target there is nothing
// for killTweensOf to find it by, and nothing that ends it when an object goes: whatever `set`
// captures must stay valid.
Tween value(float from, float to, float duration, std::function<void(float)> set) {
    auto core = newCore(duration, nullptr, nullptr, {});
    core->apply = [from, to, set](float f) {
        // Calling an empty std::function would throw, so an empty `set` just makes the tween a
        // timer.
        if (set)
            set(mix(from, to, f));
    };
    TweenRunner::Instance().Add(core);
    return Tween(core);
}

// The curve can only be built once the starting position is known, so the path stays an empty
// optional until captureStart puts that position in front of `points`.
Tween localPath(Object& o, std::vector<Vector3> points, float duration) {
    ObjectHandle h(&o);
    auto core = newCore(duration, &o, &o, [h] { return h.alive(); });
    auto path = std::make_shared<std::optional<CatmullRomPath>>();
    Transform* t = &o.transform();
    core->captureStart = [path, t, points] {
        std::vector<PathPoint> all;
        const Vector3 start = t->localPosition();
        all.push_back({start.x, start.y, start.z});
        for (const Vector3& p : points)
            all.push_back({p.x, p.y, p.z});
        path->emplace(std::move(all));
    };
    core->apply = [path, t](float f) {
        // Nothing to follow until the start has been captured.
        if (!path->has_value())
            return;
        const PathPoint p = (*path)->atLength(f);
        t->setLocalPosition({p.x, p.y, p.z});
    };
    TweenRunner::Instance().Add(core);
    return Tween(core);
}

// Builds a list of offsets from the start, zero at both ends, and walks it in equal steps. With
// vibrato 10 and duration 0.5 there are 5 moves, hence 6 offsets, of which the 4 inner ones are
// shaken. At least 2 moves are made, so even a very short shake leaves its start.
Tween shakePosition(Object& o, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    ObjectHandle h(&o);
    auto core = newCore(duration, &o, &o, [h] { return h.alive(); });
    // Each move then takes the same share of the time.
    core->ease = Ease::Linear;
    // Offsets are drawn now, so a run's draws do not depend on when the first update comes.
    const int moves = std::max(2, static_cast<int>(std::lround(vibrato * core->duration)));
    auto offsets = std::make_shared<std::vector<Vector3>>();
    offsets->push_back({});
    RandomSource& random = Random::global();
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < moves - 1; ++i) {
        // The first direction is fully random; later ones turn back by 180 degrees, plus or minus
        // randomness. This makes one draw for each inner offset, and changing that number would
        // shift what other users of the global source get.
        if (i > 0)
            angle = angle - 180.0f + random.Range(-randomness, randomness);
        // With 5 moves the factors are 0.8, 0.6, 0.4 and 0.2, so the last return to the start is
        // the smallest step.
        const float fade = fadeOut ? static_cast<float>(moves - 1 - i) / static_cast<float>(moves) : 1.0f;
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        // y and z share the sine, so they swing together, each by its own strength.
        offsets->push_back({std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                            std::sin(rad) * strength.z * fade});
    }
    offsets->push_back({}); // back where it started
    auto start = std::make_shared<Vector3>();
    Transform* t = &o.transform();
    core->captureStart = [start, t] { *start = t->localPosition(); };
    // With 5 segments, f 0.5 gives along 2.5: halfway between offsets 2 and 3.
    core->apply = [start, offsets, t](float f) {
        const size_t segments = offsets->size() - 1;
        const float along = f * static_cast<float>(segments);
        // At f 1 the index would be one past the last segment, so it is held there.
        const size_t i = std::min(segments - 1, static_cast<size_t>(along));
        const float within = along - static_cast<float>(i);
        // Pinned to 1 at the end so that the last offset, zero, is reached exactly and the object
        // is back at its start.
        t->setLocalPosition(*start + mix((*offsets)[i], (*offsets)[i + 1], f >= 1.0f ? 1.0f : within));
    };
    TweenRunner::Instance().Add(core);
    return Tween(core);
}

// The object's address serves as the key: transform tweens carry it as target, component tweens as
// owner.
int killTweensOf(Object& o, bool complete) {
    return TweenRunner::Instance().KillTarget(&o, complete);
}

} // namespace morvane::platform::tween
