/*
 * Runs handed-over functions and expired timers on the main thread, once per task step, and
 * implements cancellation and delays on top of that. Other threads only append to a mutex-guarded
 * list; the step hook moves due timers into that list, then runs batches until it stays empty.
 * Cancel-after and delay both go through the timer map, which is touched without the lock and so
 * belongs to the main thread.
 */
#include "platform/Task.h"

#include <map>
#include <mutex>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

namespace morvane::platform {

namespace {

// The hand-over queue from any thread, and the timers of delays and cancel-after sources
// (main thread only), drained at the task step.
struct MainThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::multimap<double, std::pair<uint64_t, std::function<void()>>> timers;
    uint64_t nextTimer = 1;
    // Goes up on each reset, so a drain in progress can tell that its batch is stale.
    uint64_t generation = 0;
};

MainThreadQueue& queue() {
    static MainThreadQueue q;
    return q;
}

double realNow() {
    return Runtime::Instance().unscaledTime();
}

void drain() {
    MainThreadQueue& q = queue();
    const double now = realNow();
    // Timers are looked at once per step, so a zero delay started by a continuation below waits
    // for the next step.
    while (!q.timers.empty() && q.timers.begin()->first <= now) {
        auto fn = std::move(q.timers.begin()->second.second);
        q.timers.erase(q.timers.begin());
        postToMainThread(std::move(fn));
    }
    // Work posted while draining (a continuation finishing another task) runs in this step too.
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            // The lock covers only the swap: functions run without it, because they may call
            // postToMainThread, which takes the same mutex.
            std::lock_guard lock(q.mutex);
            batch.swap(q.posted);
        }
        if (batch.empty())
            break;
        const uint64_t generation = q.generation;
        for (auto& fn : batch) {
            // A reset clears the shared list but can't reach this local batch, so the rest of it
            // is dropped here.
            if (q.generation != generation)
                break; // the world was reset by a continuation
            try {
                Runtime::CallbackScope scope;
                fn();
            } catch (const std::exception& e) {
                Log::Write(LogLevel::Error, std::string("A task continuation failed: ") + e.what());
            }
        }
    }
}

const bool registered = [] {
    Runtime::Instance().addStepHook(FrameStep::Tasks, drain);
    return Singletons::Register("Tasks", [] {
        MainThreadQueue& q = queue();
        std::lock_guard lock(q.mutex);
        q.posted.clear();
        q.timers.clear();
        ++q.generation;
    });
}();

uint64_t addTimer(double seconds, std::function<void()> fn) {
    (void)registered;
    MainThreadQueue& q = queue();
    const uint64_t id = q.nextTimer++;
    // The key is the due time: 0.25 seconds added at 10.0 gives 10.25, run by the first step at or
    // after that. Negative delays count as zero.
    q.timers.emplace(realNow() + (seconds > 0 ? seconds : 0), std::make_pair(id, std::move(fn)));
    return id;
}

void removeTimer(uint64_t id) {
    auto& timers = queue().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->second.first == id) {
            timers.erase(it);
            return;
        }
}

} // namespace

void postToMainThread(std::function<void()> fn) {
    (void)registered;
    MainThreadQueue& q = queue();
    std::lock_guard lock(q.mutex);
    q.posted.push_back(std::move(fn));
}

size_t pendingMainThreadWork() {
    MainThreadQueue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.posted.size() + q.timers.size();
}

void logForgottenFailure(const std::string& what, const TaskError& error) {
    Log::Write(LogLevel::Error, what + ": " + error.message);
}

uint64_t CancellationToken::onCancel(std::function<void()> fn) const {
    if (!state_)
        return 0;
    if (state_->cancelled) {
        fn();
        return 0;
    }
    const uint64_t id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::removeCallback(uint64_t id) const {
    if (!state_ || id == 0)
        return;
    auto& list = state_->callbacks;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == id) {
            list.erase(it);
            return;
        }
}

void CancellationSource::cancel() {
    if (state_->cancelled)
        return;
    // Set before the callbacks run, so a nested cancel() returns at once and a late onCancel()
    // runs its function directly.
    state_->cancelled = true;
    if (state_->timer) {
        removeTimer(state_->timer);
        state_->timer = 0;
    }
    // Moved out first, since a callback may change the list while it is being walked.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& entry : callbacks)
        entry.second();
}

void CancellationSource::cancelAfter(double seconds) {
    if (state_->cancelled)
        return;
    if (state_->timer)
        removeTimer(state_->timer);
    // Held weakly, so a waiting timer doesn't keep the state alive once its source and tokens are
    // gone.
    std::weak_ptr<detail::CancelState> weak = state_;
    state_->timer = addTimer(seconds, [weak] {
        if (auto s = weak.lock()) {
            // This timer has already left the map, so cancel() has nothing to remove.
            s->timer = 0;
            CancellationSource source;
            source.state_ = s;
            source.cancel();
        }
    });
}

void CancellationSource::dispose() {
    if (state_->timer) {
        removeTimer(state_->timer);
        state_->timer = 0;
    }
    state_->callbacks.clear();
}

Task<Unit> delay(double milliseconds) {
    Promise<Unit> promise;
    // The timer's copy of the promise shares the returned task's core. A reset drops the timer,
    // and the task then stays pending.
    addTimer(milliseconds / 1000.0, [promise]() mutable { promise.succeed(Unit{}); });
    return promise.task();
}

} // namespace morvane::platform
