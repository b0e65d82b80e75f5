/*
 * Pins down how objects and components die. destroy() only marks; the flush at the end of the
 * frame kills everything marked, runs the callbacks and takes in whatever those callbacks mark in
 * turn, while destroyImmediate() does its work inside the call. Handles are how the tests look at
 * a target afterwards, since a plain reference is no longer valid then. Many tests therefore
 * follow one pattern: take handles, destroy, step one frame, then look at the handles, the journal
 * or the object count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

// Shared by the tests of this file: the components write to it from their callbacks, and it
// outlives the objects it tells about.
std::vector<std::string> journal;

struct Named : Component {
    explicit Named(std::string n) : label(std::move(n)) {}
    std::string label;
    int value = 7;
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        // Every marked object is already dead when the first callback runs.
        journal.push_back(label + ".OnDestroy alive=" + (alive() ? "yes" : "no"));
    }
};

class Destruction : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The journal is a global, so entries of an earlier test would still be in it without
        // this.
        journal.clear();
    }
};

TEST_F(Destruction, IsDeferredToTheEndOfTheFrame) {
    Object& o = Object::Create("Block");
    Named& n = o.addComponent<Named>("block");
    ObjectHandle oh = o.handle();
    Handle<Named> nh = n.handle<Named>();
    step();
    o.destroy();
    // Until the flush the object is fully usable and still answers queries.
    EXPECT_TRUE(oh.alive());
    EXPECT_TRUE(o.markedForDestroy());
    EXPECT_EQ(nh.get()->value, 7);
    EXPECT_EQ(runtime().findObjectOfType<Named>(), &n);
    EXPECT_EQ(runtime().find("Block"), &o);
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_FALSE(oh.alive());
    EXPECT_FALSE(nh);
    EXPECT_EQ(nh.get(), nullptr);
    EXPECT_EQ(runtime().findObjectOfType<Named>(), nullptr);
    // OnDisable comes before OnDestroy, and by OnDestroy the component already reads as dead.
    EXPECT_EQ(journal, (std::vector<std::string>{"block.OnDisable", "block.OnDestroy alive=no"}));
}

TEST_F(Destruction, CallbacksRunInCallOrderChildrenBeforeParents) {
    Object& a = Object::Create("A");
    a.addComponent<Named>("a");
    Object& a1 = Object::Create("A1", &a);
    a1.addComponent<Named>("a1");
    Object& a2 = Object::Create("A2", &a);
    a2.addComponent<Named>("a2");
    Object& b = Object::Create("B");
    b.addComponent<Named>("b");
    step();
    // b is marked before a although it was created later, so the expected order shows that the
    // calls count, not the creation.
    b.destroy();
    a.destroy();
    a1.destroy(); // already part of a's subtree
    step();
    std::vector<std::string> destroys;
    // Keeps the OnDestroy entries and cuts each at the first dot, so "a1.OnDestroy alive=no"
    // becomes "a1".
    for (auto& e : journal)
        if (e.find("OnDestroy") != std::string::npos)
            destroys.push_back(e.substr(0, e.find('.')));
    // a's subtree comes in child order with the parent last. a1 appears once although it was also
    // destroyed by name.
    EXPECT_EQ(destroys, (std::vector<std::string>{"b", "a1", "a2", "a"}));
    EXPECT_EQ(runtime().objectCount(), 0u);
}

// True when the handle offers either operator. It has to be a template: there an invalid
// expression makes the requirement false, whereas outside one it would not compile.
template <class H> constexpr bool offersUncheckedAccess = requires(H h) {
    h.operator->();
}
|| requires(H h) {
    h.operator*();
};

// Counts entries at error level only, so a warning with the same text does not add to the result.
int errorsContaining(const std::string& fragment) {
    int n = 0;
    for (const LogEntry& e : Log::Captured())
        if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

// One rule for object and component handles: no unchecked access, so there is no stand-in to
// write through and nothing to throw; the quiet forms log nothing.
TEST_F(Destruction, ADeadHandleReadsAbsentQuietly) {
    EXPECT_FALSE(offersUncheckedAccess<ObjectHandle>);
    EXPECT_FALSE(offersUncheckedAccess<Handle<Named>>);
    EXPECT_FALSE(offersUncheckedAccess<Handle<Component>>);

    Object& o = Object::Create("Gone");
    ObjectHandle oh = o.handle();
    Handle<Named> ch = o.addComponent<Named>("g").handle<Named>();
    o.destroy();
    step();
    // Drops what the destruction itself may have logged, so the emptiness check at the end speaks
    // for the reads alone.
    Log::ClearCaptured();
    int ran = 0;
    EXPECT_FALSE(oh);
    EXPECT_FALSE(ch);
    EXPECT_EQ(oh.get(), nullptr);
    EXPECT_EQ(ch.get(), nullptr);
    // with() returns whether the callback ran; on a dead target it does not run.
    EXPECT_FALSE(oh.with([&](Object&) { ++ran; }));
    EXPECT_FALSE(with(ch, [&](Named&) { ++ran; }));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Log::Captured().empty());
}

// use() is for a target that must be there: a dead one logs one error per handle, no more.
TEST_F(Destruction, UsingADeadHandleLogsOneErrorAndDoesNothing) {
    expectError("Use of a handle whose target was destroyed");
    Object& o = Object::Create("Gone");
    ObjectHandle oh = o.handle();
    Handle<Named> ch = o.addComponent<Named>("g").handle<Named>();
    EXPECT_TRUE(ch.use([](Named& n) { n.value = 8; }));
    o.destroy();
    step();
    int ran = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(oh.use([&](Object&) { ++ran; }));
        EXPECT_FALSE(ch.use([&](Named&) { ++ran; }));
    }
    EXPECT_EQ(ran, 0);
    // Six uses fail, three on each handle, but two errors are logged: each handle reports its
    // first failure and then stays silent.
    EXPECT_EQ(errorsContaining("Use of a handle whose target was destroyed"), 2);
}

TEST_F(Destruction, UsingADeadHandleInsideUpdateSkipsOnlyThatUse) {
    expectError("Use of a handle whose target was destroyed");
    struct Holder : Component {
        Handle<Named> target;
        int updates = 0;
        void Update() override {
            target.use([](Named& n) { n.value = 3; });
            ++updates;
        }
    };
    Object& t = Object::Create("T");
    auto& holder = Object::CreateWith<Holder>("H");
    holder.target = t.addComponent<Named>("t").handle<Named>();
    step();
    t.destroy();
    stepFrames(3);
    // One frame before the destroy and three after it. The target still lives during the update of
    // the first of those three; in the last two the use is skipped, but the rest of Update runs
    // and counts.
    EXPECT_EQ(holder.updates, 4);
}

TEST_F(Destruction, AComponentAloneIsRemovedAtTheFlush) {
    Object& o = Object::Create("O");
    Named& n = o.addComponent<Named>("n");
    step();
    n.destroy();
    // A component marked on its own is still found until the flush, just as a marked object is.
    // Its object is not marked and lives on.
    EXPECT_EQ(o.getComponent<Named>(), &n);
    step();
    EXPECT_EQ(o.getComponent<Named>(), nullptr);
    EXPECT_TRUE(o.alive());
}

TEST_F(Destruction, DelayedDestroyMarksAfterItsGameTime) {
    Object& o = Object::Create("Fx");
    ObjectHandle h = o.handle();
    step();
    o.destroy(0.68);
    stepFrames(43); // 43/64 s = 0.672 s
    EXPECT_TRUE(h.alive());
    step(); // 44/64 = 0.6875 s
    EXPECT_FALSE(h.alive());

    Object& frozen = Object::Create("Frozen");
    ObjectHandle f = frozen.handle();
    frozen.destroy(0.1);
    // The delay of 0.1 counts game time, which stands still at scale 0, so a whole second of real
    // time does not bring the object any closer to its end.
    Time::setTimeScale(0.0f);
    stepSeconds(1.0);
    EXPECT_TRUE(f.alive());
}

TEST_F(Destruction, DestroyImmediateRunsTheCallbacksAtOnce) {
    Object& row = Object::Create("Row");
    row.addComponent<Named>("row");
    ObjectHandle h = row.handle();
    row.destroyImmediate();
    EXPECT_FALSE(h.alive());
    // No frame has been stepped yet: both callbacks had run before destroyImmediate returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"row.OnDisable", "row.OnDestroy alive=no"}));
    step();
}

TEST_F(Destruction, ARoutineThatDestroysItsHostAtOnceFinishesItsPartSafely) {
    struct Row : Component {
        int value = 5;
        int* out = nullptr;
        Co CoRemoveSelf() {
            object().destroyImmediate();
            *out = value; // the memory is still there until this part ends
            co_await nextFrame();
            *out = -1;
        }
    };
    int seen = 0;
    // The routine destroys this component, so the state after that is read through the outer
    // variable and the handle, not through this reference.
    Row& row = Object::CreateWith<Row>("Row");
    row.out = &seen;
    Handle<Row> h = row.handle<Row>();
    // The routine runs inside this call up to its first co_await, which is why seen is already 5
    // without a frame.
    Routine r = row.StartRoutine(row.CoRemoveSelf());
    EXPECT_EQ(seen, 5);
    EXPECT_FALSE(h.alive());
    EXPECT_FALSE(r.running());
    // Had the routine survived its host, its second part would have run in these frames and set
    // seen to -1.
    stepFrames(2);
    EXPECT_EQ(seen, 5);
}

// The flush takes in objects that are marked while it runs: a's callback marks b, and one step is
// enough for both.
TEST_F(Destruction, DestroyFromADestroyCallbackJoinsTheSameFlush) {
    struct Chain : Component {
        ObjectHandle next;
        void OnDestroy() override {
            next.with([](Object& o) { o.destroy(); });
        }
    };
    Object& a = Object::Create("A");
    Object& b = Object::Create("B");
    a.addComponent<Chain>().next = b.handle();
    ObjectHandle bh = b.handle();
    a.destroy();
    step();
    EXPECT_FALSE(bh.alive());
}

TEST_F(Destruction, ADestroyCallbackFindsNoneOfTheObjectsDyingWithIt) {
    struct Manager : Component {};
    struct View : Component {
        bool* out = nullptr;
        void OnDestroy() override { *out = runtime().findObjectOfType<Manager>(true) != nullptr; }
        Runtime& runtime() { return Runtime::Instance(); }
    };
    // Starts as true, so the test also fails if the callback never runs and leaves it untouched.
    bool found = true;
    Object& screen = Object::Create("Screen");
    Object::Create("Manager", &screen).addComponent<Manager>();
    Object::Create("View", &screen).addComponent<View>().out = &found;
    screen.destroy();
    step();
    EXPECT_FALSE(found);
}

TEST_F(Destruction, HandlesOfAnEarlierWorldNeverMatchNewObjects) {
    ObjectHandle old = Object::Create("Old").handle();
    Runtime::Reset();
    Object& fresh = Object::Create("Fresh");
    EXPECT_FALSE(old.alive());
    // Each object is the first of its world, the case in which a handle holding nothing but a
    // position would match.
    EXPECT_NE(old, fresh.handle());
}

TEST_F(Destruction, PersistentObjectsSurviveAScreenChange) {
    Object& keeper = Object::Create("App");
    Object& child = Object::Create("Child", &keeper);
    // Called on the child, yet it is the root that becomes persistent, so the whole tree stays.
    child.dontDestroyOnLoad(); // marks the root
    Object& screen = Object::Create("Screen");
    ObjectHandle k = keeper.handle(), s = screen.handle();
    // Takes effect without a frame being stepped: the screen's handle is dead on the next lines.
    runtime().destroyLoadedScreen();
    EXPECT_TRUE(k.alive());
    EXPECT_FALSE(s.alive());
    EXPECT_TRUE(keeper.persistent());
}

// Destroys requested by destroy callbacks join the flush until none is left.
TEST_F(Destruction, ALongChainOfDestroyCallbacksEndsInOneFlush) {
    struct Link : Component {
        ObjectHandle next;
        void OnDestroy() override {
            next.with([](Object& o) { o.destroy(); });
        }
    };
    std::vector<ObjectHandle> chain;
    for (int i = 0; i < 200; ++i)
        chain.push_back(Object::Create(std::string("L").append(std::to_string(i))).handle());
    // Each link points to the next one; the last object gets none and so ends the chain. Only the
    // first is destroyed here, the other 199 by the callbacks.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].get()->addComponent<Link>().next = chain[i + 1];
    chain.front().get()->destroy();
    step();
    EXPECT_EQ(runtime().objectCount(), 0u);
}

TEST_F(Destruction, ARunawayChainIsCutAndReported) {
    expectError("Destroy flush cut after");
    // Each death creates and marks a successor, so a flush that ran until nothing was marked would
    // never end. It has to stop at a limit and log an error.
    struct Breeder : Component {
        void OnDestroy() override { Object::CreateWith<Breeder>("Next").object().destroy(); }
    };
    Object::CreateWith<Breeder>("First").object().destroy();
    step();
    EXPECT_EQ(runtime().objectCount(), 1u); // the last one waits for the next flush
}

// OnDestroy runs once, also when a component removed alone takes its object with it at once.
TEST_F(Destruction, OnDestroyRunsOnceOnAComponent) {
    // The flush removes only the component, but its OnDisable destroys the whole object at once,
    // so a second removal of the same component starts inside the first. Both could reach
    // OnDestroy, and only one may run it.
    struct Taker : Component {
        int* destroys = nullptr;
        void OnDisable() override { object().destroyImmediate(); }
        void OnDestroy() override { ++*destroys; }
    };
    // Kept outside the component, which no longer exists when the count is checked.
    int destroys = 0;
    Taker& t = Object::CreateWith<Taker>("T");
    t.destroys = &destroys;
    step();
    t.destroy();
    step();
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(runtime().objectCount(), 0u);
}

} // namespace
} // namespace morvane::platform
