#include "platform/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane::platform {
namespace detail {
namespace {

struct Scheduler {
    // Start order; a restarted routine is a new entry at the end.
    std::vector<std::shared_ptr<RoutineState>> routines;
    uint64_t nextId = 1;
    bool dirty = false;
};

// Leaked on purpose, like the handle table: frames may be destroyed during exit.
Scheduler& scheduler() {
    static Scheduler* s = new Scheduler;
    return *s;
}

void clearWait(RoutineState& s) {
    s.wait = WaitKind::None;
    s.test = nullptr;
    s.testArg = nullptr;
}

void destroyFrame(RoutineState& s) {
    clearWait(s);
    if (s.root) {
        std::coroutine_handle<> h = std::exchange(s.root, {});
        h.destroy();
    }
    scheduler().dirty = true;
}

Co::promise_type& promiseOf(std::coroutine_handle<> h) {
    return Co::handle_type::from_address(h.address()).promise();
}

std::exception_ptr promiseError(std::coroutine_handle<> h) {
    return promiseOf(h).error;
}

void logRoutineError(std::exception_ptr e, const char* what) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Write(LogLevel::Error, std::string(what) + ": " + ex.what());
    } catch (...) {
        Log::Write(LogLevel::Error, what);
    }
}

// Runs the routine from where it waits (or from its start) to its next wait or its end.
void resume(const std::shared_ptr<RoutineState>& s, std::coroutine_handle<> from) {
    // The frame goes before the scope ends: its locals may still refer to the host.
    Runtime::CallbackScope scope;
    s->running = true;
    clearWait(*s);
    from.resume();
    s->running = false;
    if (s->finished && s->root)
        if (std::exception_ptr e = s->rootError(s->root))
            logRoutineError(e, "Exception in a routine");
    if (s->finished || s->stopped)
        destroyFrame(*s);
}

// Where a routine must go when a component some frame of it belongs to has died: nowhere
// (`stop`), or back to the caller of the outermost dead frame, as if that frame had returned.
struct OwnerCut {
    bool stop = false;
    std::coroutine_handle<> caller;
};

OwnerCut ownerCut(const RoutineState& s) {
    OwnerCut cut;
    for (std::coroutine_handle<> h = s.resumeAt ? s.resumeAt : s.root; h;) {
        Co::promise_type& p = promiseOf(h);
        if (p.owner.gone()) {
            cut.stop = !p.continuation;
            cut.caller = p.continuation;
        }
        h = p.continuation;
    }
    return cut;
}

bool rootOwnerGone(const RoutineState& s) {
    return s.root && promiseOf(s.root).owner.gone();
}

// A wait's test runs like a routine part: it may stop its routine or destroy its host at once.
bool testWait(RoutineState& s) {
    Runtime::CallbackScope scope;
    s.running = true;
    bool due = false;
    try {
        due = !s.test || s.test(s.testArg);
    } catch (...) {
        logRoutineError(std::current_exception(), "Exception in a routine's wait");
        s.stopped = true;
    }
    s.running = false;
    return due;
}

} // namespace

void setWait(RoutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
             bool (*test)(void*), void* testArg) {
    if (!state)
        return;
    state->resumeAt = at;
    state->wait = kind;
    state->waitSeconds = seconds < 0.0 ? 0.0 : seconds;
    state->waitElapsed = 0.0;
    state->test = test;
    state->testArg = testArg;
    state->waitFrame = Runtime::Instance().frameCount();
}

Routine startRoutine(Component& host, Co co) {
    if (!host.alive() || !host.object().activeInHierarchy()) {
        Log::Write(LogLevel::Error,
                   "Routine couldn't be started because '" + host.name() + "' is inactive or destroyed");
        return {};
    }
    Co::handle_type h = co.release();
    if (!h)
        return {};
    if (h.done() || h.promise().owner.gone()) { // already run as someone's sub-routine, or orphaned
        h.destroy();
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->id = scheduler().nextId++;
    s->host = Handle<Component>(&host);
    s->hostPtr = &host;
    s->root = h;
    s->rootError = &promiseError;
    h.promise().routine = s.get();
    s->waitFrame = Runtime::Instance().frameCount();
    scheduler().routines.push_back(s);
    resume(s, h);
    return Routine(s);
}

void runRoutines() {
    Scheduler& sc = scheduler();
    Runtime& rt = Runtime::Instance();
    const long frame = rt.frameCount();
    const size_t n = sc.routines.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = sc.routines[i];
        if (!s->root || s->finished || s->stopped || s->running)
            continue;
        if (s->waitFrame >= frame)
            continue; // waits yield at least one frame
        // Nothing of a dead component runs again, its wait's test included.
        if (OwnerCut cut = ownerCut(*s); cut.stop || cut.caller) {
            if (cut.stop)
                Routine(s).stop();
            else
                resume(s, cut.caller);
            continue;
        }
        bool due = false;
        switch (s->wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            due = true;
            break;
        case WaitKind::GameSeconds:
            s->waitElapsed += double(rt.deltaTime());
            due = s->waitElapsed + 1e-9 >= s->waitSeconds;
            break;
        case WaitKind::UnscaledSeconds:
            s->waitElapsed += double(rt.unscaledDeltaTime());
            due = s->waitElapsed + 1e-9 >= s->waitSeconds;
            break;
        case WaitKind::Predicate:
            due = testWait(*s);
            if (s->stopped) {
                destroyFrame(*s);
                continue;
            }
            break;
        }
        if (!due)
            continue;
        std::coroutine_handle<> at = s->resumeAt;
        if (!at)
            continue;
        resume(s, at);
    }
    if (sc.dirty) {
        auto& r = sc.routines;
        r.erase(std::remove_if(r.begin(), r.end(), [](const auto& s) { return !s->root; }), r.end());
        sc.dirty = false;
    }
}

void stopRoutinesOf(const Component* host) {
    for (auto& s : std::vector<std::shared_ptr<RoutineState>>(scheduler().routines))
        if (s->hostPtr == host && s->root)
            Routine(s).stop();
}

void stopRoutinesOfGoneHosts() {
    for (auto& s : std::vector<std::shared_ptr<RoutineState>>(scheduler().routines)) {
        if (!s->root)
            continue;
        Component* host = s->host.get();
        if (!host || !host->object().activeInHierarchy() || rootOwnerGone(*s))
            Routine(s).stop();
    }
}

void clearRoutines() {
    Scheduler& sc = scheduler();
    auto all = std::move(sc.routines);
    sc.routines.clear();
    for (auto& s : all) {
        s->stopped = true;
        if (s->root && !s->running)
            destroyFrame(*s);
    }
    sc.dirty = false;
}

size_t routineCount() {
    size_t n = 0;
    for (auto& s : scheduler().routines)
        if (s->root && !s->finished && !s->stopped)
            ++n;
    return n;
}

} // namespace detail

void Routine::stop() {
    if (!state_ || state_->stopped || state_->finished)
        return;
    state_->stopped = true;
    // A running part (or wait test) finishes first; the scheduler destroys the frame after.
    if (!state_->running)
        detail::destroyFrame(*state_);
}

} // namespace morvane::platform
