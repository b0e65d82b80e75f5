#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "World.h"
#include "board/BoardServices.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "platform/Resources.h"

namespace morvane::test {

// The board as the hero asks it: which enemy ids stand on it.
class FakeHeroBoard : public IBoardService {
public:
    void SaveBoard() override {}
    int CountTrophyBlocks() const override { return 0; }
    void ChangeToTrophy(BlockBehaviour&) override {}
    void ResetBoard() override {}
    // Answers from the public set below, so a test puts an enemy on the board by inserting its id;
    // an empty set means no enemies.
    bool HasEnemyWithId(int id) const override { return enemies.count(id) != 0; }
    std::set<int> enemies;
};

// One object serves two interfaces, so SetUp installs it in two slots. The hero's updates go into
// one ordered list, which lets a test check both what was refreshed and in which order. The block
// damage texts and the killed-enemy count are dropped.
class FakeHeroHud : public IGameHudService, public IBlockCombatTexts {
public:
    void ShowPoisonDamage(BlockBehaviour&, int) override {}
    void ShowCounterAttackDamage(BlockBehaviour&, int) override {}
    void ShowFireBreathDamage(BlockBehaviour&, int) override {}
    void UpdateKilledEnemyCountText() override {}
    void UpdateHealthUI() override { calls.push_back("health"); }
    void UpdateExpPointText() override { calls.push_back("expText"); }
    void UpdatExpPointGauge() override { calls.push_back("expGauge"); }
    void ClearExpectedCoinGauge() override { calls.push_back("coinGauge0"); }
    void ClearExpectedUpgradeGauge() override { calls.push_back("upgradeGauge0"); }
    void ClearExpectedExpGauge() override { calls.push_back("expGauge0"); }
    void PoisonedHealth(bool addicted) override { calls.push_back(addicted ? "poisoned" : "cured"); }
    // The amount becomes part of the entry: 3 damage is recorded as "poison 3".
    void ShowHeroPoisonDamage(int damage) override { calls.push_back("poison " + std::to_string(damage)); }
    std::vector<std::string> calls;
};

// Keeps the numbers and type of each logged hit in call order. The string argument is dropped, so
// a test can't compare it here.
class FakeDamageLog : public IDamageLogService {
public:
    struct Entry {
        int turn, hp, maxHp, damage;
        GameLogType type;
    };
    void Log(int turn, const std::string&, int hp, int maxHp, int damage, GameLogType type) override {
        entries.push_back({turn, hp, maxHp, damage, type});
    }
    std::vector<Entry> entries;
};

// A passive skill whose every stat bonus is `bonus` x its level.
class FixturePassiveSkill : public Skill {
public:
    // Shared by all instances and read at the time of the query, so a change also affects skills
    // that already exist. With bonus 2, a level 3 skill gives 6 for every stat.
    static inline int bonus = 1;
    using Skill::Skill;
    int Amount() const { return bonus * Level(); }
    int GetWeaponDamage() const override { return Amount(); }
    int GetLuck() const override { return Amount(); }
    int GetStrength() const override { return Amount(); }
    int GetDexterity() const override { return Amount(); }
    int GetVitality() const override { return Amount(); }
    int GetBaseDamage() const override { return Amount(); }
    int GetDefense() const override { return Amount(); }
    int GetMaxHealth() const override { return Amount(); }
    int GetHealthPerPotion() const override { return Amount(); }
    int GetArmorPerShield() const override { return Amount(); }
    int GetBonusCoinChance() const override { return Amount(); }
    int GetBonusShieldChance() const override { return Amount(); }
    int GetBonusXpChance() const override { return Amount(); }
    int GetBonusPotionChance() const override { return Amount(); }
    void Execute() override { ++executed; }
    // Counts Execute calls on this one instance, unlike the shared bonus.
    int executed = 0;
};

// An active skill that does nothing when used.
class FixtureActiveSkill : public Skill {
public:
    using Skill::Skill;
    void Execute() override {}
};

// A world with the fixture tables, a saved game and fakes for the screens above the hero.
class HeroTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        platform::Resources::Instance().DisableRoot();
        // The tables go into Resources before the managers below load and initialise, so keep this
        // order.
        platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::Short));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
        GameManager& game = GameManager::Instance();
        game.CreateGameInfo();
        // Install hands back a token, kept as a member so that TearDown can reset it while the
        // fake still exists.
        boardToken = game.services.board.Install(board);
        hudToken = game.services.hud.Install(hud);
        textsToken = BoardServices::combatTexts.Install(hud);
        damageLogToken = game.services.damageLog.Install(damageLog);
        // A static outlives the test that changed it, so it is put back to 1 before each test.
        FixturePassiveSkill::bonus = 1;
        RegisterFixtureSkills();
    }

    void TearDown() override {
        // The fakes leave their slots before the world itself is torn down.
        boardToken.Reset();
        hudToken.Reset();
        textsToken.Reset();
        damageLogToken.Reset();
        World::TearDown();
    }

    // Passive 2000-2006 and the active ids 2007-2045 as fixture skills.
    static void RegisterFixtureSkills() {
        for (int id = 2000; id <= 2045; ++id) {
            if (id <= 2006) {
                // Each id gets two factories: one builds a skill from the bare id, the other wraps
                // an existing SkillInfo.
                SkillRegistry::RegisterSkillFromId(
                    id, [](int i) { return std::make_shared<FixturePassiveSkill>(i); });
                SkillRegistry::RegisterSkillFromInfo(id, [](std::shared_ptr<SkillInfo> info) {
                    return std::make_shared<FixturePassiveSkill>(info);
                });
            } else {
                SkillRegistry::RegisterSkillFromId(
                    id, [](int i) { return std::make_shared<FixtureActiveSkill>(i); });
                SkillRegistry::RegisterSkillFromInfo(id, [](std::shared_ptr<SkillInfo> info) {
                    return std::make_shared<FixtureActiveSkill>(info);
                });
            }
        }
    }

    // Unlocks the class at `level` and makes the saved game's hero of it, not yet a Character.
    std::shared_ptr<CharacterInfo> NewHeroRecord(eClassType classType = eClassType::Ranger, int level = 1) {
        GameManager& game = GameManager::Instance();
        // The class has to be unlocked first, because the level is written straight into the entry
        // fetched on the next line.
        game.UnlockClass(classType);
        std::shared_ptr<UnlockedClassInfo> unlocked = game.GetUnlockedClassInfo(classType);
        unlocked->level = level;
        auto record = std::make_shared<CharacterInfo>();
        record->CreateNew("Tester", eDifficulty::Normal);
        record->classInfo = std::make_shared<ClassInfo>();
        // Runs after the level is set, so that the class info is initialised from an entry that
        // already holds it.
        record->classInfo->Init(*unlocked);
        // The saved game and the caller share this record, so later edits through the returned
        // pointer show up in the game too.
        game.GetGameInfo()->characterInfo = record;
        game.Difficulty = eDifficulty::Normal;
        return record;
    }

    // A new run's hero, installed as the current hero.
    std::shared_ptr<Character> NewRunHero(eClassType classType = eClassType::Ranger, int level = 1) {
        auto hero = std::make_shared<Character>(NewHeroRecord(classType, level));
        // The hero becomes the current one before its own Init runs.
        GameManager::Instance().Init(hero);
        hero->Init();
        return hero;
    }

    // Members are destroyed in reverse order, so declaring the fakes ahead of the tokens means a
    // token goes before the fake it was issued for.
    FakeHeroBoard board;
    FakeHeroHud hud;
    FakeDamageLog damageLog;
    Slot<IBoardService>::Token boardToken;
    Slot<IGameHudService>::Token hudToken;
    Slot<IBlockCombatTexts>::Token textsToken;
    Slot<IDamageLogService>::Token damageLogToken;
};

} // namespace morvane::test
