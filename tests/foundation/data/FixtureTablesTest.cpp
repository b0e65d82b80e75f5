/*
 * Loads the shared test tables through the platform's resources and pins the values that other
 * rule examples build on. Install chooses the curves and runs both loaders, so a test calls it
 * before touching a manager or formula. Without curves the formulas answer from their models; with
 * short curves they read the curve up to its end and the model after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DataFixture.h"
#include "FixtureTables.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "platform/Resources.h"

namespace morvane {
namespace {

using platform::LogLevel;
using platform::Resources;

// The shared test content loads through the platform's resources without a complaint and
// holds the values the rule examples assume.
class FixtureTablesTest : public testing::DataFixture {
protected:
    // The content must be in place before the loaders run, because they read it during these
    // calls. PutAll comes after the root is disabled, and the balance curves are initialized last.
    void Install(test::FixtureCurves curves) {
        ResourceText::SetSource({}); // read what the platform's resources hold
        Resources::Instance().DisableRoot();
        Resources::Instance().PutAll(test::FixtureTables(curves));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
    }
    // Resources are outside the base fixture's care, so they are reset here. Otherwise the shared
    // tables would still be there for later tests.
    void TearDown() override {
        Resources::Instance().Reset();
        DataFixture::TearDown();
    }
};

TEST_F(FixtureTablesTest, LoadsCleanlyWithTheExampleValues) {
    Install(test::FixtureCurves::None);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
    EXPECT_TRUE(Lines(LogLevel::Warning).empty());
    const DataManager& d = DataManager::Instance();
    EXPECT_EQ(d.classDatas.Count(), 10u);
    EXPECT_EQ(d.dicSpecialEnemyDatas.Count(), 39u);
    EXPECT_EQ(d.dicItemDatas.Count(), 240u);
    EXPECT_EQ(d.GetItemData(339)->type, 4);
    EXPECT_EQ(d.GetSkillData(2000)->val, 4);
    EXPECT_EQ(d.GetSkillData(test::kFixtureVolleySkill)->cooldown, 8);
    EXPECT_EQ(d.GetSkillData(test::kFixtureVolleySkill)->max_cooldown, 2);
    EXPECT_EQ(d.GetSkillData(test::kFixtureFireballSkill)->cooldown, 5);
    // The f suffix is needed: 2.7 has no exact binary form, so the float and the double nearest to
    // it differ and would not compare equal.
    EXPECT_EQ(d.GetUpgradeData(test::kFixtureWeaponUpgrade)->val, 2.7f);
    EXPECT_EQ(d.GetUpgradeData(test::kFixtureGoldUpgrade)->val, 0.5f);
    ASSERT_NE(d.GetBlockProbabilityData(eDifficulty::Normal), nullptr);
    EXPECT_EQ(d.GetBlockProbabilityData(eDifficulty::Normal)->sword, 30);
    // No curves: the models answer.
    EXPECT_EQ(FormulaManager::Instance().EnemyArmorFormula(150, 0), 17);
    // The goal is not a whole number, and the cast drops its fraction: anything from 64 up to but
    // not including 65 passes.
    EXPECT_EQ(int(FormulaManager::Instance().GetNextGoldGoal(10, 1)), 64);
}

TEST_F(FixtureTablesTest, ShortCurvesEndWhereTheExamplesSay) {
    Install(test::FixtureCurves::Short);
    FormulaManager& f = FormulaManager::Instance();
    EXPECT_EQ(f.EnemyArmorFormula(99, 0), 99);
    // The drop from 99 to 14 shows the switch: turn 99 is the last read from the curve, and turn
    // 100 comes from the model.
    EXPECT_EQ(f.EnemyArmorFormula(100, 0), 14);
    EXPECT_EQ(f.GetNextExpGoal(20, 2), 19);
    // Goals count from 1, so 20 reads the curve's value 19 and 21 is the first from the model,
    // about 238. The expected value repeats the model's expression to allow an exact comparison.
    EXPECT_EQ(f.GetNextExpGoal(21, 2), std::exp(21 * 0.085) * 40);
    EXPECT_EQ(BalanceManager::Instance().GetList("special_enemy_appearance", eDifficulty::Hard).size(), 100u);
}

} // namespace
} // namespace morvane
