/*
 * Follows the board's cycle after a move: RemoveBlocks empties cells,
 * FindEmptySpaceAndCreateNewBlocks puts new blocks in the rows above the visible six,
 * MoveAllBlocks lets the columns fall, and a settle wait calls back once blocks and movers are at
 * rest. The steps must run in that order, because the fall only moves blocks that already exist.
 * The tests count frames of 1/64 s to check fall times, fading and the moment an enemy's numbers
 * appear, and they use the static mover count to hold the wait open.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockTypeSelector.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/TurnManager.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

class RefillAndFallTest : public BoardWorld {
protected:
    // Steps frames until the board's settle wait calls back, checking the invariant every frame.
    int SettleCheckingEachFrame() {
        bool done = false;
        board().RoutineHost()->StartRoutine(
            board().WaitForAllMoveCompleteBlockAndMovers([&] { done = true; }));
        int frames = 0;
        // The bound of 400 frames, 6.25 s, turns a board that never comes to rest into a failed
        // test rather than an endless loop.
        while (!done && frames < 400) {
            step();
            ++frames;
            ExpectInvariant();
        }
        EXPECT_TRUE(done) << "the board never settled";
        return frames;
    }
    void ExpectSettled() {
        EXPECT_EQ(board().FindEmptySpace(), 0);
        // The grid is taller than the visible board: rows 0 to 5 must be filled, and the rows from
        // 6 up, where new blocks wait, must be empty again.
        for (int row = 0; row < board().GridRows(); ++row)
            for (int col = 0; col < 6; ++col) {
                BlockBehaviour* b = board().GetBlockBehaviour(row, col);
                if (row >= 6) {
                    EXPECT_EQ(b, nullptr) << "a block left above the board at row " << row;
                    continue;
                }
                // Leaves this helper on a missing block, since the lines below dereference it.
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->blockState, eBlockState::ready);
                EXPECT_EQ(b->transform().localPosition(), (platform::Vector3{float(col), float(row), 0}));
                EXPECT_FLOAT_EQ(b->GetAlpha(), 1.0f);
            }
    }
};

TEST_F(RefillAndFallTest, ANewRunAtTurnZeroRemovesAPathRefillsAndSettles) {
    // Set before the board is made, because the turn number decides whether enemies may appear.
    TurnManager::Instance().Reset();
    BlockTypeSelector::Instance().Init(eDifficulty::Normal);
    board().CreateBoardForNewbie();
    ExpectInvariant();
    ASSERT_EQ(board().Blocks().size(), 36u);
    EXPECT_TRUE(board().GetAllEnemyBlockBehaviours().empty()) << "enemies in the first board of a run";

    // A traced path of four blocks, the way a move hands it over.
    for (auto [row, col] : {std::pair{0, 2}, {1, 2}, {1, 3}, {2, 4}})
        board().AddList(At(row, col));
    board().RemoveBlocks();
    ExpectInvariant();
    EXPECT_EQ(board().FindEmptySpace(), 4);
    // Removal empties the cells but keeps the work list; the settle wait clears it later.
    EXPECT_EQ(board().GetList().size(), 4u);

    board().FindEmptySpaceAndCreateNewBlocks();
    ExpectInvariant();
    EXPECT_NE(board().GetBlockBehaviour(7, 2), nullptr) << "two new blocks wait above column 2";
    // Two gaps in column 2 mean new blocks at rows 6 and 7 and nothing at row 8.
    EXPECT_EQ(board().GetBlockBehaviour(8, 2), nullptr);
    board().MoveAllBlocks();
    ExpectInvariant();
    EXPECT_TRUE(board().IsBlocksMoving()) << "falling blocks are moving when the wait first looks";
    SettleCheckingEachFrame();
    ExpectSettled();
    EXPECT_TRUE(board().GetList().empty()) << "the settle wait empties the work list";
    EXPECT_TRUE(board().GetAllEnemyBlockBehaviours().empty())
        << "refills before the first turn bring no enemy";
}

TEST_F(RefillAndFallTest, AColumnCompactsDownwardsAndFallsForTheTimeOfItsDistance) {
    // Column 0 from the bottom is chain, gap, potion, shield, gap, sword. With new blocks at rows
    // 6 and 7, the potion drops from 2 to 1, the shield from 3 to 2, the sword from 5 to 3 and the
    // top one from 7 to 5.
    MakeBoard({"wccccc", ".ccccc", "sccccc", "pccccc", ".ccccc", "hccccc"});
    board().FindEmptySpaceAndCreateNewBlocks();
    // References are taken before the fall, because afterwards the same cells name other blocks.
    BlockBehaviour& high = At(7, 0);
    BlockBehaviour& sword = At(5, 0);
    BlockBehaviour& potion = At(2, 0);
    board().MoveAllBlocks();
    EXPECT_EQ(Picture()[5][0], 'h');
    EXPECT_EQ(potion.Row(), 1);
    EXPECT_EQ(At(2, 0).BlockType(), eBlockType::shield);
    EXPECT_EQ(sword.Row(), 3);
    EXPECT_EQ(high.Row(), 5) << "records get their rows before anything moves";
    EXPECT_EQ(high.transform().localPosition().y, 7.0f);

    // One row takes 0.5 s (32 frames of 1/64 s), two rows 0.71 s (lands in frame 46).
    stepFrames(32);
    EXPECT_EQ(potion.blockState, eBlockState::ready);
    EXPECT_EQ(potion.transform().localPosition().y, 1.0f);
    EXPECT_EQ(sword.blockState, eBlockState::moving);
    // Frame 45 is at 0.703 s, just short of the two-row fall, so the block must still be above its
    // row; the next step lands it.
    stepFrames(13);
    EXPECT_EQ(high.blockState, eBlockState::moving);
    EXPECT_GT(high.transform().localPosition().y, 5.0f);
    step();
    EXPECT_EQ(high.blockState, eBlockState::ready);
    EXPECT_EQ(sword.blockState, eBlockState::ready);
    EXPECT_EQ(high.transform().localPosition().y, 5.0f);
}

// Nothing has to fall here, yet the blocks count as moving until the next update, so a wait that
// starts right after MoveAllBlocks does not mistake the board for settled too early.
TEST_F(RefillAndFallTest, AFullColumnIsReadyAgainOneUpdateLater) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    board().MoveAllBlocks();
    EXPECT_TRUE(board().IsBlocksMoving());
    step();
    EXPECT_FALSE(board().IsBlocksMoving());
    ExpectSettled();
}

TEST_F(RefillAndFallTest, ABlockFadesInAsItFallsPastTheFadeHeights) {
    MakeBoard({".ccccc", ".ccccc", ".ccccc", ".ccccc", "cccccc", "cccccc"});
    board().FindEmptySpaceAndCreateNewBlocks();
    // Four gaps in column 0 put new blocks at rows 6 to 9; this one falls four rows to row 5.
    BlockBehaviour& top = At(9, 0);
    EXPECT_FLOAT_EQ(top.GetAlpha(), 0.0f) << "made above the board, it starts transparent";
    board().MoveAllBlocks();
    bool sawPartial = false;
    for (int frame = 0; frame < 70; ++frame) {
        step();
        const float y = top.transform().localPosition().y;
        SCOPED_TRACE(y);
        if (y > BlockBehaviour::kFadeStart)
            EXPECT_FLOAT_EQ(top.GetAlpha(), 0.0f);
        else if (y <= BlockBehaviour::kFadeEnd)
            EXPECT_FLOAT_EQ(top.GetAlpha(), 1.0f);
        else {
            sawPartial = true;
            // Between the two heights the alpha grows linearly with the distance fallen, so
            // halfway down it is 0.5.
            EXPECT_NEAR(top.GetAlpha(),
                        (BlockBehaviour::kFadeStart - y) /
                            (BlockBehaviour::kFadeStart - BlockBehaviour::kFadeEnd),
                        1e-5);
        }
    }
    // Makes sure at least one frame fell between the two heights; otherwise the linear part would
    // pass without being tested.
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(top.transform().localPosition().y, 5.0f);
}

TEST_F(RefillAndFallTest, AnEnemyMadeHighAboveTheBoardShowsItsNumbersOnlyOnArrival) {
    TurnManager::Instance().SetTurnCount(5);
    MakeBoard({".ccccc", ".ccccc", ".ccccc", "cccccc", "cccccc", "cccccc"});
    // The two coins fill rows 3 and 4, so the enemy made at row 8 falls three rows and comes to
    // rest at row 5.
    board().CreateBlock(6, 0, eBlockType::coin);
    board().CreateBlock(7, 0, eBlockType::coin);
    BlockBehaviour& enemy = board().CreateBlock(8, 0, eBlockType::enemy);
    ASSERT_EQ(enemy.BlockType(), eBlockType::enemy);
    EXPECT_FALSE(enemy.txtHp.get()->object().activeSelf());
    board().MoveAllBlocks();
    // After 20 frames, about 0.31 s, the enemy is still in the air, as even a one-row fall takes
    // 32.
    stepFrames(20);
    EXPECT_FALSE(enemy.txtHp.get()->object().activeSelf());
    stepUntil([&] { return enemy.blockState == eBlockState::ready; });
    EXPECT_TRUE(enemy.txtHp.get()->object().activeSelf());
    EXPECT_TRUE(enemy.txtDamage.get()->object().activeSelf());
    EXPECT_TRUE(enemy.txtArmor.get()->object().activeSelf());
    EXPECT_FALSE(enemy.txtCountdown.get()->object().activeSelf()) << "a regular enemy counts nothing down";
}

TEST_F(RefillAndFallTest, TheSettleWaitAlsoWaitsForEveryMoverToLand) {
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    board().AddList(At(0, 0));
    // No flying objects stand behind this number; setting it by hand lets the test decide when the
    // last mover lands, while the full board has nothing left to fall.
    Board::SetMoverCount(2);
    bool done = false;
    board().RoutineHost()->StartRoutine(board().WaitForAllMoveCompleteBlockAndMovers([&] { done = true; }));
    stepFrames(5);
    EXPECT_FALSE(done);
    Board::SetMoverCount(1);
    stepFrames(5);
    EXPECT_FALSE(done);
    Board::SetMoverCount(0);
    step();
    EXPECT_TRUE(done);

    board().AddList(At(0, 0));
    board().RoutineHost()->StartRoutine(board().WaitForAllMoveCompleteBlockAndMovers(nullptr));
    stepFrames(2); // each of its two waits takes a frame
    EXPECT_TRUE(board().GetList().empty()) << "without a callback the wait still empties the work list";

    // A negative count is stored as zero, so surplus landings cannot leave the board with a debt
    // that hides later movers.
    Board::SetMoverCount(-1);
    EXPECT_EQ(Board::MoverCount(), 0);
    Board::SetMoverCount(3);
    EXPECT_EQ(Board::MoverCount(), 3);
}

TEST_F(RefillAndFallTest, WithTheTreasureChamberReservedEveryRefillIsACoin) {
    // At turn 5 the rule that keeps enemies out before the first turn no longer applies, so the
    // absence of enemies has to come from the reserved skill.
    TurnManager::Instance().SetTurnCount(5);
    MakeBoard({"......", "......", "cccccc", "cccccc", "cccccc", "cccccc"});
    board().ReserveSkill(eSkill::TRASURE_CHAMBER, nullptr);
    board().FindEmptySpaceAndCreateNewBlocks();
    // Nothing has been moved yet, so the twelve new blocks still wait in rows 6 and 7, two per
    // column.
    for (int row = 6; row < 8; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(At(row, col).BlockType(), eBlockType::coin);
}

} // namespace
} // namespace morvane::test
