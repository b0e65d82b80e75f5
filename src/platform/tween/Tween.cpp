/*
 * Plays tweens and sequences from shared cores that the handles and the runner both hold.
 * TweenRunner::Step adds the frame's delta to each free-standing core, and evaluateAt turns the
 * elapsed time into a start, an eased write or the finish. A sequence takes the same path and
 * passes its local time on to its members, which are marked owned so that the runner leaves them
 * alone. Ending a tween only sets flags; dropFinished later takes the core out of the runner and
 * releases its callbacks.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/services/FrameStamp.h"
#include "platform/services/PresentationHooks.h"

namespace morvane::platform {

using detail::TweenCore;

namespace {

constexpr double kForEver = std::numeric_limits<double>::infinity();

// Declared ahead because runItems and evaluateAt call each other: a member may itself be a
// sequence.
void evaluateAt(TweenCore& core, double time, bool forceEnd = false);

// The delay counts once and only the duration repeats: delay 0.5 and duration 2 with 3 loops give
// 6.5. An endless tween answers infinity, which makes the sequence that adopts it endless too.
float totalLength(const TweenCore& core) {
    if (core.loops < 0)
        return std::numeric_limits<float>::infinity();
    return core.delay + core.duration * static_cast<float>(std::max(core.loops, 1));
}

// Walks by index and reads the size again at each step, since a callback may append items. Items
// whose time has not come are left untouched, unless forceEnd drives them to their end whatever
// their time.
void runItems(TweenCore& seq, double local, bool forceEnd) {
    // Items run in the order they were added, so a later one on the same property wins.
    for (size_t i = 0; i < seq.items.size(); ++i) {
        detail::SequenceItem& item = seq.items[i];
        const double itemLocal = local - item.at;
        if (item.tween) {
            std::shared_ptr<TweenCore> member = item.tween; // the items may move under its callbacks
            if (forceEnd)
                evaluateAt(*member, kForEver, true);
            else if (itemLocal >= 0)
                evaluateAt(*member, itemLocal);
        } else if (!item.fired && (forceEnd || itemLocal >= 0)) {
            // Set before the call, so that completing the sequence from inside the callback does
            // not fire it again.
            item.fired = true;
            // Held apart while it runs: it may append to this sequence and move the items.
            std::function<void()> callback = item.callback;
            if (callback)
                callback();
        }
        if (seq.finished)
            return; // killed from inside a member's callback
    }
}

// Rearms the items, nested ones included, for another cycle. The started flag stays set, so
// members keep their captured start values, a relative end is not offset twice and start callbacks
// do not repeat.
void resetItemsForLoop(TweenCore& seq) {
    for (detail::SequenceItem& item : seq.items) {
        item.fired = false;
        if (item.tween) {
            item.tween->finished = false;
            item.tween->completed = false;
            resetItemsForLoop(*item.tween);
        }
    }
}

void finish(TweenCore& core) {
    if (core.isSequence) {
        runItems(core, kForEver, true);
    } else if (core.apply) {
        // An even number of yoyo loops ends where it began: 2 loops write fraction 0, 3 loops
        // write 1.
        const bool backAtStart = core.loopType == LoopType::Yoyo && core.loops > 0 && core.loops % 2 == 0;
        core.apply(backAtStart ? 0.0f : 1.0f);
    }
    if (core.finished)
        return;
    if (core.onUpdate)
        core.onUpdate();
    // Set before the completion callback, so that a kill from inside it returns at once and
    // completion does not run twice.
    core.finished = true;
    core.completed = true;
    if (core.onComplete)
        core.onComplete();
}

// Brings a core to a time on its own clock, delay included. The target is checked before anything
// is written.
void evaluateAt(TweenCore& core, double time, bool forceEnd) {
    if (core.finished)
        return;
    if (!core.alive()) {
        core.finished = true; // dies silently with its target
        return;
    }
    // Infinity passes the delay check too, so a tween completed while still waiting runs its
    // capture and start callback before its end.
    const double local = forceEnd ? kForEver : time - core.delay;
    if (local < 0)
        return;
    if (!core.started) {
        // The start value is read here, after the delay and before the first write, so the tween
        // begins from what the property holds by then.
        core.started = true;
        if (core.captureStart)
            core.captureStart();
        if (core.onStart)
            core.onStart();
        if (core.finished)
            return;
        if (!core.alive()) { // the start callback removed the target at once
            core.finished = true;
            return;
        }
    }
    const double total =
        core.loops < 0 ? kForEver : static_cast<double>(core.duration) * std::max(core.loops, 1);
    // Tested before the division below: a zero duration finishes at once, even with endless loops.
    if (forceEnd || core.duration <= 0 || local >= total) {
        finish(core);
        return;
    }
    // A sequence holding an endless member is endless itself: one cycle that never ends.
    const double cycleD = std::isfinite(core.duration) ? std::floor(local / core.duration) : 0.0;
    const int cycle = static_cast<int>(cycleD);
    // With duration 2, local 5 is cycle 2 with 1 second within it. Cycle 0 takes local as it is,
    // because 0 times an infinite duration would be NaN.
    const double within = cycleD > 0 ? local - cycleD * core.duration : local;
    if (core.isSequence) {
        // Entering a new cycle first runs the old one to its end, so that items between the last
        // step and the boundary are not lost, and then rearms them.
        if (cycle != core.loopsDone) {
            runItems(core, kForEver, true);
            resetItemsForLoop(core);
            core.loopsDone = cycle;
        }
        runItems(core, within, false);
    } else {
        float t = static_cast<float>(within / core.duration);
        // Odd cycles run backwards: t = 0.25 becomes 0.75. The flip comes before the ease, so the
        // way back retraces the same values.
        if (core.loopType == LoopType::Yoyo && cycle % 2 == 1)
            t = 1.0f - t;
        if (core.apply)
            core.apply(evaluateEase(core.ease, t));
    }
    if (!core.finished && core.onUpdate)
        core.onUpdate();
}

// A finished or killed tween lets go of its callbacks and members: a callback that holds its
// own tween or sequence would otherwise keep it alive for ever. Called once it has left the
// runner, never from inside one of its callbacks.
void releaseCallbacks(TweenCore& core) {
    // Moved into locals first, so that the captured objects are destroyed only after the core has
    // been emptied.
    std::vector<detail::SequenceItem> items = std::move(core.items);
    core.items.clear();
    std::function<void()> start = std::move(core.onStart), update = std::move(core.onUpdate),
                          complete = std::move(core.onComplete), capture = std::move(core.captureStart);
    std::function<void(float)> apply = std::move(core.apply);
    // A moved-from std::function is left in an unspecified state, so these are emptied explicitly.
    core.onStart = core.onUpdate = core.onComplete = core.captureStart = nullptr;
    core.apply = nullptr;
    for (detail::SequenceItem& item : items)
        if (item.tween)
            releaseCallbacks(*item.tween);
}

// Releases callbacks only after the erase, so that destroying what they captured does not run in
// the middle of it. Owned cores just leave the list: their sequence holds them and releases them
// with itself.
void dropFinished(std::vector<std::shared_ptr<TweenCore>>& tweens) {
    std::vector<std::shared_ptr<TweenCore>> done;
    std::erase_if(tweens, [&done](const std::shared_ptr<TweenCore>& c) {
        if (c->finished && !c->owned)
            done.push_back(c);
        return c->finished || c->owned;
    });
    for (const std::shared_ptr<TweenCore>& core : done)
        releaseCallbacks(*core);
}

// A callback that touches a destroyed object ends only its own tween's step.
void guarded(TweenCore& core, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, std::string("Tween callback failed: ") + e.what());
        // Otherwise a failing callback could run and be logged again at the next step.
        core.finished = true;
    }
}

} // namespace

// ---- Tween handle ----

Tween& Tween::ease(Ease e) {
    // On an empty handle the setters do nothing, and the chain goes on.
    if (core_)
        core_->ease = e;
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (core_)
        core_->unscaled = on;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (core_)
        core_->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::relative(bool on) {
    if (core_)
        core_->relative = on;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (core_) {
        // Any negative count is kept as -1, and 0 plays once like 1.
        core_->loops = count < 0 ? -1 : std::max(count, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::onStart(std::function<void()> f) {
    if (core_)
        core_->onStart = std::move(f);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> f) {
    if (core_)
        core_->onUpdate = std::move(f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    if (core_)
        core_->onComplete = std::move(f);
    return *this;
}

bool Tween::isActive() const {
    // Asks the target directly, so this turns false as soon as the target dies, before the runner
    // has noticed.
    return core_ && !core_->finished && core_->alive();
}
bool Tween::isComplete() const {
    return core_ && core_->completed;
}
float Tween::duration() const {
    return core_ ? core_->duration : 0.0f;
}

// A plain kill writes no value and runs no callback. With `complete` and a live target, evaluateAt
// runs the whole ending first. The core stays in the runner's list until its next cleanup.
void Tween::kill(bool complete) {
    if (!core_ || core_->finished)
        return;
    if (complete && core_->alive()) {
        guarded(*core_, [&] { evaluateAt(*core_, kForEver, true); });
    }
    core_->finished = true;
}

// ---- Sequence ----

Sequence::Sequence() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    // The sequence is registered as soon as it is constructed and needs no start call; the
    // creation frame holds it back while it is being filled.
    core->createdFrame = recordFrame();
    TweenRunner::Instance().Add(core);
    tween_ = Tween(core);
}

namespace {

// Hands a member's clock to the sequence. Its length is read here, so a delay or loop count set on
// the member afterwards does not stretch the sequence. The duration only grows: a member of length
// 1.5 placed at 2 raises it to at least 3.5.
void adopt(TweenCore& seq, const Tween& member, float at) {
    if (!member.core())
        return;
    member.core()->owned = true;
    seq.items.push_back({at, member.core(), {}, false});
    seq.duration = std::max(seq.duration, at + totalLength(*member.core()));
}

} // namespace

Sequence& Sequence::append(Tween t) {
    TweenCore& seq = *tween_.core();
    const float at = seq.duration;
    // Kept for join. After append(2 s), append(1 s) and join(3 s), the joined tween starts at 2
    // and the next append at 5.
    seq.lastAppendAt = at;
    adopt(seq, t, at);
    return *this;
}

Sequence& Sequence::join(Tween t) {
    TweenCore& seq = *tween_.core();
    adopt(seq, t, seq.lastAppendAt);
    return *this;
}

Sequence& Sequence::insert(float atTime, Tween t) {
    adopt(*tween_.core(), t, std::max(0.0f, atTime));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TweenCore& seq = *tween_.core();
    // Only the duration grows. The gap appears because the next append starts there, while a join
    // still lines up with the tween appended last.
    if (std::isfinite(seconds) && seconds > 0)
        seq.duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> f) {
    TweenCore& seq = *tween_.core();
    seq.items.push_back({seq.duration, nullptr, std::move(f), false});
    return *this;
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> f) {
    TweenCore& seq = *tween_.core();
    const float at = std::max(0.0f, atTime);
    seq.items.push_back({at, nullptr, std::move(f), false});
    // Without this, a callback placed past the last member would fire early, when the sequence
    // finishes.
    seq.duration = std::max(seq.duration, at);
    return *this;
}

Sequence& Sequence::unscaled(bool on) {
    tween_.unscaled(on);
    return *this;
}
Sequence& Sequence::delay(float seconds) {
    tween_.delay(seconds);
    return *this;
}
Sequence& Sequence::loops(int count) {
    tween_.loops(count);
    return *this;
}
Sequence& Sequence::onStart(std::function<void()> f) {
    tween_.onStart(std::move(f));
    return *this;
}
Sequence& Sequence::onUpdate(std::function<void()> f) {
    tween_.onUpdate(std::move(f));
    return *this;
}
Sequence& Sequence::onComplete(std::function<void()> f) {
    tween_.onComplete(std::move(f));
    return *this;
}

// ---- Runner ----

TweenRunner& TweenRunner::Instance() {
    TweenRunner& live = ProcessInstance<TweenRunner>::Get("TweenRunner");
    ensurePresentationHooks();
    return live;
}

void TweenRunner::ResetForTests() {
    if (TweenRunner* live = ProcessInstance<TweenRunner>::Peek())
        live->tweens_.clear();
}

void TweenRunner::Add(const std::shared_ptr<TweenCore>& core) {
    tweens_.push_back(core);
}

void TweenRunner::Step(int64_t frame, float scaledDelta, float unscaledDelta) {
    const size_t count = tweens_.size(); // tweens made during the step wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Held by its own pointer, because a callback may add tweens and make the list reallocate.
        std::shared_ptr<TweenCore> core = tweens_[i];
        // A tween made in frame 10 is skipped by Step(10) and first advances in Step(11).
        if (core->finished || core->owned || core->createdFrame >= frame)
            continue;
        const float dt = core->unscaled ? unscaledDelta : scaledDelta;
        guarded(*core, [&] {
            core->elapsed += std::max(0.0f, dt);
            evaluateAt(*core, core->elapsed);
        });
    }
    // Done after the loop, so that the indices above stay valid and callbacks are not released
    // while they run.
    dropFinished(tweens_);
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    // Tweens made without a target hold null, so a null here would match them.
    if (!target)
        return 0;
    int killed = 0;
    auto hits = [&](const TweenCore& c, auto& self) -> bool {
        if (c.target == target || c.owner == target)
            return true;
        for (const detail::SequenceItem& item : c.items)
            if (item.tween && self(*item.tween, self))
                return true;
        return false;
    };
    // Copy: a completion callback may start new tweens.
    std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    for (const std::shared_ptr<TweenCore>& core : snapshot) {
        if (core->finished || core->owned)
            continue;
        // Matching the owner as well lets a call with an object end the tweens of its components.
        if (core->target == target || core->owner == target) {
            Tween(core).kill(complete);
            ++killed;
        } else if (core->isSequence && hits(*core, hits)) {
            // A sequence animating the target loses only that member.
            for (detail::SequenceItem& item : core->items) {
                if (item.tween && (item.tween->target == target || item.tween->owner == target) &&
                    !item.tween->finished) {
                    // The sequence keeps its length and its other members; evaluateAt returns at
                    // once for a finished one.
                    Tween(item.tween).kill(complete);
                    ++killed;
                }
            }
        }
    }
    return killed;
}

// Only sets the flag, so no last value is written. Sequences are built without a targetAlive check
// and count as alive here.
void TweenRunner::DropDead() {
    for (const std::shared_ptr<TweenCore>& core : tweens_)
        if (!core->alive())
            core->finished = true;
    dropFinished(tweens_);
}

// Owned cores can stay listed until the next cleanup, so they are left out: a sequence counts as
// one.
size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& c) { return !c->finished && !c->owned; }));
}

namespace tween {

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
         const void* target, std::function<bool()> targetAlive) {
    auto core = std::make_shared<TweenCore>();
    // A negative, infinite or NaN duration becomes 0, and the tween then writes its end value at
    // its first update.
    core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    core->target = target;
    core->targetAlive = std::move(targetAlive);
    core->createdFrame = recordFrame();
    // Shared between the two callbacks below: captureStart fills in the values that apply reads.
    auto start = std::make_shared<float>(0.0f);
    auto finalValue = std::make_shared<float>(end);
    // A raw pointer, since a shared one captured in the core's own callback would keep the core
    // alive.
    TweenCore* self = core.get();
    core->captureStart = [get, start, finalValue, self] {
        *start = get();
        // Read at capture time, so relative() can still be set after this function returns. A
        // start of 3 with an end of 2 then runs to 5.
        if (self->relative)
            *finalValue += *start;
    };
    core->apply = [set, start, finalValue](float f) { set(lerpUnclamped(*start, *finalValue, f)); };
    TweenRunner::Instance().Add(core);
    return Tween(core);
}

int killTweensOf(const void* target, bool complete) {
    return TweenRunner::Instance().KillTarget(target, complete);
}

} // namespace tween

} // namespace morvane::platform
