#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

namespace morvane::test {

// Base fixture of every test that needs a world: resets every singleton, installs the fake
// clock (2024-03-05T12:00:00Z, offset +00:00) and the fixed master seed, starts the log
// capture and gives a fresh runtime. Frames are stepped, never waited for:
//
//   class BoardTest : public morvane::test::World {};
//   TEST_F(BoardTest, Falls) { ...; stepSeconds(2.0); ... }      // 2 s = 128 frames of 1/64
//
// An error logged during the test fails it unless the test declared it with expectError
// (fragment of the text) or called allowErrors().
class World : public ::testing::Test {
public:
    static constexpr uint64_t kMasterSeed = 20240305;
    static constexpr double kStep = platform::Runtime::kDefaultStep;

protected:
    void SetUp() override;
    void TearDown() override;

    platform::Runtime& runtime() { return platform::Runtime::Instance(); }
    platform::FakeClock& clock() { return *clock_; }

    // One frame (any positive length).
    void step(double dt = kStep);
    void stepFrames(int frames, double dt = kStep);
    // Unscaled seconds, in default-length frames (the last one shortened to land exactly).
    void stepSeconds(double seconds);
    // Steps until the predicate holds; fails the test after maxFrames. Before each frame it
    // waits (in real time, up to workWaitSeconds in all) while worker threads report pending
    // work; waiting never steps the clock. Answers whether it held.
    bool stepUntil(const std::function<bool()>& predicate, int maxFrames = 10000, double dt = kStep);
    void setWorkWaitSeconds(double s) { workWaitSeconds_ = s; }

    // Declared errors: each must appear, and only declared ones may.
    void expectError(std::string fragment) { expectedErrors_.push_back(std::move(fragment)); }
    // An error that may appear (any number of times, or not at all); others still fail the test.
    void allowError(std::string fragment) { allowedErrors_.push_back(std::move(fragment)); }
    void allowErrors() { errorsAllowed_ = true; }

    // Runs the game's start-up callbacks (screen registrations, the application object).
    void bootGame() { platform::Runtime::RunBootCallbacks(); }

    // Some captured log line, of any level, holds the text (a secret must never).
    static bool anyLogLineHolds(const std::string& text);

    // This test's own data folder (removed when the test passes, kept when it fails).
    TempFolder& dataFolder() { return *dataFolder_; }

private:
    platform::FakeClock* clock_ = nullptr;
    std::unique_ptr<TempFolder> dataFolder_;
    std::vector<std::string> expectedErrors_;
    std::vector<std::string> allowedErrors_;
    bool errorsAllowed_ = false;
    double workWaitSeconds_ = 5.0;
};

} // namespace morvane::test
