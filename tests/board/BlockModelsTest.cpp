/*
 * Tests the factory that turns a cell and a kind into a record, and a record into a block model,
 * and then the pictures the models give their views. A model keeps the very record it was made
 * from, so a change through either is seen by both. Enemies are the special case: they need an
 * installed builder, and a special enemy waiting in the registry can take the place of the one
 * asked for. Counters on the fixture's FakeEnemy show which path was taken.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockFactory.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

class BlockModelsTest : public BoardWorld {};

TEST_F(BlockModelsTest, FactoryMakesTheRecordAndModelOfEachKind) {
    struct Case {
        eBlockType type;
        const char* record;
        bool (*isModel)(const Block&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. Chain
    // and trophy have no record type of their own and use BlockInfo. An enemy comes out as
    // FakeEnemy because of the fixture's builder.
    const Case cases[] = {
        {eBlockType::coin, "CoinBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const CoinBlock*>(&b); }},
        {eBlockType::potion, "PotionBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const PotionBlock*>(&b); }},
        {eBlockType::shield, "ShieldBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const ShieldBlock*>(&b); }},
        {eBlockType::sword, "SwordBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const SwordBlock*>(&b); }},
        {eBlockType::chain, "BlockInfo",
         [](const Block& b) { return !!dynamic_cast<const ChainBlock*>(&b); }},
        {eBlockType::trophy, "BlockInfo",
         [](const Block& b) { return !!dynamic_cast<const TrophyBlock*>(&b); }},
        {eBlockType::pumpkin, "PumpkinBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const PumpkinBlock*>(&b); }},
        {eBlockType::dark_gift, "DarkGiftBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const DarkGiftBlock*>(&b); }},
        {eBlockType::enemy, "EnemyBlockInfo",
         [](const Block& b) { return !!dynamic_cast<const FakeEnemy*>(&b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::enumName(c.type));
        std::shared_ptr<BlockInfo> info = BlockFactory::Instance().CreateBlockInfo(2, 3, c.type);
        EXPECT_EQ(info->JsonTypeName(), std::string(c.record));
        EXPECT_EQ(info->row, 2);
        EXPECT_EQ(info->col, 3);
        EXPECT_EQ(info->blockType, int(c.type));
        EXPECT_TRUE(info->debuffInfos.empty());
        std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(info, false);
        EXPECT_TRUE(c.isModel(*model));
        EXPECT_EQ(model->blockInfo, info) << "the model keeps the record it was given";
    }
    // A pumpkin's numbers are already on the record before a model exists.
    auto pumpkin = std::static_pointer_cast<PumpkinBlockInfo>(
        BlockFactory::Instance().CreateBlockInfo(0, 0, eBlockType::pumpkin));
    EXPECT_EQ(pumpkin->remainTurn, 1);
    EXPECT_EQ(pumpkin->damage, 1);
}

TEST_F(BlockModelsTest, FactoryRefusesUnknownKindsAndMismatchedRecords) {
    // A record of kind none can be made; it is refused only when a model is wanted.
    auto none = BlockFactory::Instance().CreateBlockInfo(0, 0, eBlockType::none);
    EXPECT_THROW(
        {
            try {
                BlockFactory::Instance().CreateBlock(none, false);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Invalid block type : none");
                // Thrown on so that EXPECT_THROW still sees it after the text has been checked.
                throw;
            }
        },
        std::invalid_argument);
    // A coin record labelled as a sword: the kind number is not enough, the record's class has to
    // match it.
    auto sword = std::make_shared<CoinBlockInfo>();
    sword->blockType = int(eBlockType::sword);
    EXPECT_THROW(BlockFactory::Instance().CreateBlock(sword, true), std::invalid_argument);
}

TEST_F(BlockModelsTest, WithoutAnEnemyBuilderAnEnemyIsAClearError) {
    // Giving up the token takes the fixture's builder out. The record can still be made without
    // it, but not the model.
    builderToken.Reset();
    auto info = BlockFactory::Instance().CreateBlockInfo(0, 0, eBlockType::enemy);
    try {
        BlockFactory::Instance().CreateBlock(info, false);
        FAIL() << "made an enemy without a builder";
    } catch (const std::logic_error& e) {
        // An invalid_argument is a logic_error too, so the text is what tells this error from the
        // factory's other refusals.
        EXPECT_NE(std::string(e.what()).find("No enemy builder is installed"), std::string::npos);
    }
}

TEST_F(BlockModelsTest, AWaitingSpecialEnemyTakesTheNextNewEnemyCell) {
    auto bossInfo = std::make_shared<EnemyBlockInfo>();
    bossInfo->id = bossInfo->enemyType = int(eEnemyType::Boss);
    bossInfo->blockType = int(eBlockType::enemy);
    auto boss = std::make_shared<FakeEnemy>(bossInfo);
    // The registry holds the waiting boss as a model and the saved run holds it as a record; both
    // must be cleared once it appears.
    registry->waiting = boss;
    SavedRun().specialEnemyAppearence = 4;
    SavedRun().waitingSpecialEnemyInfo = bossInfo;
    int askedFor = -1;
    // Notes the argument and returns a fraction, to show that the countdown is cut to whole turns:
    // 12.7 becomes 12.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = [&](int n) {
        askedFor = n;
        return 12.7f;
    };
    auto cell = BlockFactory::Instance().CreateBlockInfo(3, 4, eBlockType::enemy);
    // The cell's record gives only its place: row 3 and column 4 are copied to the boss, which is
    // returned instead of a new enemy.
    std::shared_ptr<Block> made = BlockFactory::Instance().CreateBlock(cell, false);

    EXPECT_EQ(made, boss);
    EXPECT_EQ(bossInfo->row, 3);
    EXPECT_EQ(bossInfo->col, 4);
    EXPECT_EQ(boss->specialStats, 1);
    EXPECT_EQ(askedFor, 4) << "the countdown reads the appearance number before this one counts";
    EXPECT_EQ(SavedRun().specialEnemyAppearenceCountDown, 12);
    EXPECT_EQ(SavedRun().waitingSpecialEnemyInfo, nullptr);
    EXPECT_EQ(registry->waiting, nullptr);
    ASSERT_EQ(registry->listed.size(), 1u);
    EXPECT_EQ(SavedRun().specialEnemyAppearence, 5);
}

TEST_F(BlockModelsTest, AWaitingFleeingEnemyKeepsWaiting) {
    auto info = std::make_shared<EnemyBlockInfo>();
    info->id = info->enemyType = int(eEnemyType::Fleeing);
    registry->waiting = std::make_shared<FakeEnemy>(info);
    // Two enemies are made to show that the fleeing one is neither used nor dropped by the first;
    // both come out regular.
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<Block> made = BlockFactory::Instance().CreateBlock(
            BlockFactory::Instance().CreateBlockInfo(0, i, eBlockType::enemy), false);
        auto* enemy = dynamic_cast<FakeEnemy*>(made.get());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetEnemyType(), eEnemyType::Regular);
        EXPECT_EQ(enemy->regularStats, 1);
    }
    EXPECT_NE(registry->waiting, nullptr);
    EXPECT_TRUE(registry->listed.empty());
}

TEST_F(BlockModelsTest, PotionAndSwordPicturesFollowTheirTypes) {
    // The first line is row 5: a potion in column 0 and swords in the rest.
    MakeBoard({"pwwwww", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    BlockBehaviour& potionView = At(5, 0);
    auto* potion = potionView.GetPotionBlock();
    ASSERT_NE(potion, nullptr);
    struct Case {
        ePotionType type;
        const char* sprite;
    };
    // Health comes last, so its plain picture has to be set again after the others and is not just
    // left over from creation. Exp shares the mana picture.
    for (const Case& c : {Case{ePotionType::Acidic, "acidic_potion"}, Case{ePotionType::Mana, "mana_potion"},
                          Case{ePotionType::Exp, "mana_potion"}, Case{ePotionType::Pumpkin, "pumpkin"},
                          Case{ePotionType::Health, "potion"}}) {
        SCOPED_TRACE(platform::enumName(c.type));
        potion->SetPotionType(c.type);
        EXPECT_EQ(potion->GetBlockInfo()->potionType, c.type);
        EXPECT_EQ(potionView.sr.get()->spriteName(), c.sprite);
    }

    auto* sword = At(5, 1).GetSwordBlock();
    ASSERT_NE(sword, nullptr);
    sword->SetWeaponType(eWeaponType::arrow);
    EXPECT_EQ(At(5, 1).sr.get()->spriteName(), "arrow");
    sword->SetWeaponType(eWeaponType::nonw);
    EXPECT_EQ(sword->GetWeaponType(), eWeaponType::nonw);
    EXPECT_EQ(At(5, 1).sr.get()->spriteName(), "arrow") << "an unknown weapon keeps the old picture";

    auto* plain = At(5, 2).GetSwordBlock();
    // Changes the picture alone, unlike SetWeaponType, which also stores the type.
    plain->ChangeToMagicSword();
    EXPECT_EQ(At(5, 2).sr.get()->spriteName(), "magic_sword");
    EXPECT_EQ(plain->GetWeaponType(), eWeaponType::sword);
}

TEST_F(BlockModelsTest, MakingAnEnemyObjectSetsItStandingBy) {
    auto info = std::static_pointer_cast<EnemyBlockInfo>(
        BlockFactory::Instance().CreateBlockInfo(1, 2, eBlockType::enemy));
    // Set to something other than stand_by, so the check below proves that making the view changes
    // it.
    info->state = int(eEnemyState::ready_for_attack);
    std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(info, true);
    const int before = registry->immuneRefreshes;
    BlockBehaviour& view = model->CreateBlockBehaviour(*container);
    EXPECT_EQ(info->state, int(eEnemyState::stand_by));
    EXPECT_EQ(registry->immuneRefreshes, before + 1);
    EXPECT_EQ(view.object().name(), "(1,2)");
    // Columns run along x and rows along y, so row 1, column 2 is placed at x 2, y 1, while the
    // object's name puts the row first.
    EXPECT_EQ(view.transform().localPosition(), (platform::Vector3{2, 1, 0}));
    EXPECT_EQ(view.sr.get()->spriteName(), "enemy");
    EXPECT_TRUE(view.canvasGo.get()->activeSelf()) << "enemy numbers are shown";
}

} // namespace
} // namespace morvane::test
