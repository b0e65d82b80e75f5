#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyBlockBuilder.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "support/World.h"

namespace morvane::test {

struct FakeHero : IEnemyHero {
    std::set<int> flasks; // perk and flaw ids held
    std::set<eUpgradeType> upgrades;
    eRaceType race = eRaceType::Human;
    int unseals = 0;

    // The flask type is ignored, so a perk and a flaw with the same id count as the same flask
    // here.
    bool HasFlask(eFlaskType, eFlask flask) const override {
        return flasks.count(static_cast<int>(flask)) != 0;
    }
    bool IsItemUpgraded(eUpgradeType upgrade) const override { return upgrades.count(upgrade) != 0; }
    eRaceType GetRaceType() const override { return race; }
    int GetArmorPiercing() const override { return 0; }
    int GetPoisonFor3Turns() const override { return poison; }
    int poison = 2;
    void UnSealSkillSlot() override { ++unseals; }
};

// Counts the display calls an enemy makes and draws nothing. The armour durability is the one
// value it feeds back, and it stays 0 until a test sets it.
struct FakeView : IEnemyView {
    float durability = 0.0f;
    int statUpdates = 0;
    int fragments = 0;
    int defaultMaterials = 0;
    int outlines = 0;
    std::vector<eDebuff> debuffs;
    bool immune = false;
    // Goes up on each call, even when the value stays the same, so a test can tell a repeated
    // setting from a single one.
    int immuneSets = 0;

    float GetEffectiveArmorDurability() const override { return durability; }
    void UpdateStats() override { ++statUpdates; }
    void CreateFxFragments() override { ++fragments; }
    void AddDebuff(eDebuff debuff) override { debuffs.push_back(debuff); }
    void SetOutlineMaterial() override { ++outlines; }
    void SetDefaultMaterial() override { ++defaultMaterials; }
    void SetActiveImmune(bool active) override {
        immune = active;
        ++immuneSets;
    }
};

// Answers from plain fields that a test sets directly. The moving flag, the number of movers and
// the number of gift candidates are independent, so a test has to keep them consistent itself.
struct FakeBoard : IEnemyBoard {
    std::vector<std::shared_ptr<EnemyBlock>> enemies; // the visible board, in board order
    bool mimicClone = false;
    bool moving = false;
    int movers = 0;
    int listClears = 0;
    int darkGiftCandidates = 0;
    std::vector<int> darkGifts;

    bool AnySpecialBlocksOnBoard(eEnemyType type) const override {
        return std::any_of(enemies.begin(), enemies.end(),
                           [type](const auto& e) { return e->GetEnemyType() == type; });
    }
    bool AnyMimicGroveCloneOnBoard() const override { return mimicClone; }
    // The pointers are a snapshot without ownership; an enemy removed by Leave may be gone while
    // an older list still names it.
    std::vector<EnemyBlock*> GetAllEnemyBlocks() const override {
        std::vector<EnemyBlock*> out;
        for (const auto& e : enemies)
            out.push_back(e.get());
        return out;
    }
    bool AnyBlockMoving() const override { return moving; }
    int MoverCount() const override { return movers; }
    void ClearBlockList() override { ++listClears; }
    int CountDarkGiftCandidates() const override { return darkGiftCandidates; }
    // Notes the chosen index and changes neither the enemies nor the number of candidates.
    void ChangeToDarkGift(int index) override { darkGifts.push_back(index); }
    // Removes by identity, not by kind, and gives up the board's share of the enemy. A caller that
    // still needs it must hold its own pointer.
    void Leave(const EnemyBlock* enemy) {
        std::erase_if(enemies, [enemy](const auto& e) { return e.get() == enemy; });
    }
};

// An empty component whose handle serves as the host for the enemies' actions.
struct RoutineHost : platform::Component {};

// A world with the fixture tables, a run, and fake hero, board and display behind the enemies.
class EnemyWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Content and the hook come before the run is created, in the same order as in the
        // game-screen fixture. The hook returns 5 for any argument, which fixes the schedule.
        LoadContent({});
        DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int) { return 5.0f; };
        GameManager::Instance().CreateGameInfo();
        GameManager::Instance().CreateDungeonInfo();
        EnemyServices& services = EnemyServices::Instance();
        heroToken = EnemyServices::HeroSlot().Install(hero);
        boardToken = EnemyServices::BoardSlot().Install(board);
        host = &platform::Object::CreateWith<RoutineHost>("PlayerManager");
        services.actionHost = host->handle();
    }

    void TearDown() override {
        World::TearDown();
        // Static, so it would carry over into the next test if it were not cleared.
        DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
    }

    // The fixture tables with some balance curves replaced: key -> the value of every turn.
    void LoadContent(const std::map<std::string, int>& curves) {
        // Overrides are laid over the fixture tables before anything is loaded, and both managers
        // are then loaded again, so a test may call this after SetUp to change its curves.
        auto texts = FixtureTables(FixtureCurves::None);
        for (const char* d : {"easy", "normal", "hard", "veryhard"})
            for (const auto& [key, value] : curves) {
                std::string text;
                for (int i = 0; i < 400; ++i)
                    text += std::to_string(value) + "\n";
                // For the key "hp" and "easy" the name is Balances/easy/0/easy_hp_0. The text
                // repeats one value on 400 lines, so the turn makes no difference within that
                // span.
                texts[std::string("Balances/") + d + "/0/" + d + "_" + key + "_0"] = text;
            }
        platform::Resources::Instance().DisableRoot();
        platform::Resources::Instance().PutAll(texts);
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
    }

    // An enemy of the kind with the given stats, on the fake board unless told otherwise.
    std::shared_ptr<EnemyBlock> MakeEnemy(eEnemyType type, int armor, int health, int row = 0,
                                          bool onBoard = true) {
        // Current and maximum values start equal and the column is always 0. The strict Build is
        // used, so a kind that cannot be built throws here.
        auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(static_cast<int>(type), row, 0);
        info->armor = info->maxArmor = armor;
        info->health = info->maxHealth = health;
        auto enemy = SpecialEnemyBlockBuilder(info).Build();
        views.push_back(std::make_unique<FakeView>());
        // The enemy gets a bare pointer while the fixture owns the view. Each view has its own
        // allocation, so adding further enemies does not move it.
        enemy->SetView(views.back().get());
        if (onBoard)
            board.enemies.push_back(enemy);
        return enemy;
    }
    // The cast is unchecked and holds for enemies made by MakeEnemy, whose view is a FakeView.
    FakeView& ViewOf(EnemyBlock& enemy) { return static_cast<FakeView&>(enemy.View()); }

    void ScriptRandom(std::shared_ptr<platform::ScriptedRandom> script) {
        platform::Random::Script("global", std::move(script));
    }

    FakeHero hero;
    FakeBoard board;
    RoutineHost* host = nullptr;
    std::vector<std::unique_ptr<FakeView>> views;
    // Kept as members so the fakes stay installed for the whole test. They are declared after the
    // hero and the board, and so are destroyed before them.
    Slot<IEnemyHero>::Token heroToken;
    Slot<IEnemyBoard>::Token boardToken;
};

} // namespace morvane::test
