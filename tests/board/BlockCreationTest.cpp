/*
 * Checks what a new block turns out to be when the board makes one: changed by a flask, weakened
 * by a reserved trap, swapped for a pumpkin in season or made a minion of the king, and which
 * kinds a teleport refill draws. The top row starts empty, so tests can put blocks into row 5 one
 * column after another. Chance comes from named scripts that must be set before the block is made,
 * and the date from the world's clock.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/TurnManager.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

class BlockCreationTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // Puts the run past its first board, where flasks count;
        // TheFirstBoardOfARunTakesNoFlaskRule resets this to get the other case.
        TurnManager::Instance().SetTurnCount(5);
        // The first line is the top row: row 5 is empty and rows 0 to 4 are coins.
        MakeBoard({"......", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    }
    // The shared source: each new block's tilt, then the flask die when a flask applies.
    std::shared_ptr<platform::ScriptedRandom> Global() {
        auto script = std::make_shared<platform::ScriptedRandom>();
        platform::Random::Script("global", script);
        return script;
    }
    // Used by the seasonal pumpkin roll, apart from the global script, so neither has to list the
    // other's draws.
    std::shared_ptr<platform::ScriptedRandom> Fresh() {
        auto script = std::make_shared<platform::ScriptedRandom>();
        platform::Random::Script("fresh", script);
        return script;
    }
};

TEST_F(BlockCreationTest, FlasksChangeSomeNewBlocksOnAFiveInAHundred) {
    hero->flasks = {eFlask::Agile, eFlask::Gifted, eFlask::Clumsy};
    struct Case {
        eBlockType kind;
        int die;
        bool changed;
    };
    const Case cases[] = {
        {eBlockType::sword, 5, true},   {eBlockType::sword, 6, false}, {eBlockType::potion, 1, true},
        {eBlockType::potion, 6, false}, {eBlockType::shield, 5, true}, {eBlockType::shield, 100, false},
    };
    int col = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::enumName(c.kind) << " die " << c.die);
        auto global = Global();
        // The tilt is drawn first, then a die from 1 to 100, as the upper bound 101 is left out. A
        // die of 5 changes the block and a 6 does not. Although the hero holds three flasks, a
        // block takes one die.
        global->expectRange(-5, 6, 0).expectRange(1, 101, c.die);
        // Six cases fill the six columns of row 5; a seventh would need another empty row.
        BlockBehaviour& b = board().CreateBlock(5, col++, c.kind);
        EXPECT_EQ(global->remaining(), 0u);
        switch (c.kind) {
        case eBlockType::sword:
            EXPECT_EQ(b.GetSwordBlock()->GetWeaponType() == eWeaponType::arrow, c.changed);
            break;
        case eBlockType::potion:
            EXPECT_EQ(b.GetPotionBlock()->GetPotionType() == ePotionType::Mana, c.changed);
            break;
        default:
            EXPECT_EQ(b.HasDebuff(eDebuff::Broken), c.changed);
        }
    }
    ExpectInvariant();
}

TEST_F(BlockCreationTest, TheFirstBoardOfARunTakesNoFlaskRule) {
    hero->flasks = {eFlask::Agile};
    // Undoes the turn count of SetUp, so the board is made as a run's first.
    TurnManager::Instance().Reset();
    board().CreateBoardForNewbie();
    for (const auto& sword : board().GetAllSwordBlocks())
        EXPECT_EQ(sword->GetWeaponType(), eWeaponType::sword);
}

TEST_F(BlockCreationTest, AReservedTrapWaitsForTheNextEnemy) {
    board().ReserveSkill(eSkill::TRAP, nullptr);
    // Coins do not use the trap up. The first enemy does: it starts with 1 of its 3 health, and
    // the second is back to a full 3.
    for (int col = 0; col < 3; ++col)
        board().CreateBlock(5, col, eBlockType::coin);
    EXPECT_TRUE(board().HasReservedSkill(eSkill::TRAP));
    BlockBehaviour& trapped = board().CreateBlock(5, 3, eBlockType::enemy);
    EXPECT_EQ(trapped.GetHealth(), 1);
    EXPECT_EQ(std::static_pointer_cast<EnemyBlockInfo>(trapped.block->blockInfo)->maxHealth, 3);
    EXPECT_FALSE(board().HasReservedSkill(eSkill::TRAP));
    EXPECT_EQ(board().CreateBlock(5, 4, eBlockType::enemy).GetHealth(), 3);
}

TEST_F(BlockCreationTest, TheSeasonalPumpkinWindow) {
    struct Case {
        platform::DateTime now;
        bool open;
    };
    // Open from midnight on 15 October until late on 1 November. The third case is one second into
    // 2 November, the fourth one second before 15 October.
    const Case cases[] = {
        {platform::DateTime(2024, 10, 15, 0, 0, 0, 0, platform::DateTimeKind::Utc), true},
        {platform::DateTime(2024, 11, 1, 23, 59, 0, 0, platform::DateTimeKind::Utc), true},
        {platform::DateTime(2024, 11, 2, 0, 0, 1, 0, platform::DateTimeKind::Utc), false},
        {platform::DateTime(2024, 10, 14, 23, 59, 59, 0, platform::DateTimeKind::Utc), false},
    };
    int col = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.Day());
        clock().set(c.now);
        EXPECT_EQ(Board::IsHalloweenWindow(), c.open);
        auto fresh = Fresh();
        // The roll is made only inside the window, where 0.1 is low enough to give a pumpkin.
        // Outside it the script stays empty.
        if (c.open)
            fresh->expectNextDouble(0.1);
        EXPECT_EQ(board().CreateBlock(5, col++, eBlockType::coin).BlockType(),
                  c.open ? eBlockType::pumpkin : eBlockType::coin)
            << "a given kind turns into a pumpkin too";
        EXPECT_EQ(fresh->remaining(), 0u);
    }
}

TEST_F(BlockCreationTest, WithThePumpkinKingAboutNewEnemiesAreItsMinions) {
    auto lines = Picture();
    lines[5][0] = 'e';
    MakeBoard(lines);
    // The enemy drawn in lines[5] is in row 0. Its record is edited in place, which is enough for
    // the board to find a king.
    auto info = std::static_pointer_cast<EnemyBlockInfo>(At(0, 0).block->blockInfo);
    info->id = info->enemyType = int(eEnemyType::PumpkinKing);
    clock().set(platform::DateTime(2024, 10, 20, 0, 0, 0, 0, platform::DateTimeKind::Utc));
    auto fresh = Fresh(); // no seasonal roll while the king is on the board
    BlockBehaviour& minion = board().CreateBlock(5, 0, eBlockType::enemy);
    EXPECT_TRUE(std::static_pointer_cast<EnemyBlockInfo>(minion.block->blockInfo)->isPumpkinKingMinion);
    EXPECT_EQ(static_cast<FakeEnemy*>(minion.GetEnemyBlock())->minionLooks, 1);

    // The king is still on the board, but out of season a new enemy is not its minion.
    clock().set(platform::DateTime(2024, 12, 20, 0, 0, 0, 0, platform::DateTimeKind::Utc));
    BlockBehaviour& plain = board().CreateBlock(5, 1, eBlockType::enemy);
    EXPECT_FALSE(std::static_pointer_cast<EnemyBlockInfo>(plain.block->blockInfo)->isPumpkinKingMinion);
}

TEST_F(BlockCreationTest, TeleportRefillsDrawFromTheirSets) {
    board().CreateBoardWith({eBlockType::shield});
    // Refilled blocks are read from row 6, above the six rows that MakeBoard draws.
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(At(6, col).BlockType(), eBlockType::shield);
    MakeBoard({"......", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    // With these kinds ruled out only chain is left, so the outcome is certain without a script.
    board().CreateBoardWithout({eBlockType::none, eBlockType::coin, eBlockType::enemy, eBlockType::potion,
                                eBlockType::shield, eBlockType::sword, eBlockType::trophy,
                                eBlockType::pumpkin, eBlockType::dark_gift});
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(At(6, col).BlockType(), eBlockType::chain);
    MakeBoard({"......", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    board().ReserveSkill(eSkill::TRASURE_CHAMBER, nullptr);
    board().CreateBoardWithoutEnemy();
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(At(6, col).BlockType(), eBlockType::coin);
    ExpectInvariant();
}

} // namespace
} // namespace morvane::test
