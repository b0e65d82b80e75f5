#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "World.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/records/DungeonInfo.h"

namespace morvane::test {

// An enemy model with plain rules, standing in for the enemies layer: regular enemies get
// damage 2, armour 1, health 3; special ones health 10.
class FakeEnemy : public EnemyBlockBase {
public:
    using EnemyBlockBase::EnemyBlockBase;
    int regularStats = 0, specialStats = 0, minionLooks = 0, readyLooks = 0;

    void SetHealth(int hp) override {
        GetBlockInfo()->health = hp < 0 ? 0 : hp;
        expectedHp = GetBlockInfo()->health;
    }
    void Die() override {}
    void TakeDamage(int damage) override { SetHealth(GetHealth() - damage); }
    void ExpectedHitDamage(int damage) override { expectedDamage = damage; }
    void ClearExpectedHitDamage() override { expectedDamage = 0; }
    void ApplyFormulaStatRegularEnemy() override;
    void ApplyFormulaStatSpecialEnemy() override;
    void UpdateReadyForAttack() override { ++readyLooks; }
    void UpdateSpecialReadyForAttack() override { ++readyLooks; }
    void ChangeToPumpkinKingMinion() override { ++minionLooks; }
};

class FakeEnemyBuilder : public IEnemyBlockBuilder {
public:
    int built = 0;
    std::shared_ptr<EnemyBlockBase> Build(std::shared_ptr<EnemyBlockInfo> info) override {
        ++built;
        return std::make_shared<FakeEnemy>(std::move(info));
    }
};

// Counts appearances into the run record the way the real manager does.
class FakeSpecialRegistry : public ISpecialEnemyRegistry {
public:
    std::shared_ptr<EnemyBlockBase> waiting;
    std::vector<std::shared_ptr<EnemyBlockBase>> listed;
    std::vector<std::shared_ptr<EnemyBlockBase>> restored;
    int immuneRefreshes = 0;

    std::shared_ptr<EnemyBlockBase> GetWaitingSpecialBlock() override { return waiting; }
    void ClearWaitingSpecialBlock() override { waiting.reset(); }
    void AddList(std::shared_ptr<EnemyBlockBase> enemy) override;
    void AddRestored(std::shared_ptr<EnemyBlockBase> enemy) override { restored.push_back(std::move(enemy)); }
    void UpdateImmuneEnemies() override { ++immuneRefreshes; }
};

class FakeHero : public IBoardCharacter {
public:
    std::vector<eFlask> flasks;
    bool HasFlask(eFlaskType, eFlask flask) const override {
        for (eFlask f : flasks)
            if (f == flask)
                return true;
        return false;
    }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return race; }
    int GetPoisonFor3Turns() const override { return poisonDamage; }
    int GetBaseDamage() const override { return baseDamage; }
    void SetArmor(float value) override { armor = value; }
    void AddWeakDebuff() override { ++weakDebuffs; }
    void SealSkillSlot() override { ++seals; }

    eRaceType race = eRaceType::Human;
    int poisonDamage = 1;
    int baseDamage = 4;
    float armor = 5.0f;
    int weakDebuffs = 0;
    int seals = 0;

    // What the reward movers read and change.
    float goldPerCoin = 1.0f, armorPerShield = 2.0f, upgradePerShield = 3.0f, experiencePerSkull = 5.0f;
    int maxArmor = 10, healthPerPotion = 4, health = 10, maxHealth = 40;
    bool poisoned = false;
    float GetGoldPerCoin() const override { return goldPerCoin; }
    float GetArmorPerShield() const override { return armorPerShield; }
    float GetUpgradePerShield() const override { return upgradePerShield; }
    float GetArmor() const override { return armor; }
    int GetMaxArmor() const override { return maxArmor; }
    void IncreaseArmor(float value) override { armor += value; }
    int GetHealthPerPotion() const override { return healthPerPotion; }
    int GetHealth() const override { return health; }
    int GetMaxHealth() const override { return maxHealth; }
    void IncreaseHealth(int value) override { health = std::min(maxHealth, health + value); }
    float GetExperiencePerSkull() const override { return experiencePerSkull; }
    bool HasDebuff(eDebuff type) const override { return type == eDebuff::Poison && poisoned; }
    void RemoveDebuff(eDebuff type) override {
        if (type == eDebuff::Poison)
            poisoned = false;
    }
};

// A world with the fixture tables, a run in progress, the fakes installed and a board of
// 6 x 6 initialised on a container object. Boards are drawn as six lines of letters, the top
// line being row 5:
//   c coin  e enemy  E special enemy (Boss)  p potion  s shield  w sword  h chain
//   t trophy  k pumpkin  d dark gift  r reliquary coin  . empty
class BoardWorld : public World {
protected:
    void SetUp() override;
    void TearDown() override;

    Board& board() { return Board::Instance(); }
    // Builds the board from the picture (through the saved-board rebuild, then empties '.').
    void MakeBoard(const std::array<std::string, 6>& lines);
    // The saved records of a picture, row 0 first.
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> Records(const std::array<std::string, 6>& lines);
    // The picture of the visible board (same letters).
    std::array<std::string, 6> Picture();
    // Each block's object in the cell its record names, its model in the block list, and every
    // listed model on the grid.
    void ExpectInvariant();
    BlockBehaviour& At(int row, int col);
    DungeonInfo& SavedRun();

    platform::Object* container = nullptr;
    std::shared_ptr<FakeEnemyBuilder> builder = std::make_shared<FakeEnemyBuilder>();
    std::shared_ptr<FakeSpecialRegistry> registry = std::make_shared<FakeSpecialRegistry>();
    std::shared_ptr<FakeHero> hero = std::make_shared<FakeHero>();
    Slot<IEnemyBlockBuilder>::Token builderToken;
    Slot<ISpecialEnemyRegistry>::Token registryToken;
};

char LetterOf(const BlockBehaviour& b);

} // namespace morvane::test
