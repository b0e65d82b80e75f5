/*
 * Restores a saved run with enemies on it, executes one skill straight from the registry and
 * checks the board once it has settled. Set-up registers the skill and collects the ids of
 * completed skills in a list, which the test polls while it steps frames. Enemy values are changed
 * in the saved records, so this has to come after the board is saved and before the run continues
 * from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameScreenFixture.h"
#include "board/Block.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "hero/skills/SkillExplosiveArmor.h"

namespace morvane::test {
namespace {

// Explosive Armor with the real enemies: armour before health, the slain Lich's reliquary in its
// cell (not refilled), and the turn going on once the board has settled.
class SkillsOnTheGameScreen : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        SkillRegistry::RegisterSkillFromId(2013,
                                           [](int id) { return std::make_shared<SkillExplosiveArmor>(id); });
        Events::Subscribe<eEventType::COMPLETED_SKILL>(EventHandler<Skill*>::Keyed(
            this, &kTag, [this](short, Skill* s) { completed.push_back(s->Id()); }));
    }
    // The cast gives null for a cell without an enemy and the test dereferences the result at
    // once, so ask only for cells saved as enemies.
    std::shared_ptr<EnemyBlockInfo> SavedEnemy(int row, int col) {
        return std::dynamic_pointer_cast<EnemyBlockInfo>(
            GameManager::Instance().GetDungeonInfo()->boardInfos[size_t(row)][size_t(col)]);
    }
    std::vector<int> completed;
};

TEST_F(SkillsOnTheGameScreen, ExplosiveArmorSlaysThroughArmourAndLeavesTheLichsReliquary) {
    SaveRunWithBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eeeccc"}, 3, eEnemyState::stand_by,
                     {{2, 2, eEnemyType::Lich}});
    SavedEnemy(0, 0)->health = SavedEnemy(0, 0)->maxHealth = 2; // slain
    SavedEnemy(0, 1)->armor = SavedEnemy(0, 1)->maxArmor = 1;   // armour takes one, health one
    SavedEnemy(2, 2)->health = SavedEnemy(2, 2)->maxHealth = 2; // the Lich, slain
    // A hit of 2 fits all results below: 2 health is slain, 1 armour with 3 health leaves 0 and 2,
    // and 3 bare health leaves 1.
    HeroRecord().armor = 2.0f;
    Continue();
    ASSERT_TRUE(UntilInputOpen());
    // Taken before the skill runs: the reference to a destroyed block turns null, while its cell
    // may hold another block by then.
    BlockRef slain(&ViewAt(0, 0)), struck(&ViewAt(0, 1)), bare(&ViewAt(0, 2)); // bare: no armour
    SkillRegistry::CreateSkill(2013)->Execute();
    EXPECT_FALSE(player->IsInputOpen());
    ASSERT_TRUE(stepUntil([this] { return !completed.empty(); }, 3000));
    stepFrames(60);
    EXPECT_EQ(completed, std::vector<int>{2013});
    EXPECT_TRUE(player->IsInputOpen()) << "the turn goes on";
    EXPECT_FLOAT_EQ(HeroRecord().armor, 2.0f);
    EXPECT_EQ(slain.get(), nullptr);
    ASSERT_NE(struck.get(), nullptr);
    EXPECT_EQ(struck.get()->GetEnemyBlock()->GetBlockInfo()->armor, 0);
    EXPECT_EQ(struck.get()->GetHealth(), 2);
    ASSERT_NE(bare.get(), nullptr);
    EXPECT_EQ(bare.get()->GetHealth(), 1);
    BlockBehaviour& lichCell = ViewAt(2, 2);
    EXPECT_EQ(lichCell.BlockType(), eBlockType::coin);
    EXPECT_TRUE(lichCell.GetBlock()->blockInfo->isReliquary) << "the reliquary holds the Lich's cell";
    EXPECT_EQ(Board::MoverCount(), 0);
}

} // namespace
} // namespace morvane::test
