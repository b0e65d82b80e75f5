/*
 * Converts single blocks on a small lettered board and checks what then stands in the cell. Some
 * conversions put a new object in the cell and drop the old one's effects, others alter the block
 * in place, so the tests look the cell up again after the call and compare addresses to tell the
 * two apart. A replaced object lives on until the frame ends, which is why the table test steps a
 * frame before looking. The trophy tests also depend on the hero and the unlocked classes held by
 * the game manager, which they set up before converting.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

class BlockConversionsTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        Reset();
    }
    // The last string is row 0: coin, shield, potion and sword in columns 0 to 3, the columns the
    // conversion table refers to. The other rows are all coins.
    void Reset() { MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"}); }
    // Reads the name from the sprite renderer, that is, what is drawn; the block's own
    // GetSpriteName() can differ, as the arrow test shows.
    static std::string Shown(BlockBehaviour& b) { return b.sr.get()->spriteName(); }
    // The hero of the saved game, of that class and level, with those classes unlocked.
    void Hero(eClassType type, int level, const std::vector<int>& unlocked) {
        auto& game = *GameManager::Instance().GetGameInfo();
        // New objects replace the former hero entirely, so nothing set for an earlier case carries
        // over.
        game.characterInfo = std::make_shared<CharacterInfo>();
        game.characterInfo->classInfo = std::make_shared<ClassInfo>();
        game.characterInfo->classInfo->classType = type;
        game.characterInfo->classInfo->level = level;
        // Without this the list would grow with each call, and classes unlocked for an earlier
        // case would count in the next.
        game.unlockedClassInfos.clear();
        for (int id : unlocked) {
            auto u = std::make_shared<UnlockedClassInfo>();
            u->classType = eClassType(id);
            game.unlockedClassInfos.push_back(u);
        }
    }
};

TEST_F(BlockConversionsTest, ConversionTable) {
    struct Case {
        const char* name;
        int col; // in row 0: coin, shield, potion, sword
        // Gives the block the conversion returned, or null for a conversion that returns nothing.
        std::function<BlockBehaviour*(BlockBehaviour&)> convert;
        eBlockType kind;
        bool sameObject;
        bool keepsEffects;
        const char* shown;
    };
    // The two wrappers bring member functions of different return types to one signature. This one
    // is for those that return nothing; its null makes the loop skip the check of the returned
    // block.
    auto none = [](auto op) {
        return [op](BlockBehaviour& b) -> BlockBehaviour* {
            (b.*op)();
            return nullptr;
        };
    };
    // For conversions that return a reference: the call binds before the address-of, so the result
    // is the address of the returned block.
    auto made = [](auto op) { return [op](BlockBehaviour& b) { return &(b.*op)(); }; };
    // Two rows turn the potion into a mana potion but differ in how: ChangeToManaPotion puts in a
    // new object without the effects, while ConvertHealthPotionToManaPotion keeps both. The last
    // row checks that a conversion meant for potions leaves a coin as it was.
    const Case cases[] = {
        {"sword to coin", 3, none(&BlockBehaviour::ConvertSwordToCoin), eBlockType::coin, false, false,
         "coin"},
        {"coin to sword", 0, none(&BlockBehaviour::ConvertCoinToSword), eBlockType::sword, false, false,
         "sword"},
        {"shield to sword", 1, none(&BlockBehaviour::ConvertShieldToSword), eBlockType::sword, false, false,
         "sword"},
        {"sword to shield", 3, none(&BlockBehaviour::ConvertSwordToShield), eBlockType::shield, false, false,
         "shield"},
        {"to coin", 2, none(&BlockBehaviour::ChangeToCoin), eBlockType::coin, false, false, "coin"},
        {"to chain", 0, none(&BlockBehaviour::ChangeToChain), eBlockType::chain, false, false, "chain"},
        {"to potion", 0, made(&BlockBehaviour::ChangeToPotion), eBlockType::potion, false, false, "potion"},
        {"to shield", 0, made(&BlockBehaviour::ChangeToShield), eBlockType::shield, false, false, "shield"},
        {"to sword", 0, made(&BlockBehaviour::ChangeToSword), eBlockType::sword, false, false, "sword"},
        {"to pumpkin", 0, made(&BlockBehaviour::ChangeToPumpkin), eBlockType::pumpkin, false, false,
         "pumpkin"},
        {"to mana potion", 2, made(&BlockBehaviour::ChangeToManaPotion), eBlockType::potion, false, false,
         "mana_potion"},
        {"to dark gift", 0, made(&BlockBehaviour::ChangeToDarkGift), eBlockType::dark_gift, false, false,
         "dark_gift"},
        {"health potion to mana potion", 2, none(&BlockBehaviour::ConvertHealthPotionToManaPotion),
         eBlockType::potion, true, true, "mana_potion"},
        {"to acidic potion", 2, none(&BlockBehaviour::ChangeToAcidicPotion), eBlockType::potion, true, true,
         "acidic_potion"},
        {"to explosive potion", 2, none(&BlockBehaviour::ChangeToExplosionPotion), eBlockType::potion, true,
         true, "explosive_potion"},
        {"to magic sword", 3, none(&BlockBehaviour::ChangeToMagicSword), eBlockType::sword, true, true,
         "magic_sword"},
        {"acidic on a coin changes nothing", 0, none(&BlockBehaviour::ChangeToAcidicPotion), eBlockType::coin,
         true, true, "coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        BlockBehaviour& old = At(0, c.col);
        // One debuff and one buff go on before the conversion, so that losing or keeping either
        // kind shows.
        old.AddDebuff(eDebuff::Flame);
        old.AddBuff(
            std::make_shared<BuffBoostWeapon>(std::make_shared<BuffInfo>(eBuff::BoostWeapon, 1, 1.0f)));
        BlockBehaviour* returned = c.convert(old);
        step(); // the replaced object goes at the end of the frame
        BlockBehaviour& now = At(0, c.col);
        if (returned) {
            EXPECT_EQ(returned, &now);
        }
        // After the step the old object may be destroyed, so only its address is used here; its
        // members must not be read.
        EXPECT_EQ(&now == &old, c.sameObject);
        EXPECT_EQ(now.BlockType(), c.kind);
        EXPECT_EQ(now.Row(), 0);
        EXPECT_EQ(now.Col(), c.col);
        EXPECT_EQ(now.HasDebuff(eDebuff::Flame), c.keepsEffects);
        EXPECT_EQ(now.HasBuff(eBuff::BoostWeapon), c.keepsEffects);
        EXPECT_EQ(Shown(now), c.shown);
        ExpectInvariant();
    }
}

TEST_F(BlockConversionsTest, AnArrowIsRecordedButKeepsItsSpriteName) {
    BlockBehaviour& sword = At(0, 3);
    sword.ChangeToArrow();
    EXPECT_EQ(sword.GetSwordBlock()->GetWeaponType(), eWeaponType::arrow);
    EXPECT_EQ(Shown(sword), "arrow");
    EXPECT_EQ(sword.GetSpriteName(), "sword");
}

TEST_F(BlockConversionsTest, TheDarkGiftEffectStandsWhereTheOldBlockStood) {
    // Moving the container makes local and world positions differ, so an effect placed by the
    // cell's local position would fail the comparison below.
    container->transform().setLocalPosition({10, 20, 0});
    BlockBehaviour& coin = At(3, 4);
    // Copied before the conversion, because the coin's object is replaced by it.
    const platform::Vector3 at = coin.transform().position();
    coin.ChangeToDarkGift();
    platform::Object* fx = runtime().find("FxDarkGift");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), nullptr);
    EXPECT_EQ(fx->transform().position(), at);
}

TEST_F(BlockConversionsTest, EnemiesMadeInACell) {
    BlockBehaviour& coin = At(2, 3);
    coin.ChangeToSkull();
    BlockBehaviour& skull = At(2, 3);
    auto info = std::static_pointer_cast<EnemyBlockInfo>(skull.block->blockInfo);
    EXPECT_EQ(info->enemyType, int(eEnemyType::Regular));
    EXPECT_EQ(info->durabilitySeed, 0);
    // The cast is unchecked and relies on the fixture creating its enemies as FakeEnemy.
    EXPECT_EQ(static_cast<FakeEnemy*>(skull.GetEnemyBlock())->regularStats, 1);
    EXPECT_EQ(skull.EnemyState(), eEnemyState::stand_by);
    EXPECT_TRUE(skull.debuffs.empty());
    ExpectInvariant();

    // Neither type counts as special, so the call must leave the same coin object in the cell.
    for (eEnemyType refused : {eEnemyType::None, eEnemyType::Regular}) {
        BlockBehaviour& before = At(1, 1);
        before.ChangeToSpecial(refused);
        EXPECT_EQ(&At(1, 1), &before);
        EXPECT_EQ(At(1, 1).BlockType(), eBlockType::coin);
    }
    At(1, 1).ChangeToSpecial(eEnemyType::Golden);
    BlockBehaviour& golden = At(1, 1);
    EXPECT_EQ(golden.GetEnemyBlock()->GetEnemyType(), eEnemyType::Golden);
    EXPECT_EQ(static_cast<FakeEnemy*>(golden.GetEnemyBlock())->specialStats, 1);
    // The skull made above is in play too, so a size of 1 shows that the regular enemy was not
    // listed and the golden one was listed once.
    ASSERT_EQ(registry->listed.size(), 1u);
    EXPECT_EQ(registry->listed[0].get(), golden.block.get());
    ExpectInvariant();
}

TEST_F(BlockConversionsTest, TheTrophyChoosesItsClass) {
    struct Case {
        const char* name;
        eClassType hero;
        int level;
        std::vector<int> unlocked;
        std::set<int> candidates; // empty: no trophy, the block is left alone
    };
    // An adventurer gets a class still locked: with 100 to 106 unlocked, one of 107 to 109, and
    // with all ten unlocked no trophy. Another class gets its own while below level 10, so the
    // mage gets 105 at level 9 and nothing at level 10.
    const Case cases[] = {
        {"adventurer with three locked",
         eClassType::Adventurer,
         1,
         {100, 101, 102, 103, 104, 105, 106},
         {107, 108, 109}},
        {"adventurer with every class",
         eClassType::Adventurer,
         1,
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109},
         {}},
        {"another class levels itself", eClassType::Mage, 3, {100, 105}, {105}},
        {"a class at level 10 gets none", eClassType::Mage, 10, {100, 105}, {}},
        {"level 9 still does", eClassType::Mage, 9, {100, 105}, {105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With several candidates one trophy would prove little, so twelve rounds give a wrong
        // class more chances to appear. The test does not ask that each candidate comes up. The
        // board is rebuilt in each round because the last one may have left a trophy in the cell.
        for (int round = 0; round < 12; ++round) {
            Reset();
            Hero(c.hero, c.level, c.unlocked);
            BlockBehaviour& before = At(4, 4);
            before.ChangeToTrophy();
            BlockBehaviour& now = At(4, 4);
            if (c.candidates.empty()) {
                EXPECT_EQ(&now, &before);
                EXPECT_EQ(now.BlockType(), eBlockType::coin);
                continue;
            }
            ASSERT_EQ(now.BlockType(), eBlockType::trophy);
            auto* trophy = dynamic_cast<TrophyBlock*>(now.GetBlock());
            ASSERT_NE(trophy, nullptr);
            EXPECT_TRUE(c.candidates.count(int(trophy->unlockClassType))) << int(trophy->unlockClassType);
            EXPECT_TRUE(now.fxTrophyGo.get()->activeSelf());
        }
    }
}

TEST_F(BlockConversionsTest, ATrophyWithoutTheSavedHeroChangesNothing) {
    GameManager::Instance().GetGameInfo()->characterInfo.reset();
    // Announced before the call that is expected to report it.
    expectError("Required game data is missing.");
    BlockBehaviour& before = At(4, 4);
    before.ChangeToTrophy();
    EXPECT_EQ(&At(4, 4), &before);
    // Counts over the board, so a trophy placed in some other cell would be noticed as well.
    EXPECT_EQ(board().CountTrophyBlocks(), 0);
}

} // namespace
} // namespace morvane::test
