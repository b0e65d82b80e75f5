#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

// The frame loop. One main thread; a frame runs these steps in order:
//   Clocks      frame count + 1, deltas (scale in force at the frame's start), totals, fake clock
//   Input       queued pointer and key events applied; widget events (hooks)
//   Tasks       finished task and HTTP results, elapsed delays (hooks)
//   Start       components woken before this frame and not started, in wake order
//   Update      per-frame callbacks of active, enabled components, in creation order
//   Routines    due routines resume, in start order
//   Tweens      (hooks)
//   LateUpdate
//   Scene       pending screen loads advance or activate
//   Destroy     delayed destroys come due, then the destroy flush
//   Draw        desktop front end only (hooks)
// Other layers add their work to a step with addStepHook; hooks of a step run after the
// step's own work, in registration order.
//
// How the game plugs in: the game registers one start-up callback with Runtime::OnBoot (for
// example from a function the front end calls before the loop); RunBootCallbacks() runs them
// once the runtime exists, so they can register screens and create the application object.

namespace morvane::platform {

enum class FrameStep {
    Clocks,
    Input,
    Tasks,
    Start,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Scene,
    Destroy,
    Draw
};
constexpr int kFrameStepCount = 11;

class Runtime {
public:
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Instance();
    static void ResetForTests();
    // Tears the world down (no callbacks) and starts a fresh one; hooks and boot callbacks stay.
    static void Reset();
    // Tears the world down at exit, before the other process-wide state goes.
    static void Shutdown();

    static constexpr double kDefaultStep = 1.0 / 64.0;

    static constexpr double kMaxMeasuredStep = 0.1;
    // Rounds of one destroy flush before a runaway chain of destroy callbacks is cut.
    static constexpr int kMaxDestroyRounds = 10000;

    // One frame of `unscaledDelta` seconds (a non-positive or NaN step uses the default).
    void step(double unscaledDelta = kDefaultStep);
    // Desktop: one frame of the measured time, at most kMaxMeasuredStep.
    void stepMeasured(double measured) { step(measured < kMaxMeasuredStep ? measured : kMaxMeasuredStep); }
    // The step being run (while inside a frame), for checks and tests.
    FrameStep currentStep() const { return currentStep_; }
    bool inFrame() const { return inFrame_; }

    using HookId = uint64_t;
    // Hooks survive Reset (they are code-level registrations): register functions that reach
    // their state through its Instance(), and reset that state in its own reset.
    HookId addStepHook(FrameStep step, std::function<void()> fn);
    void removeStepHook(HookId id);

    // Work running on worker threads (HTTP, files) reports itself here, so a test that steps
    // until a condition also waits, in real time, for results still on their way. Pending means
    // still running on the worker; a finished result waiting for the task step is not pending.
    static void AddBackgroundWorkProbe(std::function<bool()> pending);
    static bool BackgroundWorkPending();

    // Start-up callbacks of the game, run by the front end (and the tests that boot the game).
    static void OnBoot(std::function<void()> callback);
    static void RunBootCallbacks();

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    // Every live object in creation order (marked ones included until the flush).
    std::vector<Object*> allObjects() const;
    // Top-level objects of the loaded screen and the persistent set, with their own flags.
    std::vector<Object*> rootObjects() const;
    Object* findWithTag(std::string_view tag) const; // active objects only
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    Object* find(std::string_view name) const; // first active object of that name

    // Queries by type over the loaded screen and the persistent objects, creation order;
    // active objects only unless asked. Each type's list is made by its first query and kept
    // up to date as components come and go, so a query never visits components of other types.
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (const TypedEntry& e : typedList(typeSlot<T>(), &castTo<T>))
            if (!e.component->dying_ && (includeInactive || e.component->object().activeInHierarchy()))
                return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedEntry& e : typedList(typeSlot<T>(), &castTo<T>))
            if (!e.component->dying_ && (includeInactive || e.component->object().activeInHierarchy()))
                out.push_back(static_cast<T*>(e.typed));
        return out;
    }
    // The handle form, for a result kept across frames or waits.
    template <class T> Handle<T> findOfType(bool includeInactive = false) const {
        return Handle<T>(findObjectOfType<T>(includeInactive));
    }
    template <class T> size_t countObjectsOfType(bool includeInactive = false) const {
        return findObjectsOfType<T>(includeInactive).size();
    }

    // Time (see also the Time facade).
    long frameCount() const { return frameCount_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    // [0, 100]; a value outside it or NaN is refused (error log). Takes effect next frame.
    void setTimeScale(float scale);

    // Application notifications.
    void notifyApplicationPause(bool paused);
    // OnApplicationQuit to every component, once per world.
    void notifyApplicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys every object that is not persistent, at once (screen change, step a).
    void destroyLoadedScreen();
    // While building a screen, new components wait; endBuild wakes them in hierarchy order.
    void beginBuild();
    void endBuild();

    size_t objectCount() const;

    // Marks game code running on the stack (callbacks, routine parts): objects destroyed at once
    // meanwhile are freed only when the outermost one returns.
    void enterCallback();
    void leaveCallback();
    struct CallbackScope {
        CallbackScope() { Runtime::Instance().enterCallback(); }
        ~CallbackScope() { Runtime::Instance().leaveCallback(); }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

private:
    friend class Object;
    friend class Component;

    Runtime();
    void clearWorld();

    // A component and itself as the type a list is kept for.
    struct TypedEntry {
        Component* component;
        void* typed;
    };
    using Caster = void* (*)(Component*);
    template <class T> static void* castTo(Component* c) { return dynamic_cast<T*>(c); }
    static size_t nextTypeSlot();
    template <class T> static size_t typeSlot() {
        static const size_t slot = nextTypeSlot();
        return slot;
    }
    const std::vector<TypedEntry>& typedList(size_t slot, Caster cast) const;
    void dropDyingFromLists();

    void registerComponent(Component& c);
    void wakeTree(Object& root);
    void wakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void deactivateTree(Object& o);
    void markForDestroy(Object& o);
    void markForDestroy(Component& c);
    void scheduleDelayedDestroy(Object& o, double delay);
    void flushDestroyed();
    // Kills a batch: every object dead first, then callbacks children before parents.
    void kill(const std::vector<Object*>& roots, const std::vector<Component*>& components);
    void compact();
    void freeLimbo();
    void runStart();
    void runStarted(std::vector<Component*>& list, void (Component::*callback)(), bool Component::*idle,
                    const char* what);
    void runHooks(FrameStep step);

    template <class F> void guarded(F&& fn, const char* what);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_; // creation order; null after an immediate destroy
    // Those whose Update or LateUpdate may do something, creation order; a component whose
    // callback turned out to be the empty base one leaves its list. Null once dead.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    struct TypedList {
        bool built = false;
        std::vector<TypedEntry> entries;
        Caster cast = nullptr;
    };
    mutable std::vector<TypedList> typedLists_; // by type slot
    std::vector<Handle<Component>> startQueue_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        ObjectHandle object;
        double dueTime;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> building_;
    std::vector<ObjectHandle> deferredWakes_;
    size_t buildStartIndex_ = 0;
    int buildDepth_ = 0;
    int killDepth_ = 0;
    int callbackDepth_ = 0;
    std::vector<std::unique_ptr<Component>> limboComponents_;
    std::vector<std::unique_ptr<Object>> limboObjects_;
    size_t nextOrder_ = 1;
    bool needsCompact_ = false;

    long frameCount_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    float timeScale_ = 1.0f;
    bool inFrame_ = false;
    FrameStep currentStep_ = FrameStep::Clocks;
    bool quitRequested_ = false;
    bool quitNotified_ = false;

    template <class> friend class ProcessInstance;
};

// Read-only view of the frame clock, as game code reads it.
class Time {
public:
    static float deltaTime() { return Runtime::Instance().deltaTime(); }
    static float unscaledDeltaTime() { return Runtime::Instance().unscaledDeltaTime(); }
    static double time() { return Runtime::Instance().time(); }
    static double unscaledTime() { return Runtime::Instance().unscaledTime(); }
    static double realtimeSinceStartup() { return Runtime::Instance().realtimeSinceStartup(); }
    static long frameCount() { return Runtime::Instance().frameCount(); }
    static float timeScale() { return Runtime::Instance().timeScale(); }
    static void setTimeScale(float scale) { Runtime::Instance().setTimeScale(scale); }
};

} // namespace morvane::platform
