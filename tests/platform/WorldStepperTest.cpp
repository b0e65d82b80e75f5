#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

std::atomic<bool> workerBusy{false};

class WorldStepper : public test::World {};

// Waiting for a worker thread does not advance game time: the clock moves by counted frames.
TEST_F(WorldStepper, WaitingForAWorkerDoesNotStepTheClock) {
    static const bool probed = [] {
        Runtime::AddBackgroundWorkProbe([] { return workerBusy.load(); });
        return true;
    }();
    (void)probed;
    std::atomic<bool> finished{false};
    bool delivered = false;
    // Results reach the game at the task step of the frame after the worker finished.
    Runtime::HookId hook = runtime().addStepHook(FrameStep::Tasks, [&] {
        if (finished.load())
            delivered = true;
    });
    workerBusy = true;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        finished = true;
        workerBusy = false;
    });
    const bool met = stepUntil([&] { return delivered; }, 100);
    worker.join();
    runtime().removeStepHook(hook);
    EXPECT_TRUE(met);
    EXPECT_EQ(Time::frameCount(), 1);
}

} // namespace
} // namespace morvane::platform
