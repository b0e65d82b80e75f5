/*
 * Pins the numbers, spellings and text conversions of the game's enums, then checks the block type
 * list and the arithmetic helper. Buffs and debuffs are bit flags, so their tests go from text to
 * a single flag, and from a composite number to its flags and back. The other enum tests fix names
 * and numbers, so a renamed or shifted enumerator fails here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/core/BlockEnums.h"
#include "foundation/core/BlockTypeUtils.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/MathUtill.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"

using namespace morvane;
using namespace morvane::GameEnums;

TEST(GameEnums, BuffAndDebuffFromText) {
    struct Case {
        const char* text;
        eBuff buff;
    };
    const Case kCases[] = {
        {"boostgold", eBuff::BoostGold},
        {"  BoostWeapon ", eBuff::BoostWeapon},
        {"2", eBuff::BoostGold},
        {"3", eBuff::None},
        {"1", eBuff::None},
        {"", eBuff::None},
        {"gold", eBuff::None},
        {"BoostGold, BoostShield", eBuff::None},
        {"+4", eBuff::BoostShield},
    };
    // Case and surrounding spaces are ignored, and a number passes only if it is exactly one
    // declared flag. "3" is 2 | 1 and gives None, while "+4" parses as 4.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetBuffFromString(c.text), c.buff);
    }
    EXPECT_EQ(GetDebuffFromString("lockdown"), eDebuff::Lockdown);
    EXPECT_EQ(GetDebuffFromString("4096"), eDebuff::None);
    EXPECT_EQ(GetDebuffFromString("8192"), eDebuff::Lockdown);
}

TEST(GameEnums, SeparateAndCombine) {
    // 8212 is 8192 + 16 + 4, and the flags come back from the lowest bit up.
    EXPECT_EQ(SeparateCompositeDebuff(eDebuff(8212)),
              (std::vector<eDebuff>{eDebuff::Flame, eDebuff::Poison, eDebuff::Lockdown}));
    EXPECT_TRUE(SeparateCompositeDebuff(eDebuff(4096)).empty());
    EXPECT_TRUE(SeparateCompositeBuff(eBuff(1)).empty());
    // Bits without a declared flag are dropped: 19 yields 2 and 16, and the 1 disappears.
    EXPECT_EQ(SeparateCompositeBuff(eBuff(2 | 16 | 1)),
              (std::vector<eBuff>{eBuff::BoostGold, eBuff::BoostWeapon}));
    EXPECT_EQ(int(CombineSeparateBuff({eBuff::BoostGold, eBuff::BoostWeapon})), 18);
    EXPECT_EQ(CombineSeparateBuff({}), eBuff::None);
    EXPECT_EQ(int(AddDebuff(eDebuff::Flame, eDebuff::Freeze)), 12);
    // Adding is a bitwise or, not a sum: 2 + 2 would be 4, which is BoostShield.
    EXPECT_EQ(AddBuff(eBuff::BoostGold, eBuff::BoostGold), eBuff::BoostGold);
}

TEST(GameEnums, SoundNames) {
    EXPECT_EQ(SoundTypeConverter::ConvertString2eSoundType("XP2"), GameSceneLibrarySounds::xp2);
    EXPECT_EQ(SoundTypeConverter::ConvertString2eSoundType("coin3"), GameSceneLibrarySounds::coin3);
    // An unknown name gives a real sound instead of an error.
    EXPECT_EQ(SoundTypeConverter::ConvertString2eSoundType("no such sound"),
              GameSceneLibrarySounds::potionstart1);
    EXPECT_EQ(int(GameSceneLibrarySounds::heartbeat), 45);
}

TEST(GameEnums, NamesAsWrittenAndNumbersForUndeclared) {
    EXPECT_EQ(EnumToString(eRaceType::Drawf), "Drawf");
    EXPECT_EQ(EnumToString(eClassType::Rouge), "Rouge");
    EXPECT_EQ(EnumToString(eEventType::UPDATE_ARMOOR), "UPDATE_ARMOOR");
    EXPECT_EQ(EnumToString(eWeaponType::nonw), "nonw");
    // An undeclared value prints as its decimal digits.
    EXPECT_EQ(EnumToString(eClassType(117)), "117");
    EXPECT_EQ(int(eEventType::ESCAPE_FROM_BEGINNER), 80);
    EXPECT_EQ(int(eEnemyType::DarkSanta), 138);
    EXPECT_EQ(int(eSkill::MASOCHISM), 2045);
    EXPECT_EQ(int(eUpgradeType::ReduceCooldown), 1018);
    EXPECT_EQ(int(eBlockGuideDefaultBlockType::dark_gift), 27);
}

// The name table comes from the same list as the numbers: no event is left without its name.
TEST(GameEnums, EveryEventIsNamed) {
    for (int id = -1; id <= int(eEventType::ESCAPE_FROM_BEGINNER); ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsDefined(eEventType(id)));
        // Since an undeclared value prints its digits, text that differs from the digits proves a
        // name exists. The loop ends at ESCAPE_FROM_BEGINNER, so an event numbered above it needs
        // a new bound.
        EXPECT_NE(EnumToString(eEventType(id)), std::to_string(id));
    }
    EXPECT_EQ(EnumToString(eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY),
              "SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY");
    EXPECT_EQ(int(eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY), 59);
    EXPECT_EQ(EnumToString(eUIEventType::UPDATE_FLASK), "UPDATE_FLASK");
    EXPECT_EQ(int(eUIEventType::UPDATE_FLASK), 4);
}

TEST(BlockTypeUtils, Excluding) {
    EXPECT_EQ(BlockTypeUtils::GetBlockTypesExcluding({}).size(), 10u);
    EXPECT_EQ(BlockTypeUtils::GetBlockTypesExcluding({}).front(), -1);
    auto some = BlockTypeUtils::GetBlockTypesExcluding({eBlockType::none, eBlockType::chain});
    // The full list is -1 to 8 in ascending order; the two exclusions remove -1 and 5.
    EXPECT_EQ(some, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8}));
}

TEST(MathUtill, Calc) {
    // The argument types choose the overload: integers truncate 3.5 to 3.
    EXPECT_EQ(MathUtill::Calc(7, 2, eOperator::Divide), 3);
    EXPECT_FLOAT_EQ(MathUtill::Calc(7.0f, 2.0f, eOperator::Divide), 3.5f);
    EXPECT_EQ(MathUtill::Calc(7, 2, eOperator::Subtract), 5);
    EXPECT_THROW(MathUtill::Calc(1, 2, eOperator(9)), std::invalid_argument);
    EXPECT_THROW(MathUtill::Calc(1, 0, eOperator::Divide), std::domain_error);
    // Only the integer overload throws on a zero divisor; the float one follows IEEE arithmetic.
    EXPECT_EQ(MathUtill::Calc(1.0f, 0.0f, eOperator::Divide), std::numeric_limits<float>::infinity());
}
