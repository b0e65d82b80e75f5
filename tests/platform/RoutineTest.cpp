/*
 * Pins down when routines run, frame by frame. Coroutines append text with the current frame
 * number to a shared journal while the test steps the clock, and the journal is then compared
 * whole or by its last entry. Most tests step once before starting anything, so their routines
 * begin at frame 1, and with 1/64 s steps a wait of half a second ends 32 frames later. Coroutine
 * lambdas that capture are kept in named locals, because a suspended coroutine still reads its
 * captures from the lambda object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

// Kept at namespace scope so that coroutines can write to it without a capture; SetUp clears it
// because it outlives each test.
std::vector<std::string> journal;

struct Host : Component {};

class Routines : public test::World {
protected:
    void SetUp() override {
        // The base fixture has to prepare the world before an object can be created in it.
        World::SetUp();
        journal.clear();
        host = &Object::CreateWith<Host>("Host");
    }
    Host* host = nullptr;
};

// Writes one entry before each wait and a final one after the last, such as "a0@1" and "aend@2"
// for a count of 1. Parameters are taken by value so that they live in the coroutine frame across
// suspensions. The wait is a factory because each round needs a new Wait.
Co steps(std::string name, std::function<Wait()> wait, int count) {
    for (int i = 0; i < count; ++i) {
        journal.push_back(name + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await wait();
    }
    journal.push_back(name + "end@" + std::to_string(Time::frameCount()));
}

TEST_F(Routines, RunTheirFirstPartInsideStart) {
    step();
    // The first entry is already there when StartRoutine returns, before another step.
    Routine r = host->StartRoutine(steps("a", nextFrame, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"a0@1"}));
    EXPECT_TRUE(r.running());
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0@1", "aend@2"}));
    EXPECT_FALSE(r.running());
}

TEST_F(Routines, ARoutineWithoutWaitsEndsInsideStart) {
    // With a count of 0 there is no co_await, so the routine has finished by the time its handle
    // is returned. No step has been made, hence frame 0.
    Routine r = host->StartRoutine(steps("a", nextFrame, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"aend@0"}));
    EXPECT_FALSE(r.running());
}

// Each wait kind, started at frame 1 with the default 1/64 s step: the frame at which it ends.
TEST_F(Routines, EveryWaitYieldsAtLeastOneFrame) {
    struct Case {
        const char* name;
        std::function<Wait()> wait;
        long endFrame;
    };
    // Half a second is 32 steps, so it ends at 1 + 32 = 33, on all three clocks. Zero, negative
    // and already true waits still end at frame 2, never in the frame that began them.
    const Case cases[] = {
        {"next frame", nextFrame, 2},
        {"zero seconds", [] { return seconds(0); }, 2},
        {"one step of seconds", [] { return seconds(1.0 / 64); }, 2},
        {"half a second", [] { return seconds(0.5); }, 33},
        {"unscaled half second", [] { return unscaledSeconds(0.5); }, 33},
        {"real half second", [] { return realSeconds(0.5); }, 33},
        {"true predicate", [] { return until([] { return true; }); }, 2},
        {"negative seconds", [] { return seconds(-1); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the frame count back to 0 so that the expected end frames hold for each case. The
        // case then makes its own host instead of using the one from SetUp.
        Runtime::Reset();
        journal.clear();
        step();
        Host& h = Object::CreateWith<Host>("H");
        Routine r = h.StartRoutine(steps("w", c.wait, 1));
        // Bounds the loop: a wait that never ends makes the comparison below fail instead of
        // hanging the test.
        int guard = 0;
        while (r.running() && guard++ < 1000)
            step();
        EXPECT_EQ(journal.back(), "wend@" + std::to_string(c.endFrame));
    }
}

TEST_F(Routines, DueRoutinesResumeInStartOrderAndSeeEarlierChanges) {
    step();
    bool flag = false;
    auto setter = [&flag]() -> Co {
        co_await nextFrame();
        flag = true;
        journal.push_back("set@" + std::to_string(Time::frameCount()));
    };
    auto waiter = [&flag]() -> Co {
        co_await until([&flag] { return flag; });
        journal.push_back("seen@" + std::to_string(Time::frameCount()));
    };
    // Start order decides the result: the setter resumes first at frame 2, so the waiter's
    // predicate already sees the flag in that same step. Started the other way round, the waiter
    // would test it too early.
    host->StartRoutine(setter());
    host->StartRoutine(waiter());
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"set@2", "seen@2"}));
}

TEST_F(Routines, ARoutineStartedDuringTheStepIsNotResumedInIt) {
    step();
    auto inner = []() -> Co {
        journal.push_back("inner first@" + std::to_string(Time::frameCount()));
        co_await nextFrame();
        journal.push_back("inner second@" + std::to_string(Time::frameCount()));
    };
    // A lambda cannot capture a fixture member by name, so the pointer is copied into a local
    // first.
    Host* h = host;
    auto outer = [h, inner]() -> Co {
        co_await nextFrame();
        h->StartRoutine(inner());
    };
    host->StartRoutine(outer());
    // The inner routine starts in the middle of frame 2 and runs its first part there, but its
    // next part waits for frame 3 although it was added while the step was under way.
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner first@2"}));
    step();
    EXPECT_EQ(journal.back(), "inner second@3");
}

TEST_F(Routines, TimeScaleZeroFreezesGameWaitsButNotUnscaledOnes) {
    step();
    Time::setTimeScale(0.0f);
    Routine game = host->StartRoutine(steps(
        "g", [] { return seconds(0.25); }, 1));
    Routine real = host->StartRoutine(steps(
        "u", [] { return unscaledSeconds(0.25); }, 1));
    // Four times the length of both waits: the unscaled one ends, while the game one makes no
    // progress at scale 0.
    stepSeconds(1.0);
    EXPECT_TRUE(game.running());
    EXPECT_FALSE(real.running());
    Time::setTimeScale(1.0f);
    stepSeconds(0.25);
    EXPECT_FALSE(game.running());
}

TEST_F(Routines, GameWaitsFollowTheTimeScale) {
    step();
    Time::setTimeScale(2.0f);
    step(); // the scale holds from this frame on
    host->StartRoutine(steps(
        "g", [] { return seconds(1.0); }, 1));
    // Each frame is worth 2/64 s of game time, so one second takes 32 frames, from frame 2 to 34.
    stepFrames(32);
    EXPECT_EQ(journal.back(), "gend@34");
}

TEST_F(Routines, StopByHandleStopAllAndStopItself) {
    step();
    Routine a = host->StartRoutine(steps("a", nextFrame, 100));
    Routine b = host->StartRoutine(steps("b", nextFrame, 100));
    a.stop();
    EXPECT_FALSE(a.running());
    step();
    EXPECT_EQ(journal.back(), "b1@2");
    host->StopAllRoutines();
    EXPECT_FALSE(b.running());
    journal.clear();
    step();
    EXPECT_TRUE(journal.empty());

    Routine self;
    auto selfStopping = [&self]() -> Co {
        // This wait is needed: self is assigned only once StartRoutine returns, so in the first
        // part the handle would still be empty.
        co_await nextFrame();
        // Stopping itself does not cut off the code that is running: the next line still executes,
        // and the routine ends at its following co_await.
        self.stop();
        journal.push_back("after stop");
        co_await nextFrame();
        journal.push_back("never");
    };
    self = host->StartRoutine(selfStopping());
    stepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(self.running());
}

TEST_F(Routines, EndWithTheirHostDestroyedOrDeactivated) {
    step();
    Object& other = Object::Create("Other");
    Host& second = other.addComponent<Host>();
    Routine onDestroyed = host->StartRoutine(steps("d", nextFrame, 100));
    Routine onDeactivated = second.StartRoutine(steps("x", nextFrame, 100));

    // Destruction is deferred, so the routine counts as running until the next step, whereas
    // deactivation ends it at once.
    host->object().destroy();
    EXPECT_TRUE(onDestroyed.running()); // until the flush
    other.setActive(false);
    EXPECT_FALSE(onDeactivated.running());
    step();
    EXPECT_FALSE(onDestroyed.running());
    journal.clear();
    // Activating the object again does not bring back the routines it lost.
    other.setActive(true);
    stepFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, StartOnAnInactiveOrDestroyedHostIsRefused) {
    // Announced before the call that logs it.
    expectError("Routine couldn't be started");
    host->object().setActive(false);
    // Calling steps() only creates the coroutine; StartRoutine runs it. A refused start therefore
    // leaves the journal empty and returns an empty handle.
    Routine r = host->StartRoutine(steps("a", nextFrame, 1));
    EXPECT_TRUE(r.empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, AWaitedRoutineKeepsRunningWhenTheWaiterStops) {
    step();
    Routine worker = host->StartRoutine(steps("w", nextFrame, 5));
    auto waiter = [worker]() -> Co {
        co_await finished(worker);
        journal.push_back("worker done@" + std::to_string(Time::frameCount()));
    };
    Routine w = host->StartRoutine(waiter());
    stepFrames(2);
    // Stops only the waiter, at frame 3. The worker is a routine in its own right and goes through
    // its five waits from frame 1 to frame 6.
    w.stop();
    stepFrames(10);
    EXPECT_EQ(journal.back(), "wend@6");

    journal.clear();
    // Starts at frame 13, after 1 + 2 + 10 steps.
    Routine worker2 = host->StartRoutine(steps("v", nextFrame, 2));
    auto waiter2 = [worker2]() -> Co {
        co_await finished(worker2);
        journal.push_back("seen@" + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(waiter2());
    stepFrames(5);
    // Ends at frame 15; the waiter (started after it) sees that in the same step.
    EXPECT_EQ(journal, (std::vector<std::string>{"v0@13", "v1@14", "vend@15", "seen@15"}));
}

TEST_F(Routines, InlineChildRunsAtOnceAndBelongsToItsCaller) {
    step();
    auto child = []() -> Co {
        journal.push_back("child@" + std::to_string(Time::frameCount()));
        co_await nextFrame();
        journal.push_back("child end@" + std::to_string(Time::frameCount()));
    };
    auto parent = [child]() -> Co {
        journal.push_back("parent@" + std::to_string(Time::frameCount()));
        // Awaiting a Co directly runs it inside the caller: its first part comes in the same
        // frame, and when it ends the caller goes on in that step. So frame 2 holds the end of one
        // child and the start of the next.
        co_await child();
        journal.push_back("parent after@" + std::to_string(Time::frameCount()));
        co_await child();
        co_await nextFrame();
        journal.push_back("parent end");
    };
    Routine r = host->StartRoutine(parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"parent@1", "child@1"}));
    step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent@1", "child@1", "child end@2", "parent after@2", "child@2"}));
    r.stop(); // stops the child with it
    // The second child was suspended when its caller was stopped. Had it survived, a "child end"
    // entry would follow, so the count staying at 5 proves it went too.
    stepFrames(3);
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(Routines, AnExceptionInsideAChildReachesItsCaller) {
    step();
    auto child = []() -> Co {
        co_await nextFrame();
        // Thrown after a suspension, so the exception comes up during a step and not inside
        // StartRoutine, and still reaches the try block around the co_await.
        throw std::runtime_error("child failed");
    };
    auto parent = [child]() -> Co {
        try {
            co_await child();
        } catch (const std::exception& e) {
            journal.push_back(e.what());
        }
    };
    Routine r = host->StartRoutine(parent());
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"child failed"}));
    EXPECT_FALSE(r.running());

    expectError("Exception in a routine: loose");
    // With no caller to catch it, the exception is logged as an error and does not escape from
    // step(). The temporary lambda may vanish while its coroutine is suspended because it captures
    // nothing.
    host->StartRoutine([]() -> Co {
        co_await nextFrame();
        throw std::runtime_error("loose");
    }());
    step();
}

TEST_F(Routines, DelayedAndRepeatingCallsRunInGameTime) {
    step();
    std::vector<long> once, every;
    Routine a = host->Invoke([&] { once.push_back(Time::frameCount()); }, 0.25);
    Routine b = host->InvokeRepeating([&] { every.push_back(Time::frameCount()); }, 0.0, 0.5);
    // A delay of zero still waits one frame, so nothing has been called yet.
    EXPECT_EQ(every, (std::vector<long>{}));
    // 0.25 s is 16 frames, giving frame 17. The repeating call runs at frame 2 and then every 32
    // frames, at 34 and 66; the next would be at 98, beyond these 1.2 s.
    stepSeconds(1.2);
    EXPECT_EQ(once, (std::vector<long>{17}));
    EXPECT_EQ(every, (std::vector<long>{2, 34, 66}));
    b.stop();
    // Long enough to pass frame 98, so a count still at 3 shows that stop() ended the repetition.
    stepSeconds(1.0);
    EXPECT_EQ(every.size(), 3u);
}

} // namespace
} // namespace morvane::platform
