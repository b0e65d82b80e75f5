/*
 * Checks DiceManager's percentage roll and sided roll with scripted draws in place of chance, and
 * how its shared instance is made and found again. The percentage roll succeeds when the draw is
 * at most the probability, the sided roll when the draw reaches the winning number.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "foundation/game/DiceManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane::test {
namespace {

using DiceManagerTest = GameStateTest;

TEST_F(DiceManagerTest, PercentageRollDrawsOneToHundred) {
    struct Case {
        int probability;
        int draw;
        bool success;
    };
    const Case cases[] = {
        {0, 1, false},    {0, 100, false}, // a chance of 0 never succeeds
        {1, 1, true},     {1, 2, false},   //
        {50, 50, true},   {50, 51, false}, //
        {100, 100, true}, {100, 1, true},  // 100 always does
    };
    // The upper bound 101 is exclusive, so the draws run from 1 to 100. The whole script is queued
    // before the first roll and used up in the same order as the cases.
    auto script = ScriptGlobal();
    for (const Case& c : cases)
        script->expectRange(1, 101, c.draw);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probability << " with " << c.draw);
        EXPECT_EQ(DiceManager::Instance().RollDice(c.probability), c.success);
    }
    // Nothing left over means that even the chances 0 and 100 took their draw.
    EXPECT_EQ(script->remaining(), 0u);
}

TEST_F(DiceManagerTest, MadeOnFirstUseAndTheNewestWins) {
    DiceManager& first = DiceManager::Instance();
    EXPECT_EQ(first.object().name(), "DiceManager");
    EXPECT_EQ(&DiceManager::Instance(), &first);
    DiceManager& newer = platform::Object::CreateWith<DiceManager>("SceneDice");
    EXPECT_EQ(&DiceManager::Instance(), &newer);
    newer.object().destroy();
    // The destroyed object goes away with the step, and only then is the older one looked up.
    platform::Runtime::Instance().step();
    EXPECT_EQ(&DiceManager::Instance(), &first); // found again on the screen
}

TEST_F(DiceManagerTest, SidedRollSucceedsFromTheWinningNumber) {
    expectError("at least one side");
    auto die = std::make_shared<platform::ScriptedRandom>();
    // Bounds 1 and 7 make a six-sided die: 4 meets the winning number 4, and 3 falls short.
    die->expectNext(1, 7, 4).expectNext(1, 7, 3);
    platform::Random::Script("seeded", die);
    EXPECT_TRUE(DiceManager::Instance().RollDice(6, 4));
    EXPECT_FALSE(DiceManager::Instance().RollDice(6, 4));
    EXPECT_FALSE(DiceManager::Instance().RollDice(0, 1));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "at least one side"));
}

} // namespace
} // namespace morvane::test
