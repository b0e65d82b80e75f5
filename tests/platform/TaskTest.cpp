#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Task.h"

using namespace morvane::platform;

namespace {
class TaskTest : public morvane::test::World {};
} // namespace

TEST_F(TaskTest, AContinuationRunsAtOnceWhenFinishedElseAtTheNextTaskStep) {
    std::vector<std::string> seen;
    Task<int>::FromValue(4).then(
        [&](const Task<int>& t) { seen.push_back("done " + std::to_string(t.value())); });
    EXPECT_EQ(seen, std::vector<std::string>{"done 4"});

    Promise<int> first;
    Promise<std::string> second;
    first.task().then([&](const Task<int>& t) {
        EXPECT_EQ(runtime().currentStep(), FrameStep::Tasks);
        seen.push_back("first " + std::to_string(t.value()));
        second.succeed("chained"); // finished inside the step: its continuation runs in it too
    });
    second.task().then([&](const Task<std::string>& t) { seen.push_back(t.value()); });
    first.succeed(7);
    first.fail(TaskError{"ignored"}); // a task ends once
    EXPECT_EQ(seen.size(), 1u) << "nothing runs inside succeed()";
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"done 4", "first 7", "chained"}));
    EXPECT_TRUE(first.task().succeeded());
}

TEST_F(TaskTest, DelaysAndCancelAfterRunOnRealTimeAlsoWhileTheGameIsPaused) {
    runtime().setTimeScale(0);
    bool delayed = false;
    delay(100).then([&](const Task<Unit>&) { delayed = true; });
    CancellationSource timeout;
    int callbacks = 0;
    timeout.token().onCancel([&] { ++callbacks; });
    timeout.cancelAfter(10);
    CancellationSource disposed;
    disposed.cancelAfter(1);
    disposed.dispose();

    stepSeconds(0.09);
    EXPECT_FALSE(delayed);
    stepSeconds(0.02);
    EXPECT_TRUE(delayed);
    stepSeconds(9.8);
    EXPECT_FALSE(timeout.isCancelled());
    stepSeconds(0.2);
    EXPECT_TRUE(timeout.token().isCancelled());
    EXPECT_FALSE(disposed.isCancelled());
    timeout.cancel();
    EXPECT_EQ(callbacks, 1);
    int late = 0;
    timeout.token().onCancel([&] { ++late; }); // an already cancelled token calls at once
    EXPECT_EQ(late, 1);
}

TEST_F(TaskTest, AForgottenTaskLogsItsFailureAndARemovedCallbackNeverRuns) {
    Promise<Unit> p;
    fireAndForget(p.task(), "Sign-in");
    expectError("Sign-in: the server went away");
    p.fail(TaskError{"the server went away", TaskFailure::NoAnswer});
    step();

    CancellationSource source;
    bool called = false;
    const uint64_t id = source.token().onCancel([&] { called = true; });
    source.token().removeCallback(id);
    source.cancel();
    EXPECT_FALSE(called);
}

TEST_F(TaskTest, WhenAllWaitsForBothAndABoundContinuationLeavesWithItsOwner) {
    Promise<int> a;
    Promise<std::string> b;
    Task<Unit> both = whenAll(a.task(), b.task());
    b.succeed("second first");
    step();
    EXPECT_TRUE(both.pending());
    a.succeed(1);
    step();
    EXPECT_TRUE(both.succeeded());
    Promise<int> failing;
    Task<Unit> failed = whenAll(failing.task(), Task<int>::FromValue(2));
    failing.fail(TaskError{"first failed"});
    step();
    ASSERT_TRUE(failed.failed());
    EXPECT_EQ(failed.error().message, "first failed");

    struct Owner : Component {
        std::vector<std::string>* answers = nullptr;
    };
    std::vector<std::string> answers;
    auto& kept = Object::CreateWith<Owner>("Kept");
    auto& gone = Object::CreateWith<Owner>("Gone");
    kept.answers = gone.answers = &answers;
    Promise<int> answer;
    auto record = [](Owner& o, const Task<int>&) { o.answers->push_back(o.object().name()); };
    answer.task().then<Owner>(kept.handle<Owner>(), record);
    answer.task().then<Owner>(gone.handle<Owner>(), record);
    gone.object().destroy();
    step();
    answer.succeed(5);
    step();
    EXPECT_EQ(answers, std::vector<std::string>{"Kept"});
}
