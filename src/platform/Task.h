#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Handle.h"

// Asynchronous tasks on the main thread.
//
//   Promise<int> p;                       // the side that finishes it
//   Task<int> t = p.task();               // the side that waits
//   t.then([](const Task<int>& done) { if (done.succeeded()) use(done.value()); });
//   p.succeed(3);                         // or p.fail(TaskError{...}), p.cancel()
//
// A task is pending, then succeeded (a value), failed (a TaskError: message, kind, cause) or
// cancelled, once. then() on a finished task runs its function at once; otherwise it runs on
// the main thread at a later frame's task step (continuations that finish further tasks run
// in the same step). Nothing here runs game code off the main thread: a worker thread hands
// its result over with postToMainThread. A routine waits for a task with
// `co_await until([t] { return !t.pending(); })` (name the lambda first, see Routine.h); a
// continuation bound to an object (then(handle, fn)) is dropped once the object is gone, and
// whenAll(a, b) waits for two.
// Task<Unit> is the task without a result.
namespace morvane::platform {

struct Unit {};

enum class TaskFailure { HttpStatus, NoAnswer, TimedOut, Parse, Io, Other };

struct TaskError {
    std::string message;
    TaskFailure kind = TaskFailure::Other;
    int status = 0; // the HTTP status of an HttpStatus failure
    std::shared_ptr<const TaskError> cause;

    TaskError() = default;
    TaskError(std::string message, TaskFailure kind = TaskFailure::Other, int status = 0,
              std::shared_ptr<const TaskError> cause = nullptr)
        : message(std::move(message)), kind(kind), status(status), cause(std::move(cause)) {}

    static TaskError Wrap(std::string message, const TaskError& cause,
                          TaskFailure kind = TaskFailure::Other) {
        return TaskError{std::move(message), kind, cause.status, std::make_shared<const TaskError>(cause)};
    }
};

// Runs fn on the main thread at the next task step; safe from any thread.
void postToMainThread(std::function<void()> fn);

namespace detail {

enum class TaskState { Pending, Succeeded, Failed, Cancelled };

template <class T> class TaskCore;

} // namespace detail

template <class T> class Task;

namespace detail {

// Continuations hold no reference to their own task while it waits, so a task that never
// finishes (its request dropped by a reset) frees itself.
template <class T> class TaskCore : public std::enable_shared_from_this<TaskCore<T>> {
public:
    TaskState state = TaskState::Pending;
    std::optional<T> value;
    TaskError error;
    std::vector<std::function<void(const Task<T>&)>> continuations;

    void finish(TaskState to);
};

} // namespace detail

template <class T> class Promise;

template <class T> class Task {
public:
    Task() : core_(std::make_shared<detail::TaskCore<T>>()) {}

    bool pending() const { return core_->state == detail::TaskState::Pending; }
    bool succeeded() const { return core_->state == detail::TaskState::Succeeded; }
    bool failed() const { return core_->state == detail::TaskState::Failed; }
    bool cancelled() const { return core_->state == detail::TaskState::Cancelled; }
    // Only of a succeeded task.
    const T& value() const { return *core_->value; }
    // Only of a failed task.
    const TaskError& error() const { return core_->error; }

    // fn(task) once the task has finished (see the top of this file).
    void then(std::function<void(const Task<T>&)> fn) const {
        if (!pending()) {
            fn(*this);
            return;
        }
        core_->continuations.push_back(std::move(fn));
    }
    // The same, bound to an object: dropped when the owner is gone by then.
    template <class O> void then(Handle<O> owner, std::function<void(O&, const Task<T>&)> fn) const {
        then([owner, fn = std::move(fn)](const Task<T>& done) {
            if (O* alive = owner.get())
                fn(*alive, done);
        });
    }

    static Task FromValue(T value) {
        Promise<T> p;
        p.succeed(std::move(value));
        return p.task();
    }
    static Task FromError(TaskError error) {
        Promise<T> p;
        p.fail(std::move(error));
        return p.task();
    }
    static Task Cancelled() {
        Promise<T> p;
        p.cancel();
        return p.task();
    }

private:
    friend class Promise<T>;
    friend class detail::TaskCore<T>;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TaskCore<T>> core_;
};

template <class T> void detail::TaskCore<T>::finish(TaskState to) {
    state = to;
    std::vector<std::function<void(const Task<T>&)>> waiting;
    waiting.swap(continuations);
    for (auto& fn : waiting)
        postToMainThread([task = Task<T>(this->shared_from_this()), fn = std::move(fn)] { fn(task); });
}

template <class T> class Promise {
public:
    Task<T> task() const { return task_; }
    bool settled() const { return !task_.pending(); }
    // Each finishes a pending task; later calls are ignored.
    void succeed(T value) {
        if (settled())
            return;
        task_.core_->value = std::move(value);
        task_.core_->finish(detail::TaskState::Succeeded);
    }
    void fail(TaskError error) {
        if (settled())
            return;
        task_.core_->error = std::move(error);
        task_.core_->finish(detail::TaskState::Failed);
    }
    void cancel() {
        if (!settled())
            task_.core_->finish(detail::TaskState::Cancelled);
    }

private:
    Task<T> task_;
};

// Starts a task nobody waits for: a failure is logged as an error ("<what>: <message>"),
// never rethrown.
template <class T> void fireAndForget(const Task<T>& task, std::string what);
void logForgottenFailure(const std::string& what, const TaskError& error);
template <class T> void fireAndForget(const Task<T>& task, std::string what) {
    task.then([what = std::move(what)](const Task<T>& done) {
        if (done.failed())
            logForgottenFailure(what, done.error());
    });
}

// Cancellation: a source cancels, its tokens see it. Callbacks run on the main thread inside
// cancel() (or at the task step for cancelAfter), once.
namespace detail {
struct CancelState {
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    uint64_t timer = 0;
};
} // namespace detail

class CancellationToken {
public:
    CancellationToken() = default; // never cancelled
    bool isCancelled() const { return state_ && state_->cancelled; }
    bool canBeCancelled() const { return state_ != nullptr; }
    // Runs fn when cancelled (at once when it already is); answers an id for removal, 0 when
    // the token can never be cancelled.
    uint64_t onCancel(std::function<void()> fn) const;
    void removeCallback(uint64_t id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken token() const { return CancellationToken(state_); }
    bool isCancelled() const { return state_->cancelled; }
    void cancel();
    // Cancels after `seconds` of real (unscaled) time, at a task step.
    void cancelAfter(double seconds);
    // Drops the pending cancel-after and every callback; the tokens stay uncancelled.
    void dispose();

private:
    std::shared_ptr<detail::CancelState> state_;
};

// Finishes once both have finished: succeeded when both did, else failed with the first
// failure's error (a cancellation counts as a failure "cancelled").
template <class A, class B> Task<Unit> whenAll(const Task<A>& a, const Task<B>& b) {
    Promise<Unit> promise;
    auto outcome = [](const auto& t) -> std::optional<TaskError> {
        if (t.failed())
            return t.error();
        if (t.cancelled())
            return TaskError{"cancelled"};
        return std::nullopt;
    };
    a.then([promise, b, outcome](const Task<A>& first) mutable {
        b.then([promise, first, outcome](const Task<B>& second) mutable {
            if (std::optional<TaskError> error = outcome(first))
                promise.fail(*error);
            else if (std::optional<TaskError> later = outcome(second))
                promise.fail(*later);
            else
                promise.succeed(Unit{});
        });
    });
    return promise.task();
}

// A task that succeeds after `milliseconds` of real (unscaled) time, at a task step; never blocks.
Task<Unit> delay(double milliseconds);

// Tasks still waiting for a task step (results handed over, delays, cancel-after), for tests
// and benchmarks.
size_t pendingMainThreadWork();

} // namespace morvane::platform
