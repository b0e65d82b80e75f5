/*
 * Checks how an enemy record is turned into an enemy object. The strict path, Build, picks the
 * class by the record's enemy type and throws when there is no such class or the record is of the
 * wrong kind. The path for saved games, BuildFromSave, instead reports a damaged record and turns
 * it into a regular enemy with the same stats. The records come from the factory when they should
 * be sound and are filled by hand when they should be broken.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "EnemyFixture.h"
#include "enemies/RegularEnemyBlock.h"
#include "enemies/special/SpecialEnemyArmoured.h"
#include "enemies/special/SpecialEnemyAssessin.h"
#include "enemies/special/SpecialEnemyBoss.h"
#include "enemies/special/SpecialEnemyDarkSanta.h"
#include "enemies/special/SpecialEnemyFlame.h"
#include "enemies/special/SpecialEnemyPumpkinKing.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane::test {
namespace {

class EnemyBlockBuilderTest : public EnemyWorld {
protected:
    // Takes the strict path, so exceptions reach the test.
    std::shared_ptr<EnemyBlock> Built(const std::shared_ptr<EnemyBlockInfo>& info) {
        return SpecialEnemyBlockBuilder(info).Build();
    }
};

TEST_F(EnemyBlockBuilderTest, EveryKindOfTheTableHasItsOwnClass) {
    // Serves for reading the constructor table and builds nothing, so it can do without a record.
    // The 40 entries are the regular enemy and 39 special kinds.
    const EnemyBlock::EnemyBlockBuilder builder(nullptr);
    ASSERT_EQ(builder.enemyConstructors.size(), 40u);
    // Two kinds that shared a class would leave fewer than 40 names in the set.
    std::set<std::string> classes;
    for (const auto& [type, make] : builder.enemyConstructors) {
        SCOPED_TRACE(static_cast<int>(type));
        auto enemy = Built(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(static_cast<int>(type)));
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->GetEnemyType(), type);
        EXPECT_EQ(enemy->countdown, 5);
        EXPECT_EQ(enemy->specialEnemyData != nullptr, type != eEnemyType::Regular);
        // typeid gives the real class when applied to a reference to a polymorphic object; applied
        // to the shared pointer it would give the same name for each kind.
        const EnemyBlock& made = *enemy;
        classes.insert(typeid(made).name());
    }
    EXPECT_EQ(classes.size(), 40u);
    // The count above would still hold if two classes were swapped, so a few ids are tied to their
    // classes here. Each built enemy dies with its statement; the cast is tested and not kept.
    EXPECT_TRUE(
        dynamic_cast<RegularEnemyBlock*>(Built(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0)).get()));
    EXPECT_TRUE(dynamic_cast<SpecialEnemyFlame*>(
        Built(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(106)).get()));
    EXPECT_TRUE(dynamic_cast<SpecialEnemyAssessin*>(
        Built(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(115)).get()));
    EXPECT_TRUE(dynamic_cast<SpecialEnemyPumpkinKing*>(
        Built(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(137)).get()));
}

TEST_F(EnemyBlockBuilderTest, BuildRefusesATypeWithoutAClass) {
    auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(100);
    // The id stays at 100, a valid kind, so the failure shows that the enemy type chooses the
    // class.
    info->enemyType = 150;
    try {
        Built(info);
        FAIL() << "built an unknown type";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "잘못된 적 타입입니다: 150");
    }
    auto plain = std::make_shared<EnemyBlockInfo>();
    plain->blockType = 1;
    // 137 has a class, but that class needs a PumpkinKingEnemyBlockInfo, and this is the plain
    // base record.
    plain->id = plain->enemyType = 137;
    EXPECT_THROW(Built(plain), std::invalid_argument) << "a PumpkinKing needs its own record";
}

TEST_F(EnemyBlockBuilderTest, ADamagedSavedCellBecomesARegularEnemyWithItsStats) {
    struct Case {
        const char* name;
        std::shared_ptr<EnemyBlockInfo> info;
    };
    // Each record is broken in one way: a type without a class, a rare kind in a plain record, and
    // a valid type 104 whose id 999 is in no table.
    auto unknownType = std::make_shared<EnemyBlockInfo>();
    unknownType->id = unknownType->enemyType = 150;
    auto wrongRareClass = std::make_shared<EnemyBlockInfo>();
    wrongRareClass->id = wrongRareClass->enemyType = 138;
    wrongRareClass->isRare = true;
    auto unknownSpecialId = std::make_shared<EnemyBlockInfo>();
    unknownSpecialId->enemyType = 104;
    unknownSpecialId->id = 999;
    const Case cases[] = {{"an unknown enemy type", unknownType},
                          {"a DarkSanta saved as a plain enemy record", wrongRareClass},
                          {"a special kind whose id has no table row", unknownSpecialId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.info->blockType = 1;
        c.info->row = 2;
        c.info->col = 3;
        // Three different numbers, so that a stat written into the wrong field would show.
        c.info->damage = 4;
        c.info->armor = 5;
        c.info->health = 6;
        expectError("Saved enemy cell rebuilt as a regular enemy");
        auto enemy = SpecialEnemyBlockBuilder(c.info).BuildFromSave();
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(dynamic_cast<RegularEnemyBlock*>(enemy.get()));
        // Compares pointers: the record is repaired in place, its type set back to Regular and its
        // rare mark cleared, and not replaced by a copy.
        EXPECT_EQ(enemy->BlockInfo(), c.info) << "the cell keeps its record";
        EXPECT_EQ(enemy->GetEnemyType(), eEnemyType::Regular);
        EXPECT_FALSE(enemy->BlockInfo()->isRare);
        EXPECT_EQ(enemy->BlockInfo()->damage, 4);
        EXPECT_EQ(enemy->BlockInfo()->armor, 5);
        EXPECT_EQ(enemy->GetHealth(), 6);
        EXPECT_EQ(enemy->Row(), 2);
    }
}

TEST_F(EnemyBlockBuilderTest, ASoundSavedCellIsBuiltAsItsKind) {
    auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(126, 1, 1);
    EXPECT_TRUE(dynamic_cast<SpecialEnemyArmoured*>(SpecialEnemyBlockBuilder(info).BuildFromSave().get()));
    // 138 failed above in a plain record. The factory gives it the record class it needs, so here
    // it stays a DarkSanta and is not turned into a regular enemy.
    auto santa = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(138, 1, 1);
    EXPECT_TRUE(dynamic_cast<SpecialEnemyDarkSanta*>(SpecialEnemyBlockBuilder(santa).BuildFromSave().get()));
}

} // namespace
} // namespace morvane::test
