/*
 * Checks what the hero gains or loses when a mover lands. Most tests open a board of coins, set
 * the hero's record to known values, report one landing to OnMoverMoveCompleteHandler, usually
 * through Land, and compare the record afterwards. Gains are expected as multiples of the hero's
 * own getters, so the tables hold factors and not points. Board's mover count is shared by the
 * whole program, so it is set just before a landing is reported and read just after.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"
#include "board/MoverParam.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};

// Only the type is filled in; the other fields of the BuffInfo keep their defaults.
std::shared_ptr<Buff> BuffOf(eBuff type) {
    auto info = std::make_shared<BuffInfo>();
    info->buffType = type;
    return std::make_shared<Buff>(info);
}

class MoverLandingTest : public MoveWorld {
protected:
    // Reports one landing through a MoverParam that lives only for the call. The count starts at
    // 1, so a handler that forgets to count down leaves 1 and fails the check in each test that
    // lands this way. Without a boost the buff list stays empty, rather than holding a buff of
    // type None.
    void Land(eMoverType type, eBuff boost = eBuff::None) {
        MoverParam p;
        p.moverType = type;
        if (boost != eBuff::None)
            p.buffs.push_back(BuffOf(boost));
        Board::SetMoverCount(1);
        player->OnMoverMoveCompleteHandler(&p);
        EXPECT_EQ(Board::MoverCount(), 0);
    }
};

// Each row gives five factors, and the zeros matter as much as the rest: they show that the
// landing left the other four values alone. A coin with BoostGold must add 2 times the gold per
// coin, while the same coin with BoostShield adds 1 times.
TEST_F(MoverLandingTest, EachMoverTypeGainsItsOwnAndOnlyItsOwnBoostDoublesIt) {
    struct Case {
        const char* name;
        eMoverType type;
        eBuff boost;
        bool fullArmor;
        // In units of the hero's gold per coin, armour and upgrade per shield, health per
        // potion and experience per skull.
        float gold, armor, upgrade, health, exp;
    } cases[] = {
        {"coin", eMoverType::coin, eBuff::None, false, 1, 0, 0, 0, 0},
        {"coin, BoostGold", eMoverType::coin, eBuff::BoostGold, false, 2, 0, 0, 0, 0},
        {"coin, another boost", eMoverType::coin, eBuff::BoostShield, false, 1, 0, 0, 0, 0},
        {"shield repairs", eMoverType::shield, eBuff::None, false, 0, 1, 0, 0, 0},
        {"shield, BoostShield", eMoverType::shield, eBuff::BoostShield, false, 0, 2, 0, 0, 0},
        {"shield, BoostGold", eMoverType::shield, eBuff::BoostGold, false, 0, 1, 0, 0, 0},
        {"shield at full armour", eMoverType::shield, eBuff::None, true, 0, 0, 1, 0, 0},
        {"shield at full armour, BoostShield", eMoverType::shield, eBuff::BoostShield, true, 0, 0, 2, 0, 0},
        {"potion", eMoverType::potion, eBuff::None, false, 0, 0, 0, 1, 0},
        {"potion, BoostPotion", eMoverType::potion, eBuff::BoostPotion, false, 0, 0, 0, 2, 0},
        {"potion, BoostGold", eMoverType::potion, eBuff::BoostGold, false, 0, 0, 0, 1, 0},
        {"exp", eMoverType::exp, eBuff::None, false, 0, 0, 0, 0, 1},
        {"exp, BoostPotion", eMoverType::exp, eBuff::BoostPotion, false, 0, 0, 0, 0, 1},
        {"acid potion, never doubled", eMoverType::acidic_potion, eBuff::BoostPotion, false, 0, 0, 0, -1, 0},
    };
    Open(kCoins);
    Character& hero = Hero();
    for (const Case& c : cases) {
        CharacterInfo& record = HeroRecord();
        // The board is opened once for all cases, so the gains of one case would add up into the
        // next without this.
        record.goldPoint = record.upgradePoint = record.expPoint = 0;
        // Armour decides what a shield does: from 0 it repairs, at the maximum it turns into
        // upgrade points.
        record.armor = c.fullArmor ? float(hero.GetMaxArmor()) : 0.0f;
        // The starting point for both directions: a potion raises it, and the acid potion's factor
        // of -1 lowers it by one potion's worth.
        record.health = 10;
        // Armour starts at 0 or at its maximum depending on the case, so the gain is measured from
        // here.
        const float armor = record.armor;
        Land(c.type, c.boost);
        EXPECT_FLOAT_EQ(record.goldPoint, c.gold * hero.GetGoldPerCoin()) << c.name;
        EXPECT_FLOAT_EQ(record.armor - armor, c.armor * hero.GetArmorPerShield()) << c.name;
        EXPECT_FLOAT_EQ(record.upgradePoint, c.upgrade * hero.GetUpgradePerShield()) << c.name;
        // Health is compared as whole numbers. The health factors in the table are whole too, so
        // the cast drops nothing.
        EXPECT_EQ(record.health - 10, int(c.health) * hero.GetHealthPerPotion()) << c.name;
        EXPECT_FLOAT_EQ(record.expPoint, c.exp * hero.GetExperiencePerSkull()) << c.name;
    }
}

// The fraction is dropped and the result raised to at least 1. 3 % of 33 is 0.99, which gives 1;
// of 66 it is 1.98, still 1; of 67 it is 2.01, so 2; of 200 it is 6.
TEST_F(MoverLandingTest, APumpkinTakesThreePercentOfMaximumHealthAndAtLeastOne) {
    struct Case {
        int maxHealth;
        int loss;
    } cases[] = {{33, 1}, {34, 1}, {66, 1}, {67, 2}, {200, 6}};
    Open(kCoins);
    for (const Case& c : cases) {
        // Cleared first so that the next line reads the maximum without the previous case's
        // offset, and the difference lands exactly on the wanted value.
        StatOffsets::optionalMaxHealth = 0;
        StatOffsets::optionalMaxHealth = c.maxHealth - Hero().GetMaxHealth();
        ASSERT_EQ(Hero().GetMaxHealth(), c.maxHealth);
        const int max = c.maxHealth, loss = c.loss;
        // Below the smallest maximum in the table, 33, so no case starts with more health than the
        // hero may have.
        HeroRecord().health = 20;
        Land(eMoverType::pumpkin);
        EXPECT_EQ(HeroRecord().health, 20 - loss) << max;
    }
}

// One pairing blocks the cure: an Elf with a Poisonous on the board. A Human beside the same
// Poisonous is cured. The pumpkin cures although it costs health, and the acid potion leaves the
// poison even with no Poisonous there.
TEST_F(MoverLandingTest, HealingCuresPoisonUnlessTheFirstPoisonousIsTheRacesMortalEnemy) {
    struct Case {
        const char* name;
        eMoverType type;
        eRaceType race; // the Elf's mortal enemy is the Poisonous
        bool poisonous;
        bool curedAfter;
    } cases[] = {
        {"potion, no Poisonous", eMoverType::potion, eRaceType::Elf, false, true},
        {"potion, a Poisonous of no concern", eMoverType::potion, eRaceType::Human, true, true},
        {"potion, the mortal Poisonous", eMoverType::potion, eRaceType::Elf, true, false},
        {"acid potion never cures", eMoverType::acidic_potion, eRaceType::Human, false, false},
        {"pumpkin cures", eMoverType::pumpkin, eRaceType::Human, false, true},
    };
    for (const Case& c : cases) {
        std::vector<Special> specials;
        if (c.poisonous)
            specials.push_back({4, 4, eEnemyType::Poisonous});
        // The Poisonous is placed while the board opens, so each case needs a board of its own,
        // with the race, the poison and the health set after it.
        Open(kCoins, specials);
        HeroRecord().classInfo->raceType = c.race;
        auto poison = std::make_shared<DebuffInfo>();
        poison->debuffType = eDebuff::Poison;
        Hero().AddDebuff(std::make_shared<Debuff>(poison));
        HeroRecord().health = 10;
        Land(c.type);
        EXPECT_EQ(Hero().HasDebuff(eDebuff::Poison), !c.curedAfter) << c.name;
        Fresh();
    }
}

// Slot 1 is the only one given a skill, so slot 2 stands for an empty slot and -1 for a potion
// without a target. The effect is seen through the cooldown event, not by reading the skill.
TEST_F(MoverLandingTest, AManaPotionChargesItsFilledSlotUnlessAMageStands) {
    struct Case {
        const char* name;
        int slot;
        bool mage;
        int reductions;
    } cases[] = {
        {"a filled slot", 1, false, 1},
        {"a Mage on the board", 1, true, 0},
        {"an empty slot", 2, false, 0},
        {"no target", -1, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<Special> specials;
        if (c.mage)
            specials.push_back({4, 4, eEnemyType::Mage});
        Open(kCoins, specials);
        SkillSlotManager::Instance().AssignSkill(std::make_shared<InstantSkill>(2007), 1);
        int reductions = 0;
        // Counts the events through a pointer to the local counter and ignores both arguments, so
        // the test fixes how often the event is sent, not what it carries.
        struct Listener {
            int* count;
            void On(short, int) { ++*count; }
        } listener{&reductions};
        Events::Subscribe<eEventType::REDUCE_SKILL_COOLDOWN>(bind<&Listener::On>(&listener));
        // Land builds a plain MoverParam, which has no slot, so this landing is reported by hand.
        ManaPotionMoverParam p;
        p.moverType = eMoverType::mana_potion;
        p.slotIdx = c.slot;
        // Starting from 2, a single landing leaves 1. From 1, a double count would go unseen,
        // because the count stops at zero.
        Board::SetMoverCount(2);
        player->OnMoverMoveCompleteHandler(&p);
        EXPECT_EQ(reductions, c.reductions) << c.name;
        EXPECT_EQ(Board::MoverCount(), 1) << c.name << ": counted down either way";
        // The subscription holds the listener's address, so it has to end before the listener goes
        // out of scope with this case.
        Events::Unsubscribe<eEventType::REDUCE_SKILL_COOLDOWN>(bind<&Listener::On>(&listener));
        // The slots belong to a singleton and would carry the skill over into the next case.
        SkillSlotManager::Instance().Clear();
        Fresh();
    }
}

// A null report logs an error and leaves the count at 2. A real landing at count 0 is still paid
// out, but the count does not go to -1.
TEST_F(MoverLandingTest, AMissingReportChangesNoCountAndTheCountStopsAtZero) {
    Open(kCoins);
    Board::SetMoverCount(2);
    expectError("moverParam is null.");
    player->OnMoverMoveCompleteHandler(nullptr);
    EXPECT_EQ(Board::MoverCount(), 2);
    Board::SetMoverCount(0);
    MoverParam p;
    p.moverType = eMoverType::coin;
    player->OnMoverMoveCompleteHandler(&p);
    EXPECT_EQ(Board::MoverCount(), 0);
    // One coin's worth exactly, so the null report before it must have paid nothing.
    EXPECT_FLOAT_EQ(HeroRecord().goldPoint, Hero().GetGoldPerCoin()) << "a late landing still pays";
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// Stands in for the game's tutorials and notes each check by a short word, in the order the calls
// come in.
class LandingTutorials : public IGameTutorials {
public:
    std::vector<std::string> checks;
    void CheckFirstGetGoldPoint() override { checks.push_back("gold"); }
    void CheckFirstGetUpgradePoint() override { checks.push_back("upgrade"); }
    void CheckFirstRepairArmor() override { checks.push_back("repair"); }
    void CheckFirstCollectXp() override { checks.push_back("xp"); }
};

// Gold and upgrade points are explained only when none were held before the landing: 0 coins' gold
// gives "gold", 3 gives nothing. A shield asks for "upgrade" or "repair" depending on whether the
// armour was full, never for both.
TEST_F(MoverLandingTest, LandingsOfferTheirFirstTimeExplanations) {
    struct Case {
        const char* name;
        eMoverType type;
        bool fullArmor;
        float pointsBefore; // gold or upgrade points
        std::vector<std::string> checks;
    } cases[] = {
        {"the first gold", eMoverType::coin, false, 0, {"gold"}},
        {"gold already held", eMoverType::coin, false, 3, {}},
        {"the first upgrade point", eMoverType::shield, true, 0, {"upgrade"}},
        {"upgrade points already held", eMoverType::shield, true, 2, {}},
        {"a repair", eMoverType::shield, false, 0, {"repair"}},
        {"experience", eMoverType::exp, false, 0, {"xp"}},
        {"a potion explains nothing", eMoverType::potion, false, 0, {}},
    };
    Open(kCoins);
    LandingTutorials counting;
    tutorialsToken = GameLoopServices::Tutorials().Install(counting);
    for (const Case& c : cases) {
        // The list would otherwise still hold the words of the case before.
        counting.checks.clear();
        // Both kinds of points get the same value; the mover's type decides which of them the case
        // is about.
        HeroRecord().goldPoint = HeroRecord().upgradePoint = c.pointsBefore;
        HeroRecord().armor = c.fullArmor ? float(Hero().GetMaxArmor()) : 0.0f;
        Land(c.type);
        EXPECT_EQ(counting.checks, c.checks) << c.name;
    }
    // Ends the installation while the local object still exists. The token belongs to the fixture
    // and would otherwise outlive it.
    tutorialsToken.Reset();
}

} // namespace
} // namespace morvane::test
