/*
 * Plays one move with a special enemy waiting and checks whether it enters the board. A scripted
 * random source fixes the column, so the test knows which cell to look at, and counts the column
 * draws, so it can also tell that none took place. Each case saves a run, plants the waiting
 * enemy, continues, moves, and then compares the cell, the special enemy manager and the run's
 * counters.
 */
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane::test {
namespace {

// Every integer draw from 0 to 5 answers `column`; every other draw its lower end.
struct ColumnRandom : platform::RandomSource {
    int column = 0;
    int columnDraws = 0;
    int Range(int a, int b) override {
        if (a == 0 && b == 6) {
            // Counts only draws with these exact bounds, so other integer draws do not disturb the
            // check for zero.
            ++columnDraws;
            return column;
        }
        return a;
    }
    float Range(float a, float) override { return a; }
    float value() override { return 0.0f; }
    platform::Vector2 insideUnitCircle() override { return {}; }
    platform::Vector3 insideUnitSphere() override { return {}; }
    int Next() override { return 0; }
    int Next(int a, int) override { return a; }
    double NextDouble() override { return 0.0; }
    void NextBytes(uint8_t* out, size_t n) override { std::fill(out, out + n, uint8_t(0)); }
};

class FleeingEntryTest : public GameScreenWorld {};

// A waiting Fleeing comes in after the move at row 0 of a drawn column, in place of the block
// there, and the countdown to the next special enemy starts again.
TEST_F(FleeingEntryTest, AWaitingFleeingEntersAtRowZeroAfterTheMove) {
    struct Case {
        const char* name;
        int column;
        eEnemyType waiting;
    };
    const Case cases[] = {
        {"column 1, where a skull stood", 1, eEnemyType::Fleeing},
        {"column 5", 5, eEnemyType::Fleeing},
        {"another waiting kind stays waiting", 1, eEnemyType::Boss},
    };
    // The last string is row 0, so its second letter, "e", is the enemy standing at row 0, column
    // 1.
    const std::array<std::string, 6> board = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wecccc"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            turns.clear();
            SetUp();
        }
        SaveRunWithBoard(board);
        DungeonInfo& saved = *GameManager::Instance().GetDungeonInfo();
        saved.waitingSpecialEnemyInfo = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(int(c.waiting));
        saved.specialEnemyAppearence = 2;
        Continue();
        // Installed after Continue, so the count starts with the move and draws made while opening
        // the screen are left out.
        auto random = std::make_shared<ColumnRandom>();
        random->column = c.column;
        platform::Random::Script("global", random);
        // The move uses columns 2 to 4 of row 0, so neither tested entry column, 1 or 5, is part
        // of the path.
        ASSERT_TRUE(PlayMove({{0, 2}, {0, 3}, {0, 4}}));
        ASSERT_TRUE(UntilInputOpen());

        DungeonInfo& run = *GameManager::Instance().GetDungeonInfo();
        BlockBehaviour& entered = ViewAt(0, c.column);
        auto* enemy = dynamic_cast<EnemyBlock*>(entered.GetBlock());
        if (c.waiting != eEnemyType::Fleeing) {
            EXPECT_FALSE(enemy && enemy->IsSpecial());
            EXPECT_TRUE(run.waitingSpecialEnemyInfo) << "it waits for a new enemy cell";
            EXPECT_EQ(random->columnDraws, 0);
            continue;
        }
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->GetEnemyType(), eEnemyType::Fleeing);
        EXPECT_EQ(enemy->Row(), 0);
        EXPECT_EQ(enemy->Col(), c.column);
        EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1);
        // A Fleeing is included in the manager's count, yet GetSpecialEnemy does not return it.
        EXPECT_EQ(SpecialEnemyManager::Instance().GetSpecialEnemy(), nullptr);
        EXPECT_FALSE(run.waitingSpecialEnemyInfo);
        // The saved run had 2 appearances, so this entry makes 3, and the new countdown is looked
        // up with that 3.
        EXPECT_EQ(run.specialEnemyAppearence, 3) << "its coming is counted";
        EXPECT_EQ(run.specialEnemyAppearenceCountDown,
                  int(GameManager::Instance().GetNextSpecialEnemyAppearanceTurn(3)) - 1)
            << "restarted, then the turn counted down once";
        // Six rows of six are still 36 blocks: the enemy replaced the block in its cell and was
        // not added beside it.
        EXPECT_EQ(Board::Instance().GetAllBlocksOnBoard().size(), 36u);
    }
}

} // namespace
} // namespace morvane::test
