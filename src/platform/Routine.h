#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/Handle.h"

// Routines: cooperative C++20 coroutines hosted on a component.
//
//   Co CoMove() {
//       co_await seconds(0.5f);      // game time (stands still at time scale 0)
//       co_await unscaledSeconds(1); // unscaled time; realSeconds is the same clock headless
//       co_await nextFrame();
//       co_await until([&] { return done; });
//       co_await finished(other);    // another routine's end
//       co_await CoStep();           // an inline sub-routine: runs now, belongs to this one
//   }
//   Routine r = host.StartRoutine(CoMove());   // runs to its first wait inside the call
//   r.stop(); r.running(); host.StopAllRoutines();
//
// Rules the game relies on: every wait suspends for at least one frame (its condition is
// first tested at the next frame's routines step); due routines resume in start order; a
// routine ends when stopped, when its host is deactivated, or at its host's destroy flush,
// and never resumes afterwards. A routine that stops itself finishes its current part.
//
// Write routines as member or free functions and pass what they need by value (value
// parameters live in the routine's frame; references and string_views do not). A lambda
// routine must not capture: `StartRoutine([&]() -> Co {...}())` keeps its captures in the
// temporary lambda, which is gone at the first wait.
//
// GCC 12 mishandles a lambda that captures by copy when it is written inside the co_await
// expression and the wait repeats (use-after-free): build such a wait as a named local first,
//   auto wait = until([state] { return state->done; });
//   co_await wait;

namespace morvane::platform {

class Component;
class Co;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, UnscaledSeconds, Predicate };

struct RoutineState {
    uint64_t id = 0;
    Handle<Component> host;
    Component* hostPtr = nullptr; // identity only, for stop-all; never dereferenced
    std::coroutine_handle<> root;
    std::coroutine_handle<> resumeAt; // the innermost frame, where the wait was made
    std::exception_ptr (*rootError)(std::coroutine_handle<>) = nullptr;
    WaitKind wait = WaitKind::None;
    double waitSeconds = 0.0;
    double waitElapsed = 0.0;
    std::function<bool()> predicate;
    long waitFrame = 0;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

void setWait(RoutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
             std::function<bool()> predicate);

} // namespace detail

// Handle of a started routine. Empty when the start was refused.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    bool running() const { return state_ && !state_->finished && !state_->stopped; }
    // Ends the routine; a routine may stop itself (it finishes its current part).
    void stop();
    bool empty() const { return !state_; }
    bool operator==(const Routine& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// The coroutine type of routines and of their inline sub-routines. Lazily started: it runs
// when handed to StartRoutine or when awaited by another Co.
class [[nodiscard]] Co {
public:
    struct promise_type {
        detail::RoutineState* routine = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation)
                    return p.continuation;
                if (p.routine)
                    p.routine->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(handle_type h) : h_(h) {}
    Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            if (h_)
                h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() {
        if (h_)
            h_.destroy();
    }

    // Inline sub-routine: `co_await child()` runs the child at once inside its caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(handle_type parent) noexcept {
        h_.promise().routine = parent.promise().routine;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error)
            std::rethrow_exception(h_.promise().error);
    }

    // Hands the frame over (used by StartRoutine).
    handle_type release() { return std::exchange(h_, {}); }

private:
    handle_type h_;
};

// One wait; only usable inside a Co.
struct Wait {
    detail::WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) {
        detail::setWait(h.promise().routine, h, kind, seconds, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

inline Wait nextFrame() {
    return {detail::WaitKind::NextFrame, 0.0, {}};
}
// Seconds of game time (scaled); stands still while the time scale is 0.
inline Wait seconds(double s) {
    return {detail::WaitKind::GameSeconds, s, {}};
}
// Seconds of unscaled time.
inline Wait unscaledSeconds(double s) {
    return {detail::WaitKind::UnscaledSeconds, s, {}};
}
// Seconds of real time: the unscaled clock (fixed steps headless and in tests).
inline Wait realSeconds(double s) {
    return {detail::WaitKind::UnscaledSeconds, s, {}};
}
// Until the predicate holds; first tested at the next frame's routines step.
inline Wait until(std::function<bool()> predicate) {
    return {detail::WaitKind::Predicate, 0.0, std::move(predicate)};
}
// Until another routine has ended (stopping the waiter does not stop it).
inline Wait finished(Routine routine) {
    return until([r = std::move(routine)] { return !r.running(); });
}

} // namespace morvane::platform

namespace morvane::platform::detail {
// Used by the runtime.
Routine startRoutine(Component& host, Co co);
void runRoutines();
void stopRoutinesOf(const Component* host);
// Stops every routine whose host is dead or no longer active in the hierarchy.
void stopRoutinesOfGoneHosts();
void clearRoutines();
size_t routineCount();
} // namespace morvane::platform::detail
