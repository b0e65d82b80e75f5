/*
 * Covers small helpers: curve points, assertions, random picks, line crossings, the controller
 * cursor, undo and the heartbeat loop. The plain functions are called directly and compared with
 * values worked out by hand. The cursor and the heartbeat are platform objects, so their tests set
 * input or flags, advance the fixture's frames or seconds, and only then look at the result.
 * Heartbeat plays are read back from the calls the audio service recorded.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "World.h"
#include "foundation/core/Debug.h"
#include "foundation/core/GameUtils.h"
#include "foundation/effects/HeartbeatAudioManager.h"
#include "foundation/screen/LineIntersection.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/services/Audio.h"

using namespace morvane;
using platform::Vector3;

namespace {

class SmallUtilities : public test::World {};

TEST_F(SmallUtilities, BezierPoints) {
    const Vector3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 2);
    EXPECT_EQ(GameUtils::CalculateBezierPoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(GameUtils::CalculateBezierPoint(p0, p1, p2, 1.0f), p2);
    // Halfway the weights are 1/4, 2/4 and 1/4, which gives (2, 2, 0.5). At 2 they become 1, -4
    // and 4: (-8, -16, 0) plus (16, 0, 8) is (8, -16, 8).
    EXPECT_EQ(GameUtils::CalculateBezierPoint(p0, p1, p2, 0.5f), (p0 + p1 * 2.0f + p2) / 4.0f);
    EXPECT_EQ(GameUtils::CalculateBezierPoint(p0, p1, p2, 2.0f), Vector3(8, -16, 8)); // not limited to 0..1
}

TEST_F(SmallUtilities, AFailedAssertionSaysWhatAndWhere) {
    Debug::Assert(true, "never shown");
    expectError("the board lost a cell (");
    // The failing Assert must stay exactly two lines below this one, since its message has to
    // carry that line number. A line put in between makes the search for file and line fail.
    const int line = __LINE__ + 2;
    try {
        Debug::Assert(false, "the board lost a cell");
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("the board lost a cell ("), std::string::npos) << text;
        EXPECT_NE(text.find("SmallUtilitiesTest.cpp:" + std::to_string(line)), std::string::npos) << text;
    }
    EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Error, "never shown"));
}

TEST_F(SmallUtilities, RandomPicks) {
    EXPECT_EQ(GameUtils::GenerateExclusiveRandom({7}), 7);
    EXPECT_THROW(GameUtils::GenerateExclusiveRandom({}), InvalidOperationError);
    std::set<int> seen;
    // With even odds, 200 draws miss one of the three values about twice in 10^35 runs.
    for (int i = 0; i < 200; ++i)
        seen.insert(GameUtils::GenerateExclusiveRandom({1, 2, 3}));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    EXPECT_EQ(ExtensionMethods::RandomOrDefault(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(ExtensionMethods::RandomOrDefault(std::vector<int>{5}), 5);

    int swapped = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> pair = {1, 2};
        ListExtensions::Shuffle(pair);
        swapped += pair[0] == 2;
    }
    // An even shuffle swaps about 200 of 400 pairs with a standard deviation of 10, so both limits
    // lie five deviations out. One that never or always swaps fails.
    EXPECT_GT(swapped, 150);
    EXPECT_LT(swapped, 250);
    std::vector<int> many = {1, 2, 3, 4, 5, 6};
    ListExtensions::Shuffle(many);
    EXPECT_EQ(std::multiset<int>(many.begin(), many.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SmallUtilities, SelfCrossingsOfALine) {
    // A zigzag that comes back across its first segment.
    std::vector<Vector3> points = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    auto found = LineIntersection::FindIntersections(points);
    // The last segment runs down x = 2 and meets the first at (2, 0, 0). The three corners that
    // neighbouring segments share are not reported, though Intersects on its own counts touching
    // ends.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], Vector3(2, 0, 0));
    EXPECT_TRUE(LineIntersection::FindIntersections({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).empty());
    Vector3 at;
    EXPECT_FALSE(LineIntersection::Intersects({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, at)); // parallel
    EXPECT_TRUE(LineIntersection::Intersects({0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, at));  // edges count
}

TEST_F(SmallUtilities, ControllerCursor) {
    auto& cursor = platform::Object::CreateWith<PlayerInputManager>("Input");
    EXPECT_EQ(PlayerInputManager::Instance, &cursor);
    auto push = [&](float x, float y, int frames) {
        platform::ControllerInput::SetValue("Move", {x, y});
        stepFrames(frames);
    };
    push(1, 0, 5); // held right: one column only
    EXPECT_EQ(cursor.selectedBlockX, 1);
    // The centred frame between two pushes is what lets the next push count as a new step.
    push(0, 0, 1);
    push(1, 0, 1);
    EXPECT_EQ(cursor.selectedBlockX, 2);
    // Six more steps from column 2 would reach 8; the cursor has to stop at 5.
    for (int i = 0; i < 6; ++i) {
        push(0, 0, 1);
        push(1, 0, 1);
    }
    EXPECT_EQ(cursor.selectedBlockX, 5); // clamped at the edge
    cursor.selectedBlockX = 0;
    cursor.selectedBlockY = 0;
    push(0, 0, 1);
    push(-0.8f, -0.8f, 1); // towards both lower edges from (0, 0): stays
    EXPECT_EQ(cursor.selectedBlockX, 0);
    EXPECT_EQ(cursor.selectedBlockY, 0);
    push(0, 0, 1);
    push(0.05f, 0.8f, 1); // a small sideways part does not move the column
    EXPECT_EQ(cursor.selectedBlockX, 0);
    EXPECT_EQ(cursor.selectedBlockY, 1);
    // The stick value is not part of the cursor, so it is cleared here and not left for a later
    // test.
    platform::ControllerInput::Reset();
}

TEST_F(SmallUtilities, OneStepUndo) {
    Originator<int> originator;
    Caretaker<int> caretaker(originator);
    originator.SetState(1);
    caretaker.Save();
    originator.SetState(2);
    caretaker.Undo();
    EXPECT_EQ(originator.GetState(), 1);
    originator.SetState(3);
    caretaker.Undo(); // nothing saved since
    EXPECT_EQ(originator.GetState(), 3);
}

TEST_F(SmallUtilities, HeartbeatLoopPlaysClipsUntilStopped) {
    auto& heart = platform::Object::CreateWith<HeartbeatAudioManager>("Heart");
    heart.heartbeats = {45};
    heart.isPlaying = true;
    heart.heartbeatCoroutine = heart.StartRoutine(heart.PlayHeartbeatLoop());
    stepSeconds(12.0);
    // The test stops the loop through this flag alone; the routine has to notice it and end within
    // the next 12 seconds.
    heart.isPlaying = false;
    stepSeconds(12.0);
    EXPECT_FALSE(heart.heartbeatCoroutine.running());
    int plays = 0;
    for (const auto& call : platform::Audio::Instance().Calls())
        plays += call.call == "playSound" && call.id == 45;
    EXPECT_GE(plays, 2);
}

TEST_F(SmallUtilities, HeartbeatClipsReplacedWhileTheLoopWaits) {
    auto& heart = platform::Object::CreateWith<HeartbeatAudioManager>("Heart");
    heart.heartbeats = {45, 45};
    heart.isPlaying = true;
    heart.heartbeatCoroutine = heart.StartRoutine(heart.PlayHeartbeatLoop());
    heart.heartbeats = {44, 46, 46, 46}; // grows: the old list is freed under the waiting loop
    stepSeconds(20.0);
    heart.isPlaying = false;
    stepSeconds(12.0);
    EXPECT_FALSE(heart.heartbeatCoroutine.running());
    int plays = 0;
    // Id 46 occurs only in the new list, so one such play shows that the loop reads the list again
    // after its wait.
    for (const auto& call : platform::Audio::Instance().Calls())
        plays += call.call == "playSound" && call.id == 46;
    EXPECT_GE(plays, 1);
}

} // namespace
