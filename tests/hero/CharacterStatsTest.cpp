/*
 * Checks the hero's stat getters against hand-worked totals, mostly through one table. A row names
 * a getter, the modifiers to put on a fresh Ranger and the expected value; the fixture builds that
 * hero anew for the row, so rows do not depend on one another. Flasks, debuffs, equipment
 * upgrades, passive skills and debug offsets are combined where the order of the calculation
 * changes the result. A second test changes a skill and an armour bonus on a living hero and
 * expects the getters to follow at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HeroFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "hero/StatOffsets.h"
#include "hero/effects/HeroDebuffs.h"
#include "hero/upgrades/UpgradeRegistry.h"

namespace morvane::test {
namespace {

// What a row puts on a fresh new-run Ranger before reading one getter. The Ranger's fixture row
// has 40 health, 2 armour, 1 of each attribute and damage, 10 piercing, 30 durability, 10 of
// each bonus chance, 2 health per potion and 1 of each yield; the default items add 10 health,
// 4 armour and 2 weapon damage.
struct Mods {
    // Perks and flaws both fill the flask slots from index 0, so the first perk and the first flaw
    // of a row land on the same flask. A row must not list more of either than the hero has slots,
    // as the index is not checked.
    std::vector<eFlask> perks;
    std::vector<eFlask> flaws;
    std::vector<std::pair<eDebuff, int>> debuffs; // kind, stack
    struct Up {
        // The id and the item go together: the registry is asked for this upgrade on this item,
        // and the same item type picks the equipment that receives it.
        int id;
        eItemType item;
        // Counted from 1, the level a newly created upgrade already has; 1 therefore means no
        // LevelUp call.
        int level;
    };
    std::vector<Up> upgrades;
    int passiveLevel = 0; // a passive skill adding its level to each of its fourteen stats
    // Ids put among the board's enemies, for stats that depend on who is standing there.
    std::vector<int> enemies;
    // Goes into the saved character info and counts before Fracture, whereas maxArmorForTest is
    // added after Fracture's floor. The sign is free: a row below uses -2.
    int maxArmorBonus = 0;
    int maxArmorForTest = 0;
    int maxHealthForTest = 0;
    bool offsets = false; // every debug offset at 5 (0.5 for the yields)
};

using Getter = std::function<double(const Character&)>;
// Casting to double lets getters that return whole numbers and those that return fractions share
// one table.
#define GETTER(name) Getter([](const Character& c) { return double(c.name()); })

struct Case {
    const char* name;
    Getter get;
    Mods mods;
    double expected;
};

// Any kind other than Weak, Fracture and Unfortunate comes out as Poison, so a row that needs a
// further kind needs a branch here first.
std::shared_ptr<Debuff> debuffOf(eDebuff type, int stack) {
    std::shared_ptr<Debuff> d;
    if (type == eDebuff::Weak)
        d = std::make_shared<WeakDebuff>();
    else if (type == eDebuff::Fracture)
        d = std::make_shared<FractureDebuff>();
    else if (type == eDebuff::Unfortunate)
        d = std::make_shared<UnfortunateDebuff>();
    else
        d = std::make_shared<PoisonDebuff>();
    d->Stack = stack;
    return d;
}

// The offsets are static and act on whichever hero is read next, so a caller has to reset them
// afterwards. HeroWith does this at the start of the next hero.
void setAllOffsets() {
    StatOffsets::optionalBaseDamage = StatOffsets::optionalWeaponDamage = StatOffsets::optionalMaxHealth = 5;
    StatOffsets::optionalMaxArmor = StatOffsets::optionalArmorDurability =
        StatOffsets::optionalArmorPiercing = 5;
    StatOffsets::optionalHealthPerPotion = StatOffsets::optionalBonusCoinChance = 5;
    StatOffsets::optionalBonusPotionChance = StatOffsets::optionalBonusShieldChance = 5;
    StatOffsets::optionalBonusXpChance = StatOffsets::optionalReduceEnemiesAttack = 5;
    StatOffsets::optionalAttackingGivesHealth = StatOffsets::optionalPoisonFor3Turns = 5;
    StatOffsets::optionalReduceCooldown = StatOffsets::optionalRecoverHealthEachTurn = 5;
    StatOffsets::optionalDamageAttckers = 5;
    // The four yields are fractional stats and get 0.5, which makes 1.5 of the Ranger's 1 and
    // would reveal a getter that rounds to whole numbers.
    StatOffsets::optionalArmorPerShield = StatOffsets::optionalGoldPerCoin = 0.5f;
    StatOffsets::optionalUpgradePerShield = StatOffsets::optionalExperiencePerSkull = 0.5f;
}

class CharacterStatsTest : public HeroTest {
protected:
    // Clears what an earlier row may have left in shared places, builds the Ranger, empties its
    // flasks, and only then applies the row's modifiers. The getters are read after this returns,
    // so the order among the modifiers themselves is not what the table tests.
    std::shared_ptr<Character> HeroWith(const Mods& m) {
        // Without this, a row with debug offsets would add 5 to the stats of the rows after it.
        StatOffsets::ResetForTests();
        board.enemies.clear();
        auto hero = NewRunHero(eClassType::Ranger);
        // A slot holding -1 has no perk or flaw. Emptying them all keeps flasks that a new run may
        // bring along out of the expected numbers.
        for (auto& slot : hero->characterInfo->classInfo->flaskInfos)
            slot->perkId = slot->flawId = -1;
        for (size_t i = 0; i < m.perks.size(); ++i)
            hero->characterInfo->classInfo->flaskInfos[i]->perkId = int(m.perks[i]);
        for (size_t i = 0; i < m.flaws.size(); ++i)
            hero->characterInfo->classInfo->flaskInfos[i]->flawId = int(m.flaws[i]);
        for (auto [type, stack] : m.debuffs)
            hero->AddDebuff(debuffOf(type, stack));
        for (const Mods::Up& up : m.upgrades) {
            auto upgrade = UpgradeRegistry::CreateUpgrade(up.item, up.id);
            // Starts at 1 because the created upgrade is already at level 1: level 3 takes two
            // LevelUp calls, and three levels of armour piercing turn 10 into 13.
            for (int l = 1; l < up.level; ++l)
                upgrade->LevelUp();
            hero->GetEquipment(up.item)->Upgrade(upgrade);
        }
        if (m.passiveLevel > 0) {
            // This skill adds its level to fourteen stats, so level 2 makes 8 of the 6 armour. The
            // level is written straight into its info, with no LevelUp call.
            auto skill = SkillRegistry::CreateSkill(2001);
            skill->info->level = m.passiveLevel;
            hero->AddPassiveSkill(skill);
        }
        board.enemies.insert(m.enemies.begin(), m.enemies.end());
        hero->characterInfo->maxArmor = m.maxArmorBonus;
        hero->MaxArmorForTest = m.maxArmorForTest;
        hero->MaxHealthForTest = m.maxHealthForTest;
        // Comes after the reset at the top, which would otherwise wipe the values again.
        if (m.offsets)
            setAllOffsets();
        return hero;
    }
};

// The upgrades are optional and serve to lift a stat first, so that a row can choose the value the
// debuff starts from.
Mods withDebuff(eDebuff type, int stack, std::vector<Mods::Up> ups = {}) {
    Mods m;
    m.debuffs = {{type, stack}};
    m.upgrades = std::move(ups);
    return m;
}

Mods withUpgrade(int id, eItemType item, int level) {
    Mods m;
    m.upgrades = {{id, item, level}};
    return m;
}

Mods withPerk(eFlask f) {
    Mods m;
    m.perks = {f};
    return m;
}

// Writes the id into the flaw side of the slot without checking that it is a flaw. One row relies
// on this: Tough placed here must leave health at 50.
Mods withFlaw(eFlask f) {
    Mods m;
    m.flaws = {f};
    return m;
}

TEST_F(CharacterStatsTest, EachGetterUnderFlasksDebuffsUpgradesSkillsAndOffsets) {
    const eItemType W = eItemType::weapon, H = eItemType::helmet, S = eItemType::shield;
    // The skill adds to each stat by itself, without the gains an attribute upgrade carries: its 2
    // vitality leave health at 52 and potion chance at 12, while two levels of the vitality
    // upgrade give 60 and 20.
    Mods passive2;
    passive2.passiveLevel = 2;
    Mods offsets;
    offsets.offsets = true;
    // Three upgrade levels lift base damage from 1 to 4 and Strong makes it 5; half of that is
    // 2.5, which rounds to the even 2. Halving before Strong would give 2 + 1 = 3, so the row
    // fixes the order.
    Mods strongWeak4 = withDebuff(eDebuff::Weak, 1, {{1002, W, 3}});
    strongWeak4.perks = {eFlask::Strong};
    // Eight luck levels at 5 each raise coin chance from 10 to 50, Frugal adds 10, and three
    // stacks take 5 each: 60 - 15 = 45. The plain rows show a floor of 20: 30 - 15 = 15 comes out
    // as 20, and even an untouched 10 is lifted to 20.
    Mods frugalUnfortunate = withDebuff(eDebuff::Unfortunate, 3, {{1006, W, 8}});
    frugalUnfortunate.perks = {eFlask::Frugal};
    // Armour 6 with the bonus of -2 is 4. Six stacks would bring it to -2, the floor makes it 1,
    // and the test offset of 2 comes on top: 3. Adding the offset before the floor would give 1.
    Mods fracture = withDebuff(eDebuff::Fracture, 6);
    fracture.maxArmorBonus = -2;
    fracture.maxArmorForTest = 2;
    // The upgrade, the flaw and the offset would together make 30 + 2 - 10 + 5 = 27. With enemy
    // 128 on the board the getter must return 0, so none of these parts may be added after that
    // check.
    Mods defiler = withUpgrade(1011, S, 2);
    defiler.enemies = {128};
    defiler.offsets = true;
    defiler.flaws = {eFlask::Cautious};
    // Three upgrade levels give 3, which Faithful doubles to 6. With the debug offset of 5 the
    // result is 11, not 16, because the offset is added after the doubling.
    Mods faithful3 = withUpgrade(1014, W, 3);
    faithful3.perks = {eFlask::Faithful};
    Mods faithful3Offset = faithful3;
    faithful3Offset.offsets = true;
    // Three defense levels raise armour from 6 to 9 and Slim takes 1, leaving 8; the flaw is a
    // fixed amount that upgrades do not cancel.
    Mods slimUpgraded = withUpgrade(1001, H, 3);
    slimUpgraded.flaws = {eFlask::Slim};
    // These two belong to the hero object, unlike the static offsets, and may be negative: health
    // becomes 50 + 7 = 57 and armour 6 - 1 = 5.
    Mods testOffsets;
    testOffsets.maxHealthForTest = 7;
    testOffsets.maxArmorForTest = -1;

    // Expected values start from the plain Ranger's totals, such as 40 + 10 = 50 health and 1 + 2
    // = 3 weapon damage, so a change to the fixture's class row or default items shifts many rows
    // at once. Fractions are kept or cut depending on the stat: three gold levels of 0.5 give 1 +
    // 1.5 = 2.5, while three weapon levels of 2.7 add 6, as if each were cut to 2, and not the 8
    // that cutting 8.1 once would give.
    const Case cases[] = {
        // The class row and the default items alone.
        {"max health", GETTER(GetMaxHealth), {}, 50},
        {"max armour", GETTER(GetMaxArmor), {}, 6},
        {"weapon damage", GETTER(GetWeaponDamage), {}, 3},
        {"base damage", GETTER(GetBaseDamage), {}, 1},
        {"strength", GETTER(GetStrength), {}, 1},
        {"dexterity", GETTER(GetDexterity), {}, 1},
        {"vitality", GETTER(GetVitality), {}, 1},
        {"luck", GETTER(GetLuck), {}, 1},
        {"bonus xp", GETTER(GetBonusXPChance), {}, 10},
        {"bonus shield", GETTER(GetBonusShieldChance), {}, 10},
        {"bonus potion", GETTER(GetBonusPotionChance), {}, 10},
        {"bonus coin", GETTER(GetBonusCoinChance), {}, 10},
        {"health per potion", GETTER(GetHealthPerPotion), {}, 2},
        {"armour per shield", GETTER(GetArmorPerShield), {}, 1},
        {"armour piercing", GETTER(GetArmorPiercing), {}, 10},
        {"armour durability", GETTER(GetArmorDurability), {}, 30},
        {"reduce enemies attack", GETTER(GetReduceEnemiesAttack), {}, 0},
        {"gold per coin", GETTER(GetGoldPerCoin), {}, 1},
        {"upgrade per shield", GETTER(GetUpgradePerShield), {}, 1},
        {"experience per skull", GETTER(GetExperiencePerSkull), {}, 1},
        {"attacking gives health", GETTER(GetAttackingGivesHealth), {}, 0},
        {"poison for 3 turns", GETTER(GetPoisonFor3Turns), {}, 0},
        {"damage attackers", GETTER(GetDamageAttackers), {}, 0},
        {"recover health", GETTER(GetRecoverHealthEachTurn), {}, 0},
        {"reduce cooldown", GETTER(GetReduceCooldown), {}, 0},

        // Flasks.
        {"Tough +10 health", GETTER(GetMaxHealth), withPerk(eFlask::Tough), 60},
        {"Frail -10 health", GETTER(GetMaxHealth), withFlaw(eFlask::Frail), 40},
        {"Slim -1 armour", GETTER(GetMaxArmor), withFlaw(eFlask::Slim), 5},
        {"Slim -1 armour with a defense upgrade", GETTER(GetMaxArmor), slimUpgraded, 8},
        {"Strong +1 base damage", GETTER(GetBaseDamage), withPerk(eFlask::Strong), 2},
        {"Reckless -10 shield chance", GETTER(GetBonusShieldChance), withFlaw(eFlask::Reckless), 0},
        {"Frugal +10 coin chance", GETTER(GetBonusCoinChance), withPerk(eFlask::Frugal), 20},
        {"Cautious -20 piercing", GETTER(GetArmorPiercing), withFlaw(eFlask::Cautious), -10},
        {"Cautious -10 durability", GETTER(GetArmorDurability), withFlaw(eFlask::Cautious), 20},
        {"Faithful doubles 3 to 6", GETTER(GetRecoverHealthEachTurn), faithful3, 6},
        {"Faithful doubles before the offset", GETTER(GetRecoverHealthEachTurn), faithful3Offset, 11},
        {"Faithful keeps 0", GETTER(GetRecoverHealthEachTurn), withPerk(eFlask::Faithful), 0},
        {"a perk in the flaw slots does nothing", GETTER(GetMaxHealth), withFlaw(eFlask::Tough), 50},

        // Weak halves base damage, halves to even.
        {"Weak 5 -> 2", GETTER(GetBaseDamage), withDebuff(eDebuff::Weak, 1, {{1002, W, 4}}), 2},
        {"Weak 3 -> 2", GETTER(GetBaseDamage), withDebuff(eDebuff::Weak, 1, {{1002, W, 2}}), 2},
        {"Weak 1 -> 0", GETTER(GetBaseDamage), withDebuff(eDebuff::Weak, 1), 0},
        {"Weak 7 -> 4", GETTER(GetBaseDamage), withDebuff(eDebuff::Weak, 1, {{1002, W, 6}}), 4},
        {"Weak 9 -> 4", GETTER(GetBaseDamage), withDebuff(eDebuff::Weak, 1, {{1002, W, 8}}), 4},
        {"Strong then Weak: 4 + 1 -> 2", GETTER(GetBaseDamage), strongWeak4, 2},
        // Unfortunate.
        {"Unfortunate x3: coin 50 -> 35", GETTER(GetBonusCoinChance),
         withDebuff(eDebuff::Unfortunate, 3, {{1006, W, 8}}), 35},
        {"Unfortunate x3: coin 30 -> 20", GETTER(GetBonusCoinChance),
         withDebuff(eDebuff::Unfortunate, 3, {{1006, W, 4}}), 20},
        {"Unfortunate x3: coin 10 -> 20", GETTER(GetBonusCoinChance), withDebuff(eDebuff::Unfortunate, 3),
         20},
        {"Frugal before Unfortunate: 60 -> 45", GETTER(GetBonusCoinChance), frugalUnfortunate, 45},
        {"Unfortunate x4: health per potion 3 -> 1", GETTER(GetHealthPerPotion),
         withDebuff(eDebuff::Unfortunate, 4, {{1006, W, 1}}), 1},
        {"Unfortunate x4: luck 2 -> 1", GETTER(GetLuck), withDebuff(eDebuff::Unfortunate, 4, {{1006, W, 1}}),
         1},
        // Fracture: floor 1 before the offset.
        {"Fracture x6 on 4 -> 1, then the offset", GETTER(GetMaxArmor), fracture, 3},
        {"Defiler: no durability, no offset", GETTER(GetArmorDurability), defiler, 0},

        // Upgrades.
        {"armour piercing x3", GETTER(GetArmorPiercing), withUpgrade(1000, W, 3), 13},
        {"defense x3", GETTER(GetMaxArmor), withUpgrade(1001, H, 3), 9},
        {"reduce enemies attack x2", GETTER(GetReduceEnemiesAttack), withUpgrade(1003, S, 2), 2},
        {"dexterity x2: dexterity", GETTER(GetDexterity), withUpgrade(1004, W, 2), 3},
        {"dexterity x2: armour per shield", GETTER(GetArmorPerShield), withUpgrade(1004, W, 2), 3},
        {"dexterity x2: shield chance", GETTER(GetBonusShieldChance), withUpgrade(1004, W, 2), 20},
        {"gold 0.5 x3", GETTER(GetGoldPerCoin), withUpgrade(1005, W, 3), 2.5},
        {"strength x2: strength", GETTER(GetStrength), withUpgrade(1007, W, 2), 3},
        {"strength x2: base damage", GETTER(GetBaseDamage), withUpgrade(1007, W, 2), 3},
        {"strength x2: xp chance", GETTER(GetBonusXPChance), withUpgrade(1007, W, 2), 20},
        {"upgrade per shield 0.5 x2", GETTER(GetUpgradePerShield), withUpgrade(1008, S, 2), 2},
        {"vitality x2: health", GETTER(GetMaxHealth), withUpgrade(1009, S, 2), 60},
        {"vitality x2: vitality", GETTER(GetVitality), withUpgrade(1009, S, 2), 3},
        {"vitality x2: potion chance", GETTER(GetBonusPotionChance), withUpgrade(1009, S, 2), 20},
        {"vitality x2: nothing else", GETTER(GetWeaponDamage), withUpgrade(1009, S, 2), 3},
        {"xp 0.5 x3", GETTER(GetExperiencePerSkull), withUpgrade(1010, W, 3), 2.5},
        {"life leech x2", GETTER(GetAttackingGivesHealth), withUpgrade(1012, W, 2), 2},
        {"poison x2", GETTER(GetPoisonFor3Turns), withUpgrade(1013, W, 2), 2},
        {"repair x2", GETTER(GetArmorPerShield), withUpgrade(1015, S, 2), 3},
        {"spikes x2", GETTER(GetDamageAttackers), withUpgrade(1016, S, 2), 2},
        {"weapon 2.7 x3 truncates to 6", GETTER(GetWeaponDamage), withUpgrade(1017, W, 3), 9},
        {"reduce cooldown x2", GETTER(GetReduceCooldown), withUpgrade(1018, W, 2), 2},
        {"durability x2", GETTER(GetArmorDurability), withUpgrade(1011, S, 2), 32},

        // A passive skill at level 2 adds 2 to its fourteen stats only.
        {"skill: health", GETTER(GetMaxHealth), passive2, 52},
        {"skill: armour", GETTER(GetMaxArmor), passive2, 8},
        {"skill: weapon", GETTER(GetWeaponDamage), passive2, 5},
        {"skill: base damage", GETTER(GetBaseDamage), passive2, 3},
        {"skill: strength", GETTER(GetStrength), passive2, 3},
        {"skill: dexterity", GETTER(GetDexterity), passive2, 3},
        {"skill: vitality", GETTER(GetVitality), passive2, 3},
        {"skill: luck", GETTER(GetLuck), passive2, 3},
        {"skill: health per potion", GETTER(GetHealthPerPotion), passive2, 4},
        {"skill: armour per shield", GETTER(GetArmorPerShield), passive2, 3},
        {"skill: coin", GETTER(GetBonusCoinChance), passive2, 12},
        {"skill: shield", GETTER(GetBonusShieldChance), passive2, 12},
        {"skill: xp", GETTER(GetBonusXPChance), passive2, 12},
        {"skill: potion", GETTER(GetBonusPotionChance), passive2, 12},
        {"skill: not piercing", GETTER(GetArmorPiercing), passive2, 10},

        // Debug offsets.
        {"offset: health", GETTER(GetMaxHealth), offsets, 55},
        {"offset: test health", GETTER(GetMaxHealth), testOffsets, 57},
        {"offset: test armour", GETTER(GetMaxArmor), testOffsets, 5},
        {"offset: armour", GETTER(GetMaxArmor), offsets, 11},
        {"offset: weapon", GETTER(GetWeaponDamage), offsets, 8},
        {"offset: base", GETTER(GetBaseDamage), offsets, 6},
        {"offset: strength has none", GETTER(GetStrength), offsets, 1},
        {"offset: luck has none", GETTER(GetLuck), offsets, 1},
        {"offset: xp", GETTER(GetBonusXPChance), offsets, 15},
        {"offset: shield", GETTER(GetBonusShieldChance), offsets, 15},
        {"offset: potion", GETTER(GetBonusPotionChance), offsets, 15},
        {"offset: coin", GETTER(GetBonusCoinChance), offsets, 15},
        {"offset: health per potion", GETTER(GetHealthPerPotion), offsets, 7},
        {"offset: armour per shield", GETTER(GetArmorPerShield), offsets, 1.5},
        {"offset: piercing", GETTER(GetArmorPiercing), offsets, 15},
        {"offset: durability", GETTER(GetArmorDurability), offsets, 35},
        {"offset: reduce attack", GETTER(GetReduceEnemiesAttack), offsets, 5},
        {"offset: gold", GETTER(GetGoldPerCoin), offsets, 1.5},
        {"offset: upgrade", GETTER(GetUpgradePerShield), offsets, 1.5},
        {"offset: xp per skull", GETTER(GetExperiencePerSkull), offsets, 1.5},
        {"offset: leech", GETTER(GetAttackingGivesHealth), offsets, 5},
        {"offset: poison", GETTER(GetPoisonFor3Turns), offsets, 5},
        {"offset: spikes", GETTER(GetDamageAttackers), offsets, 5},
        {"offset: recover", GETTER(GetRecoverHealthEachTurn), offsets, 5},
        {"offset: cooldown", GETTER(GetReduceCooldown), offsets, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hero for each row also resets the offsets and the enemies, so rows may be added or
        // moved freely.
        std::shared_ptr<Character> hero = HeroWith(c.mods);
        EXPECT_DOUBLE_EQ(c.get(*hero), c.expected);
    }
}

TEST_F(CharacterStatsTest, ReadEveryCallWithoutARefresh) {
    std::shared_ptr<Character> hero = HeroWith({});
    // A new skill starts at level 1 and this one adds its level to dexterity, hence 1 + 1 = 2 in
    // the first check.
    auto skill = SkillRegistry::CreateSkill(2003);
    hero->AddPassiveSkill(skill);
    EXPECT_EQ(hero->GetDexterity(), 2);
    // The level changes after the skill was handed over, and nothing tells the hero. The getter
    // has to read the shared skill info on the call itself to reach 1 + 3 = 4; a total stored when
    // the skill was added would still say 2.
    skill->info->level = 3;
    EXPECT_EQ(hero->GetDexterity(), 4);
    // The same holds for the armour bonus other parts raise (6, the skill's 3, the bonus 3).
    hero->characterInfo->maxArmor = 3;
    EXPECT_EQ(hero->GetMaxArmor(), 12);
}

} // namespace
} // namespace morvane::test
