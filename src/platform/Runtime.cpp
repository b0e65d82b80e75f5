/*
 * Owns the objects of the running world and drives them frame by frame. step() advances the
 * clocks, then runs input, Start, Update, routines, LateUpdate, scene changes and destruction in a
 * fixed order, with the hooks of a step after its built-in work. Objects own their components; the
 * component lists here hold plain pointers, which kill() clears. Destruction goes from a mark to a
 * queue, to kill(), to limbo, and memory is released once no callback is on the stack. Callbacks
 * may create or destroy things, so loops around them work on copies, handles or indices.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Scenes.h"

namespace morvane::platform {
namespace {

// Hooks live outside the Runtime instance, so they outlast a Reset. The id lets runHooks tell
// whether a copied hook is still registered.
struct Hook {
    Runtime::HookId id;
    FrameStep step;
    std::function<void()> fn;
};
std::vector<Hook>& hooks() {
    static std::vector<Hook> h;
    return h;
}
Runtime::HookId nextHookId = 1;

// A function-local static is built on first use, so callbacks can be registered while other files'
// globals are still being initialised.
std::vector<std::function<void()>>& bootCallbacks() {
    static std::vector<std::function<void()>> b;
    return b;
}

// Subtree in post-order (children before parents), skipping what is already dying.
void collectPostOrder(Object& o, std::vector<Object*>& out, std::unordered_set<Object*>& seen) {
    // The given roots may overlap. If a parent and its child were both queued, the child is listed
    // once.
    if (!seen.insert(&o).second)
        return;
    for (Object* c : std::vector<Object*>(o.children()))
        collectPostOrder(*c, out, seen);
    out.push_back(&o);
}

// What is known of each component class's per-frame callbacks: once one component of a class
// is seen running the empty base Update (or LateUpdate), no component of that class is called
// for it again. Kept for the process: a class's methods do not change.
enum PerFrame : unsigned char { kNoUpdate = 1, kNoLateUpdate = 2 };
// The value is a set of PerFrame bits: 3 means that components of the class go into neither
// per-frame list.
std::unordered_map<std::type_index, unsigned char>& perFrameKnown() {
    static std::unordered_map<std::type_index, unsigned char> known;
    return known;
}

// Collects handles, not pointers, because the callers run callbacks while they walk the result and
// a callback may kill a later entry.
void collectPreOrder(Object& o, std::vector<ObjectHandle>& out) {
    out.push_back(o.handle());
    for (Object* c : o.children())
        collectPreOrder(*c, out);
}

} // namespace

Runtime& Runtime::Instance() {
    return ProcessInstance<Runtime>::Get("platform.Runtime");
}

void Runtime::ResetForTests() {
    Reset();
}

void Runtime::Reset() {
    Instance().clearWorld();
    // Destroy callbacks of the old world that reach for the runtime meet the new one.
    ProcessInstance<Runtime>::Renew();
}

// Peek is used so that a shutdown without a runtime has nothing to clear.
void Runtime::Shutdown() {
    if (Runtime* live = ProcessInstance<Runtime>::Peek())
        live->clearWorld();
    ProcessInstance<Runtime>::Drop();
}

Runtime::Runtime() = default;

Runtime::~Runtime() {
    clearWorld();
}

// Tears the world down without going through kill, so no OnDisable or OnDestroy is called from
// here. Routines go first, as locals in their frames may refer to components.
void Runtime::clearWorld() {
    detail::clearRoutines();
    // Cut the hierarchy first so no destructor walks a freed parent or child.
    for (auto& o : objects_) {
        o->parent_ = nullptr;
        o->children_.clear();
    }
    Object::hierarchyChanged();
    // These lists hold plain pointers or handles, so they are emptied before objects_, which owns
    // what they refer to.
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    typedLists_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    building_.clear();
    limboComponents_.clear();
    limboObjects_.clear();
    objects_.clear();
}

// Keeps an exception in one callback from ending the frame: it is logged and the caller goes on.
// The scope surrounds the handlers too, so what the callback destroyed is not freed before they
// finish.
template <class F> void Runtime::guarded(F&& fn, const char* what) {
    CallbackScope scope;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Error, std::string("Exception in ") + what);
    }
}

// ---- hooks and boot ----

Runtime::HookId Runtime::addStepHook(FrameStep step, std::function<void()> fn) {
    HookId id = nextHookId++;
    hooks().push_back({id, step, std::move(fn)});
    return id;
}

void Runtime::removeStepHook(HookId id) {
    auto& h = hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& k) { return k.id == id; }), h.end());
}

// Runs the hooks of one step in the order they were added. It also sets currentStep_, which Tasks,
// Tweens and Draw rely on because step() does not set it for them.
void Runtime::runHooks(FrameStep step) {
    currentStep_ = step;
    // A hook may add or remove hooks, which would upset a loop over the live list. One added now
    // is not in the copy and waits for the next run of this step.
    std::vector<Hook> snapshot;
    for (const Hook& h : hooks())
        if (h.step == step)
            snapshot.push_back(h);
    for (const Hook& h : snapshot) {
        // A hook removed by an earlier one in this step does not run.
        bool present =
            std::any_of(hooks().begin(), hooks().end(), [&](const Hook& k) { return k.id == h.id; });
        if (present)
            guarded(h.fn, "a frame hook");
    }
}

namespace {
std::vector<std::function<bool()>>& workProbes() {
    static std::vector<std::function<bool()>> p;
    return p;
}
} // namespace

void Runtime::AddBackgroundWorkProbe(std::function<bool()> pending) {
    workProbes().push_back(std::move(pending));
}

bool Runtime::BackgroundWorkPending() {
    // Stops at the first probe that reports work, so later probes may not be called; empty
    // functions are skipped.
    for (auto& p : workProbes())
        if (p && p())
            return true;
    return false;
}

void Runtime::OnBoot(std::function<void()> callback) {
    bootCallbacks().push_back(std::move(callback));
}

void Runtime::RunBootCallbacks() {
    Instance();
    // Works on a copy, so a callback may register another, which does not run in this pass. The
    // calls are not guarded: an exception reaches the caller and the remaining callbacks are
    // skipped.
    for (auto& cb : std::vector<std::function<void()>>(bootCallbacks()))
        cb();
}

// ---- the frame ----

void Runtime::step(double unscaledDelta) {
    // A nested frame would advance the clocks and walk the component lists while an outer pass is
    // still using them.
    if (inFrame_) {
        Log::Write(LogLevel::Error, "A frame was stepped from inside a frame; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negative steps.
    if (!(unscaledDelta > 0.0) || !std::isfinite(unscaledDelta)) {
        Log::Write(LogLevel::Error, "Frame step must be positive; using the default step");
        unscaledDelta = kDefaultStep;
    }
    inFrame_ = true;

    currentStep_ = FrameStep::Clocks;
    // Raised before anything else runs: runStart and runRoutines compare against it to hold back
    // what was woken or began waiting in this frame.
    ++frameCount_;
    unscaledDeltaTime_ = float(unscaledDelta);
    // With a step of 0.02 and a time scale of 0.5, deltaTime_ is about 0.01 while the unscaled
    // clock moves by 0.02. At scale 0 game time stands still but the frame still runs.
    deltaTime_ = float(unscaledDelta * double(timeScale_));
    time_ += double(deltaTime_);
    unscaledTime_ += unscaledDelta;
    realtime_ += unscaledDelta;
    Clock::OnFrame(unscaledDelta);
    runHooks(FrameStep::Clocks);

    currentStep_ = FrameStep::Input;
    Input::ApplyQueued();
    runHooks(FrameStep::Input);

    runHooks(FrameStep::Tasks);

    currentStep_ = FrameStep::Start;
    // Comes before Update so that a component receives Start ahead of its first Update, in the
    // same frame.
    runStart();
    runHooks(FrameStep::Start);

    currentStep_ = FrameStep::Update;
    runStarted(updaters_, &Component::Update, &Component::noUpdate_, "Update");
    runHooks(FrameStep::Update);

    currentStep_ = FrameStep::Routines;
    // A routine started during Update has already run to its first wait, stamped with this frame,
    // so it is passed over here until the next one.
    detail::runRoutines();
    runHooks(FrameStep::Routines);

    runHooks(FrameStep::Tweens);

    currentStep_ = FrameStep::LateUpdate;
    runStarted(lateUpdaters_, &Component::LateUpdate, &Component::noLateUpdate_, "LateUpdate");
    runHooks(FrameStep::LateUpdate);

    currentStep_ = FrameStep::Scene;
    SceneManager::Instance().Step();
    runHooks(FrameStep::Scene);

    currentStep_ = FrameStep::Destroy;
    // Carries out the marks made in the earlier steps, so the Draw hooks no longer find those
    // objects.
    flushDestroyed();
    runHooks(FrameStep::Destroy);

    runHooks(FrameStep::Draw);
    inFrame_ = false;
}

// Calls Start in wake order. The queue is swapped out first because a Start may wake more
// components, which then enter a fresh startQueue_.
void Runtime::runStart() {
    std::vector<Handle<Component>> queue;
    queue.swap(startQueue_);
    std::vector<Handle<Component>> kept;
    for (auto& h : queue) {
        Component* c = h.get();
        if (!c || c->started_)
            continue;
        // A component woken in frame 5 has wakeFrame_ 5 and can start in frame 6. An inactive or
        // disabled one stays queued until it is active, however many frames that takes.
        if (c->wakeFrame_ >= frameCount_ || !c->isActiveAndEnabled()) {
            kept.push_back(h);
            continue;
        }
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        guarded([c] { c->Start(); }, "Start");
    }
    // Those still waiting keep their wake order ahead of the ones woken during this step.
    kept.insert(kept.end(), startQueue_.begin(), startQueue_.end());
    startQueue_.swap(kept);
}

// Components added during the pass wait for the next frame.
void Runtime::runStarted(std::vector<Component*>& list, void (Component::*callback)(), bool Component::*idle,
                         const char* what) {
    // The loop uses an index because callbacks may append to the list and move its storage. Kills
    // set entries to null instead of erasing them, so the positions still ahead stay valid.
    const size_t n = list.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled())
            continue;
        guarded([c, callback] { (c->*callback)(); }, what);
        // A kill during the callback has already cleared the entry.
        if (list[i] != c || !(c->*idle))
            continue;
        // Its class has no such callback: none of its kind stays in the list.
        const std::type_index type(typeid(*c));
        // The dynamic type is the key, so a subclass with its own callback is judged apart from
        // its base. The bits add up: 1 for Update and later 2 for LateUpdate give 3.
        perFrameKnown()[type] |= idle == &Component::noUpdate_ ? kNoUpdate : kNoLateUpdate;
        // Covers the whole list, including entries beyond n that were added during this pass.
        for (Component*& other : list)
            if (other && typeid(*other) == type)
                other = nullptr;
        dropped = true;
    }
    if (dropped)
        needsCompact_ = true;
}

void Runtime::setTimeScale(float scale) {
    // NaN needs its own test, since both comparisons are false for it. The limits 0 and 100
    // themselves are accepted.
    if (std::isnan(scale) || scale < 0.0f || scale > 100.0f) {
        Log::Write(LogLevel::Error,
                   "Time scale must be between 0 and 100; keeping " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

// ---- objects ----

Object& Runtime::createObject(std::string name, Object* parent) {
    // The object is still created, so the caller gets a usable reference even when its parent is
    // gone.
    if (parent && (parent->dying_ || !parent->alive())) {
        Log::Write(LogLevel::Warning, "Parent of '" + name + "' is destroyed; creating it at the root");
        parent = nullptr;
    }
    auto* o = new Object(std::move(name), parent);
    // Objects and components draw from one counter, so their numbers can be compared with each
    // other.
    o->order_ = nextOrder_++;
    objects_.emplace_back(o);
    // Remembered so that endBuild can find the tops of the new trees and wake them once the build
    // is complete.
    if (buildDepth_ > 0)
        building_.push_back(o);
    return *o;
}

// Inactive objects are included, unlike in the tag and name lookups; so are objects that are
// marked but not yet killed.
std::vector<Object*> Runtime::allObjects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->dying_)
            out.push_back(o.get());
    return out;
}

std::vector<Object*> Runtime::rootObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->dying_ && !o->parent_)
            out.push_back(o.get());
    return out;
}

// Among several matches the oldest active object wins, because objects_ keeps creation order. Null
// when there is none.
Object* Runtime::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->dying_ && o->tag_ == tag && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<Object*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->dying_ && o->tag_ == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

Object* Runtime::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->dying_ && o->name_ == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

size_t Runtime::objectCount() const {
    size_t n = 0;
    for (const auto& o : objects_)
        if (!o->dying_)
            ++n;
    return n;
}

// Needs a fully constructed component: while a base constructor runs, typeid would name the base
// class and the wrong callbacks would be looked up.
void Runtime::registerComponent(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    const auto known = perFrameKnown().find(std::type_index(typeid(c)));
    const unsigned char none = known == perFrameKnown().end() ? 0 : known->second;
    if (!(none & kNoUpdate))
        updaters_.push_back(&c);
    if (!(none & kNoLateUpdate))
        lateUpdaters_.push_back(&c);
    // Lists not yet built are left alone; they gather this component from components_ when first
    // requested.
    for (TypedList& list : typedLists_)
        if (list.built)
            if (void* typed = list.cast(&c))
                list.entries.push_back({&c, typed});
}

// Hands out a new number at each call, so a caller must keep the one it got for its type. The
// counter is process-wide, so a slot stays valid for a renewed Runtime, which builds its own list
// for it.
size_t Runtime::nextTypeSlot() {
    static size_t next = 0;
    return next++;
}

// Builds the list of a slot at the first request; registerComponent and kill keep it current
// afterwards. Do not hold the reference across callbacks: a new component, a kill or a first
// request for a higher slot may change or move the entries.
const std::vector<Runtime::TypedEntry>& Runtime::typedList(size_t slot, Caster cast) const {
    if (slot >= typedLists_.size())
        typedLists_.resize(slot + 1);
    TypedList& list = typedLists_[slot];
    if (!list.built) {
        list.built = true;
        list.cast = cast;
        for (Component* c : components_)
            if (c && !c->dying_)
                if (void* typed = cast(c))
                    list.entries.push_back({c, typed});
    }
    return list.entries;
}

// Per-frame lists get null in place of the dead because a pass may be walking them by index. Typed
// lists are shortened at once.
void Runtime::dropDyingFromLists() {
    auto dying = [](Component* c) { return c && c->dying_; };
    for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_})
        for (Component*& c : *list)
            if (dying(c))
                c = nullptr;
    for (TypedList& list : typedLists_)
        list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                          [&](const TypedEntry& e) { return dying(e.component); }),
                           list.entries.end());
}

// Flags and the queue entry are set before Awake runs, so a wakeTree from inside Awake does not
// wake the component twice, and its Start comes ahead of those it wakes.
void Runtime::wakeComponent(Component& c) {
    c.awoken_ = true;
    c.wakeFrame_ = frameCount_;
    startQueue_.push_back(c.handle());
    Handle<Component> h = c.handle();
    guarded([&c] { c.Awake(); }, "Awake");
    // Awake may have destroyed the component, or already caused its OnEnable, so both are checked
    // again through the handle.
    if (Component* live = h.get(); live && live->isActiveAndEnabled() && !live->enableNotified_)
        enableComponent(*live);
}

void Runtime::enableComponent(Component& c) {
    // Set before the callback so that nested activation changes see the new state and do not send
    // OnEnable again.
    c.enableNotified_ = true;
    guarded([&c] { c.OnEnable(); }, "OnEnable");
}

void Runtime::disableComponent(Component& c) {
    c.enableNotified_ = false;
    guarded([&c] { c.OnDisable(); }, "OnDisable");
}

void Runtime::wakeTree(Object& root) {
    if (buildDepth_ > 0) {
        // endBuild wakes the whole screen in hierarchy order, then what was activated meanwhile.
        deferredWakes_.push_back(root.handle());
        return;
    }
    std::vector<ObjectHandle> order;
    collectPreOrder(root, order);
    for (ObjectHandle& oh : order) {
        Object* o = oh.get();
        if (!o || o->dying_ || !o->activeInHierarchy())
            continue;
        // Taken as handles up front because a callback may add or remove components and so change
        // the object's own list.
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components_)
            comps.push_back(c->handle());
        for (auto& ch : comps) {
            Component* c = ch.get();
            if (!c || c->dying_ || !o->activeInHierarchy())
                continue;
            // A first activation brings Awake and then OnEnable; a later one brings OnEnable
            // alone.
            if (!c->awoken_)
                wakeComponent(*c);
            else if (c->isActiveAndEnabled() && !c->enableNotified_)
                enableComponent(*c);
        }
    }
}

// Expects the inactive state to be set already: a component that still counts as active and
// enabled gets no OnDisable here.
void Runtime::deactivateTree(Object& root) {
    std::vector<ObjectHandle> order;
    collectPreOrder(root, order);
    for (ObjectHandle& oh : order) {
        Object* o = oh.get();
        if (!o)
            continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components_)
            comps.push_back(c->handle());
        for (auto& ch : comps)
            if (Component* c = ch.get(); c && c->enableNotified_ && !c->isActiveAndEnabled())
                disableComponent(*c);
    }
    // Done after the OnDisable calls, so those callbacks run before the routines of the
    // deactivated tree are stopped.
    detail::stopRoutinesOfGoneHosts();
}

void Runtime::beginBuild() {
    // Builds may nest. The outermost one records where its components begin, and the matching
    // endBuild does the waking.
    if (buildDepth_++ == 0)
        buildStartIndex_ = components_.size();
}

void Runtime::endBuild() {
    if (buildDepth_ == 0)
        return;
    if (--buildDepth_ > 0)
        return;
    // From here buildDepth_ is 0, so wakeTree acts at once, and objects created by the callbacks
    // are no longer collected.
    std::vector<Object*> built;
    built.swap(building_);
    std::unordered_set<Object*> builtSet(built.begin(), built.end());
    std::vector<ObjectHandle> tops;
    // Suppose the build made A with a child B, and C under an older object. A and C are tops, and
    // B is reached through A.
    for (Object* o : built)
        if (!o->parent_ || !builtSet.count(o->parent_))
            tops.push_back(o->handle());
    for (ObjectHandle& h : tops)
        if (Object* o = h.get())
            wakeTree(*o);
    std::vector<ObjectHandle> deferred;
    deferred.swap(deferredWakes_);
    for (ObjectHandle& h : deferred)
        if (Object* o = h.get(); o && o->activeInHierarchy())
            wakeTree(*o);
    // Components the builder added to objects that existed before.
    for (size_t i = std::min(buildStartIndex_, components_.size()); i < components_.size(); ++i) {
        // The size is read anew on each turn, so components added by these Awake calls are visited
        // too, and awoken_ passes over those already handled.
        Component* c = components_[i];
        if (c && !c->awoken_ && !c->dying_ && c->object_->activeInHierarchy())
            wakeComponent(*c);
    }
}

// ---- destruction ----

void Runtime::markForDestroy(Object& o) {
    if (o.dying_ || o.destroyMarked_)
        return;
    detail::layoutChanged(); // layouts leave marked children out
    // The whole subtree is marked, but just its top is queued, since kill collects the children
    // itself.
    std::vector<ObjectHandle> subtree;
    collectPreOrder(o, subtree);
    for (auto& h : subtree)
        if (Object* s = h.get())
            s->destroyMarked_ = true;
    destroyQueue_.push_back(o.handle());
}

void Runtime::markForDestroy(Component& c) {
    if (c.dying_ || c.destroyMarked_)
        return;
    detail::layoutChanged();
    c.destroyMarked_ = true;
    componentDestroyQueue_.push_back(c.handle());
}

void Runtime::scheduleDelayedDestroy(Object& o, double delay) {
    // Zero, negative and NaN delays all mark the object at once, for the next flush.
    if (!(delay > 0.0)) {
        markForDestroy(o);
        return;
    }
    delayedDestroys_.push_back({o.handle(), time_ + delay});
}

void Runtime::flushDestroyed() {
    // Delayed destroys whose game-time delay has passed are marked now.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        Object* o = d.object.get();
        if (!o) {
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
            continue;
        }
        // The small margin absorbs rounding in the summed clock: a due time of 1.0 is already met
        // at 0.9999999995.
        if (time_ + 1e-9 >= d.dueTime) {
            // d refers into this vector and must not be used after the erase. The index stays put
            // because the next entry moves into this place.
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
            markForDestroy(*o);
            continue;
        }
        ++i;
    }
    // Destroy callbacks may destroy more; those join this flush until none is left. A chain that
    // never ends (each callback destroying something new) is cut and reported.
    for (int round = 0; !destroyQueue_.empty() || !componentDestroyQueue_.empty(); ++round) {
        // What is still queued at the cut stays in the queues, and the next flush takes it up
        // again.
        if (round == kMaxDestroyRounds) {
            Log::Write(LogLevel::Error, "Destroy flush cut after " + std::to_string(kMaxDestroyRounds) +
                                            " rounds: destroy callbacks keep destroying new objects");
            break;
        }
        std::vector<ObjectHandle> objs;
        // Swapping leaves empty queues for marks made by the callbacks; those form the next round.
        objs.swap(destroyQueue_);
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue_);
        std::vector<Object*> roots;
        for (auto& h : objs)
            if (Object* o = h.get(); o && !o->dying_)
                roots.push_back(o);
        std::vector<Component*> lone;
        // A component whose object is marked as well is left out, as it dies with that object.
        for (auto& h : comps)
            if (Component* c = h.get(); c && !c->dying_ && !c->object_->destroyMarked_)
                lone.push_back(c);
        kill(roots, lone);
    }
    // Null entries are removed here and not in kill, which may run inside a pass that walks the
    // lists by index.
    if (needsCompact_)
        compact();
}

// Works in phases: mark everything dead, call the farewell callbacks, clear the lists, then move
// the memory to limbo. Callbacks may call kill again, so the phases must cope with work that a
// nested call has already done.
void Runtime::kill(const std::vector<Object*>& roots, const std::vector<Component*>& lone) {
    std::vector<Object*> order;
    std::unordered_set<Object*> seen;
    for (Object* r : roots)
        collectPostOrder(*r, order, seen);
    if (order.empty() && lone.empty())
        return;
    // A callback may destroy more at once; only the outermost kill frees memory.
    ++killDepth_;

    // Everything dies first, so a callback finds none of them through handles or queries.
    for (Object* o : order) {
        o->dying_ = true;
        o->destroyMarked_ = true;
        o->killHandles();
        for (auto& c : o->components_) {
            c->dying_ = true;
            c->killHandles();
        }
    }
    for (Component* c : lone) {
        c->dying_ = true;
        c->killHandles();
    }
    Object::hierarchyChanged(); // the dead are inactive from here on

    // Once per component, also when a callback destroys its object at once meanwhile.
    auto farewell = [this](Component& c) {
        if (c.farewellDone_)
            return;
        // Set before the callbacks, so a nested kill that reaches this component again returns
        // early.
        c.farewellDone_ = true;
        // OnDisable answers an earlier OnEnable, and OnDestroy goes to components that were
        // awoken. One that never woke is removed without either.
        if (c.enableNotified_)
            disableComponent(c);
        if (c.awoken_)
            guarded([&c] { c.OnDestroy(); }, "OnDestroy");
    };
    // The component count is read again on each turn because a callback may add to the object.
    for (Object* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i)
            farewell(*o->components_[i]);
    for (Component* c : lone)
        farewell(*c);
    detail::stopRoutinesOfGoneHosts();

    dropDyingFromLists();
    needsCompact_ = true;

    std::vector<std::unique_ptr<Component>> graveyard;
    for (Component* c : lone) {
        auto& list = c->object_->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                // Ownership is moved out before the erase, which would otherwise delete a
                // component whose own code may still be running.
                graveyard.push_back(std::move(*it));
                list.erase(it);
                break;
            }
    }
    for (Object* o : order)
        o->detachFromParent();
    // Children made during the callbacks under a dying parent become roots.
    for (Object* o : order)
        for (Object* c : std::vector<Object*>(o->children_))
            if (!c->dying_)
                c->detachFromParent();
    for (auto& c : graveyard)
        limboComponents_.push_back(std::move(c));
    // A nested kill leaves its dead objects in objects_; the outermost call gathers them together
    // with its own.
    if (--killDepth_ > 0)
        return;
    // A stable partition keeps the survivors in creation order, on which the object queries
    // depend.
    auto firstDead =
        std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->dying_; });
    for (auto it = firstDead; it != objects_.end(); ++it)
        limboObjects_.push_back(std::move(*it));
    objects_.erase(firstDead, objects_.end());
    // Memory goes once no callback or routine is on the stack: code that destroyed an object
    // at once may still be running on it.
    if (callbackDepth_ == 0)
        freeLimbo();
}

// The limbo lists are swapped into locals first, so a destructor that adds to limbo or frees it
// again does not touch the vectors being destroyed. Locals go in reverse order: objects before
// lone components.
void Runtime::freeLimbo() {
    std::vector<std::unique_ptr<Component>> components;
    components.swap(limboComponents_);
    std::vector<std::unique_ptr<Object>> objects;
    objects.swap(limboObjects_);
}

// Must be paired with leaveCallback. While the count is above zero, dead objects stay allocated
// for the code still running on them.
void Runtime::enterCallback() {
    ++callbackDepth_;
}

void Runtime::leaveCallback() {
    if (--callbackDepth_ == 0 && (!limboObjects_.empty() || !limboComponents_.empty()))
        freeLimbo();
}

// Shifts positions, so it must not run while a loop walks one of these lists by index.
void Runtime::compact() {
    for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    needsCompact_ = false;
}

// Kills at once instead of queueing. Persistence is read from roots alone: a persistent root keeps
// its whole subtree, while a persistent child under an ordinary root dies with it.
void Runtime::destroyLoadedScreen() {
    std::vector<Object*> roots;
    for (const auto& o : objects_)
        if (!o->dying_ && !o->parent_ && !o->persistent_)
            roots.push_back(o.get());
    kill(roots, {});
}

// ---- application ----

void Runtime::notifyApplicationPause(bool paused) {
    // Indexed with a fresh size on each turn, since a callback may add components, and a killed
    // one leaves a null entry that is skipped.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_ && c->isActiveAndEnabled())
            guarded([c, paused] { c->OnApplicationPause(paused); }, "OnApplicationPause");
}

void Runtime::notifyApplicationQuit() {
    if (quitNotified_)
        return;
    // Set before the calls, so a quit requested again from a callback does not notify twice.
    // Unlike a pause, quitting also reaches inactive components that were awoken.
    quitNotified_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->dying_)
            guarded([c] { c->OnApplicationQuit(); }, "OnApplicationQuit");
}

} // namespace morvane::platform
