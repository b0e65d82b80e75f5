/*
 * Drives two helpers for work spread over frames: one keeps coroutines under unique names, the
 * other runs callback-style tasks one at a time. Frames pass only when a test calls stepFrames, so
 * the state between two frames can be checked exactly. Both helpers and the runtime are
 * process-wide, so the fixture resets them around each test to keep names and queued tasks from
 * leaking. It also captures the log, because a refused name and a broken task are reported there.
 */
#include <gtest/gtest.h>

#include "foundation/routines/CoroutineManager.h"
#include "foundation/routines/TaskQueueManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

using namespace morvane;
using platform::Co;
using platform::Routine;
using platform::Runtime;

namespace {

class RoutineQueuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Singletons::ResetAll();
        Runtime::Reset();
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        Runtime::Reset();
        platform::Singletons::ResetAll();
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::Instance().step();
    }
};

// Counts once after each frame it waited for. With n = 0 it meets no co_await and ends in its
// first part. The counter is a raw pointer, so it must outlive the last step that resumes the
// routine.
Co waitFrames(int n, int* progress) {
    for (int i = 0; i < n; ++i) {
        co_await platform::nextFrame();
        ++*progress;
    }
}

TEST_F(RoutineQueuesTest, NamesAreRefusedWhileRegisteredAndFreedWhenTheRoutineEnds) {
    int progress = 0;
    Routine first = CoroutineManager::StartManagedCoroutine(waitFrames(2, &progress), "job");
    EXPECT_TRUE(first.running());
    Routine second = CoroutineManager::StartManagedCoroutine(waitFrames(1, &progress), "job");
    // A refused start returns an empty handle, and the registered routine carries on.
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                                "Coroutine with name job is already running."));
    EXPECT_EQ(CoroutineManager::GetRunningCoroutineNames(), (std::vector<std::string>{"job"}));
    stepFrames(2);
    // Both counts come from the first routine; had the refused one run as well, the total would be
    // 3.
    EXPECT_EQ(progress, 2);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(CoroutineManager::GetRunningCoroutineNames().empty());
    // The name is free again once the first routine has ended.
    Routine third = CoroutineManager::StartManagedCoroutine(waitFrames(1, &progress), "job");
    EXPECT_TRUE(third.running());
    // A routine that ends within its first part never stays registered.
    Routine instant = CoroutineManager::StartManagedCoroutine(waitFrames(0, &progress), "instant");
    EXPECT_FALSE(instant.running());
    EXPECT_EQ(CoroutineManager::GetRunningCoroutineNames(), (std::vector<std::string>{"job"}));
}

TEST_F(RoutineQueuesTest, PauseResumeAndStop) {
    int progress = 0;
    // No frame is stepped in this test, so the changes of state come from the calls alone. The
    // length of 100 rules out a routine that has simply finished.
    Routine r = CoroutineManager::StartManagedCoroutine(waitFrames(100, &progress), "a");
    CoroutineManager::PauseManagedCoroutine("a");
    EXPECT_TRUE(CoroutineManager::IsCoroutinePaused("a"));
    EXPECT_EQ(CoroutineManager::GetRunningCoroutineStates().at("a"),
              CoroutineManager::CoroutineState::Paused);
    CoroutineManager::ResumeManagedCoroutine("a");
    EXPECT_FALSE(CoroutineManager::IsCoroutinePaused("a"));
    CoroutineManager::PauseManagedCoroutine("missing"); // nothing
    // Stopping through the handle must free the name too, although the routine never reaches its
    // end.
    CoroutineManager::StopManagedCoroutine(r);
    EXPECT_FALSE(r.running());
    EXPECT_TRUE(CoroutineManager::GetRunningCoroutineNames().empty());
    Routine b = CoroutineManager::StartManagedCoroutine(waitFrames(100, &progress), "b");
    CoroutineManager::StopManagedCoroutine("b");
    EXPECT_FALSE(b.running());
}

TEST_F(RoutineQueuesTest, DemonstrationCountsToTenAndPausesOnP) {
    auto& script = platform::Object::CreateWith<ExampleCoroutineManagerScript>("Example");
    stepFrames(1); // Start: the routine begins and counts 1
    EXPECT_EQ(script.cnt, 1);
    platform::Input::QueueKeyDown(platform::KeyCode::P);
    stepFrames(64 * 3);
    const int pausedAt = script.cnt;
    // The count stood at 1 when the key was queued, so at most one more count slips in during
    // these 192 frames.
    EXPECT_LE(pausedAt, 2);
    EXPECT_TRUE(CoroutineManager::IsCoroutinePaused("TestCoroutine"));
    platform::Input::QueueKeyDown(platform::KeyCode::R);
    stepFrames(64 * 20);
    EXPECT_EQ(script.cnt, 10);
    // Reaching ten ends the routine, which also takes its name off the register.
    EXPECT_TRUE(CoroutineManager::GetRunningCoroutineNames().empty());
}

TEST_F(RoutineQueuesTest, TasksRunOneAfterAnother) {
    std::vector<std::string> events;
    std::vector<std::function<void()>> pending;
    auto task = [&](std::string name) {
        // The name is captured by copy because the task runs after the factory call has returned;
        // events and pending are shared by reference.
        return [&, name](std::function<void()> done) {
            events.push_back("start " + name);
            // The task does not finish by itself. It parks its completion here, so the test
            // decides when done is called and the queue may go on.
            pending.push_back([&, name, done] {
                events.push_back("end " + name);
                done();
            });
        };
    };
    TaskQueueManager& queue = TaskQueueManager::Instance();
    queue.EnqueueTask(task("a"));
    EXPECT_EQ(events, (std::vector<std::string>{"start a"})); // an idle queue starts at once
    queue.EnqueueTask(task("b"));
    queue.EnqueueTask(task("c"));
    for (int frame = 0; frame < 10 && !pending.empty(); ++frame) {
        // The entry is copied out and erased before it is called, since done may start the next
        // task, which appends to the same vector.
        auto finish = pending.front();
        pending.erase(pending.begin());
        finish();
        stepFrames(1);
    }
    // Strict pairs of start and end prove that no task began while another was open.
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "end a", "start b", "end b", "start c", "end c"}));
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_TRUE(queue.object().persistent());
}

TEST_F(RoutineQueuesTest, AThrowingTaskDoesNotHoldTheQueue) {
    platform::Log::SetEcho(false);
    int ran = 0;
    TaskQueueManager& queue = TaskQueueManager::Instance();
    // This task throws without ever calling done, so the queue has to move on by itself.
    queue.EnqueueTask([](std::function<void()>) { throw std::runtime_error("broken task"); });
    // Here done is called inside the task, so completion must also work before the task has
    // returned.
    queue.EnqueueTask([&](std::function<void()> done) {
        ++ran;
        done();
    });
    stepFrames(3);
    platform::Log::SetEcho(true);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Error, "broken task"));
}

} // namespace
