/*
 * Uses a pumpkin or a dark gift at (0, 0) with scripted random draws and checks what the hero
 * gains or which blocks get cursed. A case opens a board, turns the corner coin into the gift,
 * queues the draws in the order they will be asked for, and then completes the selection. Use does
 * the last part for the reward tables and waits until the movers have landed before it reads the
 * hero's record. Fresh rebuilds the world between cases, so gains and stat offsets do not carry
 * over.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EventEnums.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {
namespace {

// Skulls all round (no candidates for a curse), the gift at (0, 0).
const std::array<std::string, 6> kSkulls = {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "ceeeee"};

class GiftBlocksTest : public MoveWorld {
protected:
    // The gift's own generator answers from the script.
    std::shared_ptr<platform::ScriptedRandom> Draws() {
        // The script stands in for the generator named "fresh" until EndDraws passes null.
        auto script = std::make_shared<platform::ScriptedRandom>();
        platform::Random::Script("fresh", script);
        return script;
    }
    void EndDraws() { platform::Random::Script("fresh", nullptr); }

    // Gold, armour and experience are read as plain totals, because Open and Use set them to zero
    // first. Charges counts the cooldown events heard.
    struct Gains {
        float gold, armor, exp;
        int health, charges;
    };
    // Uses the gift, lets everything land and answers what the hero gained.
    Gains Use(bool pumpkin) {
        CharacterInfo& record = HeroRecord();
        StatOffsets::optionalMaxArmor = 100; // every shield repairs
        // One health leaves room for potions to heal; the starting point is subtracted again in
        // the result.
        record.health = 1;
        record.armor = 0;
        int charges = 0;
        struct Listener {
            int* count;
            void On(short, int) { ++*count; }
        } listener{&charges};
        // The listener and its counter live on this stack frame, so the subscription has to be
        // undone before returning.
        Events::Subscribe<eEventType::REDUCE_SKILL_COOLDOWN>(bind<&Listener::On>(&listener));
        BlockRef gift(&ViewAt(0, 0));
        if (pumpkin)
            player->PlayerActionCompleteSelectPumpkinBlock(ViewAt(0, 0));
        else
            player->PlayerActionCompleteSelectDarkGiftBlock(ViewAt(0, 0));
        // The script goes before the wait for landing, so draws made during the refill cannot use
        // it up.
        EndDraws();
        EXPECT_TRUE(gift.get() && gift.get()->object().markedForDestroy()) << "the gift is used up";
        EXPECT_TRUE(Landed());
        EXPECT_EQ(Board::Instance().GetAllBlocksOnBoard().size(), 36u) << "the board refilled";
        Events::Unsubscribe<eEventType::REDUCE_SKILL_COOLDOWN>(bind<&Listener::On>(&listener));
        return {record.goldPoint, record.armor, record.expPoint, record.health - 1, charges};
    }
};

// The first draw picks the kind of reward and the second the amount. With 0.3 and 4 the hero gets
// four coins' worth of gold. Just above 0.5 nothing is given, yet the amount is still drawn, which
// the check for leftover script entries confirms.
TEST_F(GiftBlocksTest, APumpkinDrawsOneRewardOfOneToFiveMoversOrNothing) {
    struct Case {
        double r;
        int amount;
        // Movers of each kind.
        int gold, shields, exp, potions, charges;
    } cases[] = {
        {0.1, 3, 0, 0, 0, 3, 0}, {0.2, 2, 0, 2, 0, 0, 0}, {0.3, 4, 4, 0, 0, 0, 0},
        {0.4, 5, 0, 0, 5, 0, 0}, {0.5, 2, 0, 0, 0, 0, 2}, {0.50001, 5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Open(kSkulls);
        ViewAt(0, 0).ChangeToPumpkin();
        // Every case starts with one filled skill slot, which is emptied again before the next
        // world is built.
        SkillSlotManager::Instance().AssignSkill(std::make_shared<InstantSkill>(2007), 0);
        auto script = Draws();
        script->expectNextDouble(c.r).expectNext(1, 6, c.amount);
        const Gains g = Use(true);
        EXPECT_EQ(script->remaining(), 0u);
        Character& hero = Hero();
        EXPECT_FLOAT_EQ(g.gold, c.gold * hero.GetGoldPerCoin()) << c.r;
        EXPECT_FLOAT_EQ(g.armor, c.shields * hero.GetArmorPerShield()) << c.r;
        EXPECT_FLOAT_EQ(g.exp, c.exp * hero.GetExperiencePerSkull()) << c.r;
        EXPECT_EQ(g.health, c.potions * hero.GetHealthPerPotion()) << c.r;
        EXPECT_EQ(g.charges, c.charges) << c.r;
        SkillSlotManager::Instance().Clear();
        Fresh();
    }
}

TEST_F(GiftBlocksTest, ADarkGiftGivesTenMoversOrCursesUpToFiveBlocks) {
    struct Case {
        const char* name;
        double r;
        std::string bottomRow; // the gift at column 0
        // One draw per candidate block, in board order; the lowest keys are chosen, up to five.
        std::vector<double> keys;
        float gold, shields, exp;
        eDebuff curse;
        // Counts the bottom row only. In the freeze case four blocks draw a key, but the coin at
        // (1, 0) is outside this count, so three are expected.
        int cursed;
    } cases[] = {
        {"shields", 0.0667, "ceeeee", {}, 0, 10, 0, eDebuff::None, 0},
        {"gold", 0.1333, "ceeeee", {}, 10, 0, 0, eDebuff::None, 0},
        {"experience", 0.2, "ceeeee", {}, 0, 0, 10, eDebuff::None, 0},
        {"acid without potions: nothing", 0.3, "ceeeee", {}, 0, 0, 0, eDebuff::None, 0},
        {"broken swords and shields, fewer than five",
         0.5,
         "cwswee",
         {0.5, 0.2, 0.9},
         0,
         0,
         0,
         eDebuff::Broken,
         3},
        {"flame on five of six", 0.7, "cccppp", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 0, 0, 0, eDebuff::Flame, 5},
        {"freeze", 0.9, "cwspee", {0.3, 0.2, 0.1, 0.4}, 0, 0, 0, eDebuff::Freeze, 3},
    };
    for (const Case& c : cases) {
        std::array<std::string, 6> lines = kSkulls;
        // Pictures start at the top, so index 5 is row 0 and index 4 is row 1.
        lines[5] = c.bottomRow;
        lines[4][0] = 'c'; // one more candidate for the coin curses, last in board order
        Open(lines);
        // Taken before the gift is used, because column 0 drops afterwards and the block no longer
        // stands at (1, 0).
        BlockRef above(&ViewAt(1, 0));
        ViewAt(0, 0).ChangeToDarkGift();
        std::vector<BlockRef> row;
        for (int col = 1; col < 6; ++col)
            row.emplace_back(&ViewAt(0, col));
        // An empty reference in front keeps the index equal to the column; the null check in the
        // count passes over it.
        row.insert(row.begin(), BlockRef());
        auto script = Draws();
        script->expectNextDouble(c.r);
        for (double key : c.keys)
            script->expectNextDouble(key);
        const Gains g = Use(false);
        // Nothing left over means that exactly one key was drawn per candidate, and none for the
        // outcomes without a curse.
        EXPECT_EQ(script->remaining(), 0u) << c.name;
        Character& hero = Hero();
        EXPECT_FLOAT_EQ(g.gold, c.gold * hero.GetGoldPerCoin()) << c.name;
        EXPECT_FLOAT_EQ(g.armor, c.shields * hero.GetArmorPerShield()) << c.name;
        EXPECT_FLOAT_EQ(g.exp, c.exp * hero.GetExperiencePerSkull()) << c.name;
        int cursed = 0;
        for (const BlockRef& ref : row)
            if (BlockBehaviour* b = ref.get(); b && c.curse != eDebuff::None && b->HasDebuff(c.curse))
                ++cursed;
        EXPECT_EQ(cursed, c.cursed) << c.name;
        // Six candidates draw 0.1 to 0.6 and five are cursed. The coin above draws last and gets
        // 0.6, so it is spared.
        if (c.curse == eDebuff::Flame) {
            EXPECT_FALSE(above.get()->HasDebuff(eDebuff::Flame)) << "the highest key is left out";
        }
        Fresh();
    }
}

// With five potions and a limit of five, all of them are chosen whatever the order of their keys.
// The types are checked right after the call, without waiting for anything to land.
TEST_F(GiftBlocksTest, TheAcidCurseTurnsTheChosenPotionsAcidic) {
    Open({"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "cppppp"});
    ViewAt(0, 0).ChangeToDarkGift();
    auto script = Draws();
    script->expectNextDouble(0.35);
    for (double key : {0.5, 0.4, 0.3, 0.2, 0.1})
        script->expectNextDouble(key);
    std::vector<BlockRef> potions;
    for (int col = 1; col < 6; ++col)
        potions.emplace_back(&ViewAt(0, col));
    player->PlayerActionCompleteSelectDarkGiftBlock(ViewAt(0, 0));
    EndDraws();
    for (const BlockRef& ref : potions)
        EXPECT_EQ(ref.get()->GetPotionBlock()->GetPotionType(), ePotionType::Acidic);
}

} // namespace
} // namespace morvane::test
