/*
 * Checks what the board does when a single special enemy, regular skull, pumpkin or reliquary is
 * put into a cell, either from scratch, from a saved record or in exchange for a block already
 * there. Each test empties or picks a cell, calls one creation or change method, then reads the
 * result back from the grid, from the board's list of models and from the new block's own record.
 * The fake enemies count which statistics formula ran, and a test ends its board changes with the
 * fixture's invariant check where the grid was altered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

// Stands in for the service that completes a reliquary coin, and keeps the address of each coin
// handed to it, so a test can tell both how often and for which block it was called.
class RecordingRebuilder : public IReliquaryRebuilder {
public:
    std::vector<BlockBehaviour*> attached;
    void AttachReliquary(BlockBehaviour& coin) override { attached.push_back(&coin); }
};

class BoardPlacementsTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // The first string is the top row, row 5, and the last is row 0, with columns counted from
        // the left. So E stands at (2,2) and the coin at (0,0).
        MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwEwww", "wwwwww", "cwwwww"});
    }
    // The cast is unchecked: it holds only while the enemy part of the block is the fixture's
    // FakeEnemy. A null block gives null.
    FakeEnemy* Fake(BlockBehaviour* b) { return b ? static_cast<FakeEnemy*>(b->GetEnemyBlock()) : nullptr; }
    EnemyBlockInfo& Record(BlockBehaviour& b) { return *b.GetEnemyBlock()->GetBlockInfo(); }
    // Counts how often the block's model is in the board's list. Zero would mean a block in the
    // grid the list does not know, two a block entered twice.
    size_t Listed(const BlockBehaviour& b) {
        const auto& blocks = board().Blocks();
        return size_t(std::count(blocks.begin(), blocks.end(), b.block));
    }
    static std::string Shown(BlockBehaviour& b) { return b.sr.get()->spriteName(); }
};

TEST_F(BoardPlacementsTest, ASpecialEnemyByKindIsListedOnceOnTheBoardAndWithTheRegistry) {
    board().RemoveBlock(4, 1);
    // The counter is compared with its value before the call, so the test does not depend on where
    // the run starts counting.
    const int appeared = SavedRun().specialEnemyAppearence;
    BlockBehaviour* made = board().CreateSpecialEnemy(4, 1, eEnemyType::Golden);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(4, 1), made);
    EXPECT_EQ(Listed(*made), 1u);
    // The E from SetUp is not in this list, so a size of one means the new enemy alone.
    ASSERT_EQ(registry->listed.size(), 1u);
    EXPECT_EQ(registry->listed[0], made->block);
    EXPECT_EQ(SavedRun().specialEnemyAppearence, appeared + 1);
    EXPECT_EQ(Record(*made).id, int(eEnemyType::Golden));
    EXPECT_EQ(Record(*made).countdown, 5);
    EXPECT_EQ(Fake(made)->specialStats, 1);
    EXPECT_EQ(Fake(made)->regularStats, 0);
    ExpectInvariant();
}

TEST_F(BoardPlacementsTest, ASealerSealsTheSkillSlots) {
    board().RemoveBlock(4, 1);
    board().CreateSpecialEnemy(4, 1, eEnemyType::Sealer);
    EXPECT_GE(hero->seals, 1);
}

// The entry of a waiting enemy: a new record from the saved one's id and cell, fresh stats.
TEST_F(BoardPlacementsTest, ASpecialEnemyFromASavedRecordGetsANewRecordOfItsIdAndCell) {
    auto saved = std::make_shared<EnemyBlockInfo>();
    saved->id = saved->enemyType = int(eEnemyType::Fleeing);
    saved->row = 0, saved->col = 3;
    // Health 99 and countdown 1 differ from what a new enemy gets, 10 and 5, so a value carried
    // over from the saved record would show below.
    saved->health = saved->maxHealth = 99;
    saved->countdown = 1;
    board().RemoveBlock(0, 3);
    BlockBehaviour* made = board().CreateSpecialEnemy(*saved);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(0, 3), made);
    EXPECT_NE(made->GetEnemyBlock()->GetBlockInfo(), saved) << "the saved record is not kept";
    EXPECT_EQ(made->GetEnemyBlock()->GetEnemyType(), eEnemyType::Fleeing);
    EXPECT_EQ(made->GetHealth(), 10) << "this turn's special statistics";
    EXPECT_EQ(Record(*made).countdown, 5);
    EXPECT_EQ(registry->listed.size(), 1u);
    EXPECT_EQ(Listed(*made), 1u);
    ExpectInvariant();
}

TEST_F(BoardPlacementsTest, ARegularEnemyIsPlacedWithRegularStatisticsAndNotListedAsSpecial) {
    board().RemoveBlock(5, 5);
    BlockBehaviour* made = board().CreateRegularEnemy(5, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(5, 5), made);
    EXPECT_EQ(made->GetEnemyBlock()->GetEnemyType(), eEnemyType::Regular);
    EXPECT_EQ(Fake(made)->regularStats, 1);
    EXPECT_EQ(made->GetHealth(), 3);
    EXPECT_TRUE(registry->listed.empty());
    ExpectInvariant();
}

TEST_F(BoardPlacementsTest, ABlockChangedToARegularSkull) {
    EXPECT_EQ(board().ChangeToRegularEnemyBlock(nullptr), nullptr);
    BlockBehaviour& coin = At(0, 0);
    // The debuff is there to be lost: the skull is a new block and must not inherit it.
    coin.AddDebuff(eDebuff::Flame);
    // A raw pointer could not tell that the coin was destroyed. The reference reads as empty once
    // the object is gone, which is checked after a frame has passed.
    BlockRef old(&coin);
    BlockBehaviour* made = board().ChangeToRegularEnemyBlock(&coin);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(0, 0), made);
    EXPECT_EQ(Record(*made).id, 0);
    EXPECT_EQ(Record(*made).enemyType, int(eEnemyType::Regular));
    EXPECT_EQ(Fake(made)->regularStats, 1);
    EXPECT_TRUE(made->debuffs.empty());
    EXPECT_EQ(Listed(*made), 1u);
    ExpectInvariant();
    step();
    EXPECT_FALSE(old.get());
}

TEST_F(BoardPlacementsTest, AWoundedSpecialEnemyBecomesARegularSkullWithItsNumbers) {
    struct Case {
        const char* name;
        bool ownRecord; // the one-argument form, used by the Exorcise skill
    } cases[] = {{"given record", false}, {"its own record", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is built anew for each case, because the conversion uses up the special enemy
        // at (2,2).
        MakeBoard({"wwwwww", "wwwwww", "wwwwww", "wwEwww", "wwwwww", "cwwwww"});
        BlockBehaviour& special = At(2, 2);
        EnemyBlockInfo& was = Record(special);
        // All nine numbers differ, so a value copied into the wrong field is caught. Health 4 also
        // differs from the 3 that the regular formula would give.
        was.damage = 7, was.armor = 2, was.maxArmor = 6, was.health = 4, was.maxHealth = 10;
        was.armorDurability = 11, was.armorPiercing = 12, was.armorIgnoreChange = 13,
        was.armorIgnoreRate = 14;
        // Immunity sits on the enemy block, not in its record, so keeping the numbers does not
        // keep it.
        special.GetEnemyBlock()->immune = true;
        // Copied by value, so the given-record case passes numbers that do not live in the block
        // being replaced.
        const EnemyBlockInfo copy = was;
        BlockBehaviour* made = c.ownRecord ? board().ChangeToRegularEnemyBlockKeepStats(special)
                                           : board().ChangeToRegularEnemyBlockKeepStats(&special, copy);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(board().GetBlockBehaviour(2, 2), made);
        const EnemyBlockInfo& now = Record(*made);
        EXPECT_EQ(now.enemyType, int(eEnemyType::Regular));
        EXPECT_EQ(now.id, 0);
        EXPECT_EQ(now.damage, 7);
        EXPECT_EQ(now.armor, 2);
        EXPECT_EQ(now.maxArmor, 6);
        EXPECT_EQ(now.health, 4);
        EXPECT_EQ(now.maxHealth, 10);
        EXPECT_EQ(now.armorDurability, 11);
        EXPECT_EQ(now.armorPiercing, 12);
        EXPECT_EQ(now.armorIgnoreChange, 13);
        EXPECT_EQ(now.armorIgnoreRate, 14);
        EXPECT_FALSE(made->GetEnemyBlock()->immune);
        EXPECT_EQ(Fake(made)->regularStats, 0) << "no formula";
        ExpectInvariant();
    }
}

TEST_F(BoardPlacementsTest, APumpkinWhereTheEnemyFell) {
    BlockBehaviour& skull = At(2, 2);
    // The record is copied before the skull is removed. Its row and column, (2,2), are what tells
    // CreatePumpkin where to put the new block.
    const EnemyBlockInfo fallen = Record(skull);
    board().RemoveBlock(skull);
    BlockBehaviour* made = board().CreatePumpkin(fallen);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(2, 2), made);
    auto pumpkin = std::dynamic_pointer_cast<PumpkinBlockInfo>(made->GetBlock()->blockInfo);
    ASSERT_TRUE(pumpkin);
    EXPECT_EQ(pumpkin->remainTurn, 1);
    EXPECT_EQ(pumpkin->damage, 1);
    EXPECT_EQ(Shown(*made), "pumpkin");
    ExpectInvariant();
}

TEST_F(BoardPlacementsTest, AReliquaryFromASavedCoinKeepsItsCountAndLook) {
    RecordingRebuilder rebuilder;
    // Declared after the rebuilder, so the token is destroyed first and the rebuilder outlives its
    // installation.
    auto token = BoardServices::reliquaries.Install(rebuilder);
    auto saved = std::make_shared<CoinBlockInfo>();
    saved->row = 3, saved->col = 4;
    saved->isReliquary = true;
    saved->countOfReliquary = 2;
    board().RemoveBlock(3, 4);
    BlockBehaviour* made = board().CreateReliquary(*saved);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board().GetBlockBehaviour(3, 4), made);
    auto coin = std::dynamic_pointer_cast<CoinBlockInfo>(made->GetBlock()->blockInfo);
    ASSERT_TRUE(coin);
    EXPECT_NE(coin, saved);
    EXPECT_TRUE(coin->isReliquary);
    EXPECT_EQ(coin->countOfReliquary, 2);
    EXPECT_EQ(Shown(*made), "reliquary");
    EXPECT_EQ(rebuilder.attached, std::vector<BlockBehaviour*>{made});
    ExpectInvariant();

    // A saved board rebuilds its reliquaries the same way.
    rebuilder.attached.clear();
    SavedRun().boardInfos = Records({"wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwwww", "wwwrww"});
    // The letter r only makes the coin a reliquary, so the count is set by hand. Record [0][3] is
    // row 0, column 3, the r in the last string.
    std::static_pointer_cast<CoinBlockInfo>(SavedRun().boardInfos[0][3])->countOfReliquary = 1;
    board().CreateBoardFromGameInfo();
    ASSERT_EQ(rebuilder.attached.size(), 1u);
    EXPECT_EQ(rebuilder.attached[0], board().GetBlockBehaviour(0, 3));
    EXPECT_EQ(Shown(At(0, 3)), "reliquary");
    EXPECT_EQ(std::static_pointer_cast<CoinBlockInfo>(At(0, 3).GetBlock()->blockInfo)->countOfReliquary, 1);
}

} // namespace
} // namespace morvane::test
