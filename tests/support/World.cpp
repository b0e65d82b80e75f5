#include "World.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"

namespace morvane::test {

using namespace morvane::platform;

void World::SetUp() {
    Singletons::ResetAll();
    Runtime::Reset();
    dataFolder_ = std::make_unique<TempFolder>();
    // The packaged resources, also when the test program is run outside ctest.
    if (Resources::DefaultRoot().empty())
        Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    clock_ = &Clock::InstallFake();
    Random::SetMasterSeed(kMasterSeed);
    ScriptedRandom::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    Log::StartCapture();
    expectedErrors_.clear();
    allowedErrors_.clear();
    errorsAllowed_ = false;
}

void World::TearDown() {
    // Tear the world down while the fixture's state still exists, so destroy callbacks run
    // against this test's singletons.
    Runtime::Reset();
    Log::StopCapture();
    std::vector<std::string> unexpected;
    std::vector<bool> seen(expectedErrors_.size(), false);
    for (const LogEntry& e : Log::Captured()) {
        if (e.level != LogLevel::Error)
            continue;
        bool declared = false;
        for (size_t i = 0; i < expectedErrors_.size(); ++i)
            if (e.text.find(expectedErrors_[i]) != std::string::npos) {
                declared = true;
                seen[i] = true;
            }
        for (const std::string& allowed : allowedErrors_)
            declared = declared || e.text.find(allowed) != std::string::npos;
        if (!declared)
            unexpected.push_back(e.text);
    }
    if (!errorsAllowed_)
        for (const std::string& text : unexpected)
            ADD_FAILURE() << "Unexpected error logged: " << text;
    for (size_t i = 0; i < expectedErrors_.size(); ++i)
        if (!seen[i])
            ADD_FAILURE() << "Expected error not logged: " << expectedErrors_[i];
    ScriptedRandom::SetFailureHandler(nullptr);
    dataFolder_.reset(); // after the checks above, so a failure keeps the folder
    Singletons::ResetAll();
    Clock::InstallSystem();
    Random::ClearMasterSeed();
}

bool World::anyLogLineHolds(const std::string& text) {
    for (const LogEntry& e : Log::Captured())
        if (e.text.find(text) != std::string::npos)
            return true;
    return false;
}

void World::step(double dt) {
    runtime().step(dt);
}

void World::stepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        runtime().step(dt);
}

void World::stepSeconds(double seconds) {
    while (seconds > 1e-12) {
        double dt = seconds < kStep ? seconds : kStep;
        runtime().step(dt);
        seconds -= dt;
    }
}

bool World::stepUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
    using SteadyClock = std::chrono::steady_clock;
    const auto realBound = SteadyClock::now() + std::chrono::duration<double>(workWaitSeconds_);
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        // Work still on a worker thread gets real time (bounded) before the next frame, never
        // frames: game time moves only by the steps counted here, whatever the threads' speed.
        while (Runtime::BackgroundWorkPending() && SteadyClock::now() < realBound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime().step(dt);
    }
    if (predicate())
        return true;
    ADD_FAILURE() << "Condition not met within " << maxFrames << " frames";
    return false;
}

} // namespace morvane::test
