#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Handle.h"

// Routines: cooperative C++20 coroutines hosted on a component.
//
//   Co Enemy::CoMove() {
//       co_await seconds(0.5f);      // game time (stands still at time scale 0)
//       co_await unscaledSeconds(1); // unscaled time; realSeconds is the same clock headless
//       co_await nextFrame();
//       co_await until([this] { return done; });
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
// A member routine of a component belongs to that component, whoever hosts or awaits it:
// `manager.StartRoutine(enemy.CoAct())` ends when the enemy dies, and an inline
// `co_await enemy.CoAct()` ends there too while its caller goes on after the co_await.
//
// Write routines as member or free functions and pass what they need by value (value
// parameters live in the routine's frame; references and string_views do not). A lambda
// routine must not capture: `StartRoutine([&]() -> Co {...}())` keeps its captures in the
// temporary lambda, which is gone at the first wait.
//
// until() takes a predicate whose captures are plain (this, pointers, references, handles,
// numbers), or a named one. This compiler destroys the captures of a lambda written inside a
// co_await twice, so `co_await until([state] {...})` with a shared_ptr or string capture does
// not compile; name it first (`auto ready = [state] {...}; co_await until(ready);`). The same
// holds for any lambda written inside a co_await (a tween callback, a sub-routine argument):
// with such captures, make it before the co_await.

namespace morvane::platform {

class Component;
class Co;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, UnscaledSeconds, Predicate };

// The component a member routine belongs to (empty for free functions and lambdas).
struct RoutineOwner {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool gone() const { return index != 0 && !lookupTracked(index, generation); }
};

template <class T>
concept CompleteType = requires {
    sizeof(T);
};
template <class T>
concept ComponentType = CompleteType<T> && std::is_base_of_v<Component, T>;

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
    // A predicate wait's test: the predicate lives in the awaiter, inside the waiting frame.
    bool (*test)(void*) = nullptr;
    void* testArg = nullptr;
    long waitFrame = 0;
    bool finished = false;
    bool stopped = false;
    bool running = false; // a part or a wait's test is on the stack: stopping only marks it
};

void setWait(RoutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
             bool (*test)(void*) = nullptr, void* testArg = nullptr);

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
        detail::RoutineOwner owner;

        promise_type() = default;
        // A member coroutine of a component (or one whose first parameter is a component)
        // belongs to that component.
        // (This compiler deduces Self as a reference for the object of a member coroutine.)
        template <class Self, class... Args>
        requires detail::ComponentType<std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&...) : owner{self.handleIndex(), self.handleGeneration()} {}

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

// One wait; only usable inside a Co. Its predicate (if any) lives in the awaiter, which the
// waiting frame holds until the wait ends.
struct Wait {
    detail::WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) {
        if (predicate)
            detail::setWait(h.promise().routine, h, kind, seconds, &test, this);
        else
            detail::setWait(h.promise().routine, h, kind, seconds);
    }
    void await_resume() const noexcept {}

private:
    static bool test(void* self) { return static_cast<Wait*>(self)->predicate(); }
};

// until()'s awaiter: holds its own copy of the predicate.
template <class F> struct UntilWait {
    F predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::handle_type h) {
        detail::setWait(h.promise().routine, h, detail::WaitKind::Predicate, 0.0, &test, this);
    }
    void await_resume() const noexcept {}
    // As a plain Wait (for tables of waits).
    operator Wait() const { return {detail::WaitKind::Predicate, 0.0, predicate}; }

private:
    static bool test(void* self) { return bool(static_cast<UntilWait*>(self)->predicate()); }
};

// A predicate until() accepts: a named one (an lvalue), or a temporary whose captures need no
// clean-up (this, pointers, references, handles, numbers). See the note at the top.
template <class F>
concept PredicateSafeToAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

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
template <class F>
requires std::predicate < std::remove_cvref_t<F>
& > &&PredicateSafeToAwait<F> UntilWait<std::remove_cvref_t<F>> until(F&& predicate) {
    return {std::forward<F>(predicate)};
}
// Until another routine has ended (stopping the waiter does not stop it).
inline Wait finished(Routine routine) {
    return {detail::WaitKind::Predicate, 0.0, [r = std::move(routine)] { return !r.running(); }};
}

} // namespace morvane::platform

namespace morvane::platform::detail {
// Used by the runtime.
Routine startRoutine(Component& host, Co co);
void runRoutines();
void stopRoutinesOf(const Component* host);
// Stops every routine whose host or owner is dead, or whose host is no longer active.
void stopRoutinesOfGoneHosts();
void clearRoutines();
size_t routineCount();
} // namespace morvane::platform::detail
