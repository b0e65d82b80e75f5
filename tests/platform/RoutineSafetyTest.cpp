#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

// Routines written the way game code writes them: members of components that die mid-flow,
// waits with capturing predicates, waits that stop or destroy what runs them.
class RoutineSafety : public test::World {};

struct Actor : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label = "actor";
    Co CoAct() {
        journal->push_back(label + " starts");
        co_await seconds(0.1);               // its component is destroyed meanwhile
        journal->push_back(label + " acts"); // reads this: must not run once the actor is gone
        co_await nextFrame();
        journal->push_back(label + " ends");
    }
};

struct Manager : Component {
    std::vector<std::string>* journal = nullptr;
    Co CoTurn(Handle<Actor> actor) {
        if (Actor* a = actor.get())
            co_await a->CoAct();
        journal->push_back("turn goes on");
        co_await nextFrame();
        journal->push_back("turn ends");
    }
};

// A member routine stops with its component, whoever hosts it: started on another host, or
// awaited inline by another component's routine.
TEST_F(RoutineSafety, AMemberRoutineEndsWithItsComponentWhoeverHostsIt) {
    std::vector<std::string> journal;
    Manager& manager = Object::CreateWith<Manager>("Manager");
    manager.journal = &journal;
    Actor& started = Object::CreateWith<Actor>("Started");
    started.journal = &journal;
    started.label = "started";
    step();
    Routine r = manager.StartRoutine(started.CoAct());
    started.object().destroy();
    stepFrames(4);
    EXPECT_FALSE(r.running());
    EXPECT_EQ(journal, (std::vector<std::string>{"started starts"}));

    journal.clear();
    Actor& awaited = Object::CreateWith<Actor>("Awaited");
    awaited.journal = &journal;
    awaited.label = "awaited";
    Routine turn = manager.StartRoutine(manager.CoTurn(awaited.handle<Actor>()));
    awaited.object().destroy();
    stepFrames(4);
    // The inline child ends with its actor; the caller carries on after its co_await.
    EXPECT_EQ(journal, (std::vector<std::string>{"awaited starts", "turn goes on", "turn ends"}));
    EXPECT_FALSE(turn.running());
}

struct Tagged {
    int tag = 0;
    bool done = false;
};

template <class F> constexpr bool untilTakes = requires(F&& f) {
    until(std::forward<F>(f));
};

// This compiler destroys the captures of a lambda written inside a co_await twice; until()
// refuses such a temporary at compile time and takes every form that is safe.
Co pollLoop(std::shared_ptr<Tagged> state, int tag, Handle<Component> host, int* rounds) {
    auto named = [state, tag] { return state->done || state->tag == tag; };
    Tagged* raw = state.get();
    for (int i = 0; i < 4; ++i) {
        co_await until(named);
        co_await until([raw, tag] { return raw->tag == tag; });
        co_await until([host] { return host.alive(); });
        co_await until([&named] { return named(); });
        ++*rounds;
    }
}

TEST_F(RoutineSafety, UntilTakesOnlyPredicatesThatSurviveTheAwait) {
    auto owning = [s = std::make_shared<Tagged>()] { return s->done; };
    auto plain = [p = static_cast<Tagged*>(nullptr)] { return p == nullptr; };
    EXPECT_FALSE(untilTakes<decltype(owning)>); // a temporary written inside the co_await
    EXPECT_TRUE(untilTakes<decltype(owning)&>); // named first
    EXPECT_TRUE(untilTakes<decltype(plain)>);

    auto state = std::make_shared<Tagged>();
    state->tag = 3;
    int rounds = 0;
    Manager& host = Object::CreateWith<Manager>("Host");
    Routine r = host.StartRoutine(pollLoop(state, 3, host.handle(), &rounds));
    stepFrames(20);
    EXPECT_EQ(rounds, 4);
    EXPECT_FALSE(r.running());
    EXPECT_EQ(state.use_count(), 1); // every copy the waits made is gone, none twice
}

Co stopInsideTheTest(Routine* me, int* tests) {
    co_await until([me, tests] {
        ++*tests;
        me->stop();
        return false;
    });
}

struct Row : Component {
    int* tests = nullptr;
    Co CoVanish() {
        co_await until([this] {
            ++*tests;
            object().destroyImmediate();
            return true;
        });
        *tests += 100; // never: the host is gone
    }
};

// A wait's own test may stop its routine or destroy its host at once.
TEST_F(RoutineSafety, AWaitTestMayStopItsRoutineOrDestroyItsHost) {
    int tests = 0;
    Row& row = Object::CreateWith<Row>("Row");
    Routine self;
    self = row.StartRoutine(stopInsideTheTest(&self, &tests));
    stepFrames(3);
    EXPECT_EQ(tests, 1);
    EXPECT_FALSE(self.running());

    Row& doomed = Object::CreateWith<Row>("Doomed");
    doomed.tests = &tests;
    Handle<Row> h = doomed.handle<Row>();
    Routine r = doomed.StartRoutine(doomed.CoVanish());
    stepFrames(3);
    EXPECT_EQ(tests, 2);
    EXPECT_FALSE(h.alive());
    EXPECT_FALSE(r.running());
}

} // namespace
} // namespace morvane::platform
