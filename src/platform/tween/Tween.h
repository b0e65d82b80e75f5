#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "platform/tween/Ease.h"

namespace morvane::platform {

namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo };

// Handle of a running tween or sequence. Cheap to copy; an empty handle reads as inactive.
//
//   Tween t = tween::moveY(obj, 3.0f, 0.71f).ease(Ease::InOutQuad).onComplete(g);
//
// A tween made in frame F is first updated in the tweens step of frame F + 1: its start value
// is captured, its start callback runs and it advances by that frame's delta on its clock.
// At the end the end value is written, the update and complete callbacks run and it is gone.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& ease(Ease e);
    // Real time instead of game time (runs on at time scale 0).
    Tween& unscaled(bool on = true);
    Tween& delay(float seconds);
    // The end value is an offset from the start value.
    Tween& relative(bool on = true);
    // Plays `count` times in all (-1: for ever).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& onStart(std::function<void()> f);
    Tween& onUpdate(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);

    // Running or waiting to run, and its target still alive.
    bool isActive() const;
    bool isComplete() const;
    float duration() const;
    // Stops it at once; only with `complete` does it jump to the end and run its completion.
    void kill(bool complete = false);
    bool empty() const { return !core_; }
    bool operator==(const Tween& o) const { return core_ == o.core_; }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, driven by its own clock.
//
//   Sequence().append(a).join(b).appendInterval(0.5f).onComplete(h)
class Sequence {
public:
    Sequence();

    // After everything so far.
    Sequence& append(Tween t);
    // Together with the element appended last.
    Sequence& join(Tween t);
    Sequence& insert(float atTime, Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> f);
    Sequence& insertCallback(float atTime, std::function<void()> f);

    Sequence& unscaled(bool on = true);
    Sequence& delay(float seconds);
    Sequence& loops(int count);
    Sequence& onStart(std::function<void()> f);
    Sequence& onUpdate(std::function<void()> f);
    Sequence& onComplete(std::function<void()> f);

    bool isActive() const { return tween_.isActive(); }
    void kill(bool complete = false) { tween_.kill(complete); }
    float duration() const { return tween_.duration(); }
    operator Tween() const { return tween_; }
    Tween tween() const { return tween_; }

private:
    Tween tween_;
};

namespace detail {

struct SequenceItem {
    float at = 0;
    std::shared_ptr<TweenCore> tween; // or
    std::function<void()> callback;   // a callback that fires when the time is reached
    bool fired = false;
};

struct TweenCore {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // Captures the start value (at the first update) and writes the value at an eased
    // fraction; both do nothing once the target is gone.
    std::function<void()> captureStart;
    std::function<void(float)> apply;
    // Identity of what it animates (for kill-by-target), and whether that is still alive.
    const void* target = nullptr;
    const void* owner = nullptr; // the object a component target sits on
    std::function<bool()> targetAlive;
    bool relative = false;

    std::function<void()> onStart, onUpdate, onComplete;

    int64_t createdFrame = 0;
    double elapsed = 0; // on its clock, delay included
    int loopsDone = 0;
    bool started = false;
    bool finished = false; // completed or killed
    bool completed = false;
    bool owned = false; // inside a sequence: the sequence drives it

    // Sequences only.
    std::vector<SequenceItem> items;
    float lastAppendAt = 0;
    bool isSequence = false;

    bool alive() const { return !targetAlive || targetAlive(); }
};

} // namespace detail

// Drives every free-standing tween in creation order at the frame's tweens step.
class TweenRunner {
public:
    static TweenRunner& Instance();
    static void ResetForTests();

    void Add(const std::shared_ptr<detail::TweenCore>& core);
    // One tweens step: game-time tweens advance by `scaledDelta`, unscaled ones by
    // `unscaledDelta`. Tweens made in this frame wait for the next one.
    void Step(int64_t frame, float scaledDelta, float unscaledDelta);
    // Ends every tween whose target is `target`; with `complete` they jump to their end.
    int KillTarget(const void* target, bool complete = false);
    // Drops tweens whose targets have died, without callbacks (the destroy flush).
    void DropDead();
    size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// A routine's wait for a tween's end (completed, killed or gone with its target).
inline Wait finished(Tween t) {
    return {detail::WaitKind::Predicate, 0.0, [t = std::move(t)] { return !t.isActive(); }};
}

namespace tween {

// Any float through a getter and a setter; `target` identifies it for killTweensOf.
Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         const void* target = nullptr, std::function<bool()> targetAlive = {});

int killTweensOf(const void* target, bool complete = false);

} // namespace tween

} // namespace morvane::platform
