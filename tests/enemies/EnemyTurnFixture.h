/*
 * Builds a real board, hero and enemy turn controller so that tests can run enemy turns frame by
 * frame. SetUp loads the tables, creates the game records, the board and the hero, and installs
 * recorders for movers, display and combat texts. A test then usually calls FixRolls, MakeBoard
 * and HeroWith, starts a turn or a single step, and reads the manager, the hero, movers and hud.
 * Tests that walk a table call Fresh to rebuild the world between rows, and TearDown undoes the
 * static settings so that nothing reaches the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyGameServices.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTurnServices.h"
#include "enemies/Reliquary.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "hero/StatOffsets.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/ui/Graphic.h"
#include "support/World.h"

namespace morvane::test {

// The board is given this constant hero instead of the real one, so the values set by HeroWith do
// not reach it through this interface.
struct TurnBoardHero : IBoardCharacter {
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return eRaceType::Human; }
};

// A component that exists so a plain object can run the Fly routines.
struct MoverHost : platform::Component {};

// Reward movers that fly for 0.1 s of game time and then land, as the mover generator's do.
struct LandingMovers : IRewardMoverGenerator {
    struct Made {
        int row, col;
        eMoverType type;
    };
    // Requests in the order they came, kept even when the host is gone and nothing can fly.
    std::vector<Made> made;
    platform::Handle<MoverHost> host;

    static platform::Co Fly();
    void Generate(int row, int col, eMoverType type) override {
        made.push_back({row, col, type});
        // Generate does not raise the board's mover count, so whoever asks for a mover must have
        // counted it already; Fly only takes it off again.
        if (MoverHost* h = host.get())
            h->StartRoutine(Fly());
    }
    int Count(eMoverType type) const {
        int n = 0;
        for (const Made& m : made)
            n += m.type == type;
        return n;
    }
};

// Both interfaces write to one list, so a test can check the order of calls across them. An entry
// starts with a word for its kind and ends with the number or id that was shown. Blunt texts are
// only counted.
struct RecordingTurnHud : IEnemyTurnHud, IEnemyCombatTexts {
    std::vector<std::string> calls;
    int bluntTexts = 0;
    void ShowDefenceDamageText(const std::string& text) override { calls.push_back("absorbed " + text); }
    void PlayShieldBroken(int absorbed) override { calls.push_back("broken " + std::to_string(absorbed)); }
    void ShowDamageText(const std::string& text, float) override { calls.push_back("damage " + text); }
    void ShowBluntText(BlockBehaviour&, int) override { ++bluntTexts; }
    void ShowDevourerText(BlockBehaviour& devourer, eItemType type, int id) override {
        calls.push_back("devourer " + std::to_string(devourer.Row()) + "," + std::to_string(devourer.Col()) +
                        " " + std::to_string(int(type)) + " " + std::to_string(id));
    }
};

// Answers fixed draws: every roll of 0..99 gives `roll`, every [0, 1] value `value`, and the
// reward pauses their lower end.
struct FixedRandom : platform::RandomSource {
    int roll = 0;
    float unit = 1.0f;
    // The fixed roll is forced into the requested range, whose upper end is exclusive: a roll of
    // 50 stays 50 for Range(0, 100) but becomes 3 for Range(0, 4). The range must not be empty,
    // since clamp needs its low bound at or below the high one.
    int Range(int a, int b) override { return std::clamp(roll, a, b - 1); }
    float Range(float a, float) override { return a; }
    float value() override { return unit; }
    platform::Vector2 insideUnitCircle() override { return {}; }
    platform::Vector3 insideUnitSphere() override { return {}; }
    int Next() override { return 0; }
    int Next(int a, int) override { return a; }
    double NextDouble() override { return 0.0; }
    void NextBytes(uint8_t* out, size_t n) override { std::fill(out, out + n, uint8_t(0)); }
};

// The real board and hero with the enemy turn controller on the game screen. Boards are
// pictures as in the board tests (top line is row 5); every enemy letter is a regular skull
// of damage 2, armour 0, health 3, ready to attack, unless a test changes it.
class EnemyTurnWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The tables have to be in Resources before DataManager loads them.
        platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
        // A fixed answer keeps the appearance of special enemies predictable. The hook is static,
        // so TearDown clears it.
        DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int) { return 10.0f; };
        GameManager& game = GameManager::Instance();
        game.CreateGameInfo();
        game.CreateDungeonInfo();
        game.Difficulty = eDifficulty::Normal;
        BlockTypeSelector::Instance().Init(eDifficulty::Normal);
        services = std::make_unique<EnemyGameServices>();
        container = &platform::Object::Create("Board");
        Board::Instance().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"),
                                     std::make_shared<TurnBoardHero>());
        hero = NewHero();

        moverHost = &platform::Object::CreateWith<MoverHost>("PlayerManager");
        movers.host = moverHost->handle<MoverHost>();
        moversToken = EnemyTurnServices::Movers().Install(movers);
        hudToken = EnemyTurnServices::Hud().Install(hud);
        textsToken = EnemyTurnServices::Texts().Install(hud);

        platform::Object& screen = platform::Object::Create("GameScene");
        manager = &screen.addComponent<EnemyManager>();
        dim = &platform::Object::Create("dimGo", &screen);
        dim->addComponent<platform::Image>();
        dim->setActive(false);
        banner = &platform::Object::Create("monsterAttackForGo", &screen);
        banner->setActive(false);
        manager->dimGo = dim->handle();
        manager->monsterAttackForGo = banner->handle();
        manager->Init(hero);
        manager->onEndTurn = [this] { ++endTurns; };
    }

    void TearDown() override {
        // The offsets are static and HeroWith shifts them, so they must not carry over into the
        // next test. The slots are given up next, before the services and the world go down.
        StatOffsets::ResetForTests();
        moversToken.Reset();
        hudToken.Reset();
        textsToken.Reset();
        services.reset();
        World::TearDown();
        DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
    }

    // A fresh world for each case of a table after the first.
    void Fresh(bool first) {
        // The test framework has already run SetUp for the first row, so only later rows rebuild
        // the world. Callers pass &c == cases, which holds for the first element alone. The
        // recorders and the counter are cleared here because SetUp does not reset them.
        if (first)
            return;
        TearDown();
        endTurns = 0;
        hud = {};
        movers.made.clear();
        SetUp();
    }

    std::shared_ptr<Character> NewHero() {
        GameManager& game = GameManager::Instance();
        // The class has to be unlocked before it is looked up, because the result is dereferenced
        // below.
        game.UnlockClass(eClassType::Ranger);
        auto unlocked = game.GetUnlockedClassInfo(eClassType::Ranger);
        auto record = std::make_shared<CharacterInfo>();
        record->CreateNew("Tester", eDifficulty::Normal);
        record->classInfo = std::make_shared<ClassInfo>();
        // The hero gets a ClassInfo of its own, initialised from the unlocked one. The record
        // around it is shared between the game info and the Character.
        record->classInfo->Init(*unlocked);
        game.GetGameInfo()->characterInfo = record;
        auto made = std::make_shared<Character>(record);
        game.Init(made);
        made->Init();
        return made;
    }

    // Sets the hero's armour, health and the statistics the turn reads.
    void HeroWith(float armor, int health, int durability = 0, int thorns = 0, int blunt = 0) {
        hero->SetArmor(armor);
        hero->SetHealth(health);
        // Each offset moves by the difference between the wanted value and what the getter reports
        // now, so the getter ends at the wanted value whatever the class or an earlier call
        // contributed. If it reports 30 and 100 is wanted, the offset grows by 70.
        StatOffsets::optionalArmorDurability += durability - hero->GetArmorDurability();
        StatOffsets::optionalDamageAttckers += thorns - hero->GetDamageAttackers();
        StatOffsets::optionalReduceEnemiesAttack += blunt - hero->GetReduceEnemiesAttack();
    }

    struct Special {
        int row, col;
        eEnemyType type;
    };
    // A board of the picture: 'e' a regular skull, 'c' a coin, 's' a shield; the specials
    // listed take their cells (damage 2, health 5).
    void MakeBoard(const std::array<std::string, 6>& lines, const std::vector<Special>& specials = {}) {
        std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col) {
                // The picture is read from the bottom up: row 0 comes from the last string, index
                // 5 - 0, and the column is the letter's place in it.
                const char letter = lines[size_t(5 - row)][size_t(col)];
                std::shared_ptr<BlockInfo> info;
                if (letter == 'e') {
                    auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0, row, col);
                    enemy->damage = 2;
                    enemy->armor = enemy->maxArmor = 0;
                    enemy->health = enemy->maxHealth = 3;
                    enemy->armorDurability = 0;
                    info = enemy;
                } else {
                    // Letters other than 'e' and 's' all become coins.
                    info = letter == 's' ? std::shared_ptr<BlockInfo>(std::make_shared<ShieldBlockInfo>())
                                         : std::make_shared<CoinBlockInfo>();
                    info->blockType = int(letter == 's' ? eBlockType::shield : eBlockType::coin);
                }
                info->row = row, info->col = col;
                rows[size_t(row)].push_back(info);
            }
        // A special replaces whatever the picture put in its cell, so this runs after the cells
        // are filled.
        for (const Special& sp : specials) {
            auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(int(sp.type), sp.row, sp.col);
            enemy->damage = 2;
            enemy->armor = enemy->maxArmor = 0;
            enemy->health = enemy->maxHealth = 5;
            rows[size_t(sp.row)][size_t(sp.col)] = enemy;
        }
        // The board is created from these records, so they have to be stored first. The states
        // belong to the views and can only be set afterwards; a test that wants a skull on
        // stand-by changes it after MakeBoard.
        GameManager::Instance().GetDungeonInfo()->boardInfos = rows;
        Board::Instance().CreateBoardFromGameInfo();
        for (BlockBehaviour* view : Board::Instance().GetAllEnemyBlockBehaviours())
            view->SetEnemyState(eEnemyState::ready_for_attack);
    }

    // The reliquary coin in the cell, or null.
    CoinBlockInfo* ReliquaryAt(int row, int col) {
        BlockBehaviour* view = Board::Instance().GetBlockBehaviour(row, col);
        // Three signs must agree before a cell counts: a coin record, its reliquary flag, and the
        // Reliquary component on the view.
        auto* coin = view ? dynamic_cast<CoinBlockInfo*>(view->GetBlock()->blockInfo.get()) : nullptr;
        return coin && coin->isReliquary && view->getComponent<Reliquary>() ? coin : nullptr;
    }

    EnemyBlock& EnemyAt(int row, int col) {
        BlockBehaviour* view = Board::Instance().GetBlockBehaviour(row, col);
        // The cell must hold an enemy for the returned reference to be valid; the message names
        // the cell when it does not.
        EXPECT_TRUE(view && view->GetEnemyBlock()) << "no enemy in (" << row << "," << col << ")";
        return *dynamic_cast<EnemyBlock*>(view->GetBlock());
    }
    BlockBehaviour& ViewAt(int row, int col) { return *Board::Instance().GetBlockBehaviour(row, col); }

    void AddDebuff(BlockBehaviour& view, eDebuff type, int damage = 0) {
        auto info = std::make_shared<DebuffInfo>();
        info->debuffType = type;
        info->damage = damage;
        info->duration = 3;
        info->stack = 1;
        view.AddDebuff(info);
    }

    std::shared_ptr<FixedRandom> FixRolls(int roll, float unit) {
        auto fixed = std::make_shared<FixedRandom>();
        fixed->roll = roll;
        fixed->unit = unit;
        // The returned object is the one installed, so a test can change the roll or the unit
        // value later without scripting the stream again.
        platform::Random::Script("global", fixed);
        return fixed;
    }

    // Runs one whole enemy turn and steps a generous while past it.
    void RunTurn(int frames = 600) {
        // This only starts the turn; it advances as the frames below are stepped.
        manager->StartEnemyTurn();
        stepFrames(frames);
    }

    std::unique_ptr<EnemyGameServices> services;
    // These raw pointers do not own their objects and hold good from SetUp to the next TearDown.
    platform::Object* container = nullptr;
    platform::Object* dim = nullptr;
    platform::Object* banner = nullptr;
    MoverHost* moverHost = nullptr;
    EnemyManager* manager = nullptr;
    std::shared_ptr<Character> hero;
    LandingMovers movers;
    RecordingTurnHud hud;
    int endTurns = 0;
    // Declared after movers and hud, the tokens are destroyed before the objects they installed.
    Slot<IRewardMoverGenerator>::Token moversToken;
    Slot<IEnemyTurnHud>::Token hudToken;
    Slot<IEnemyCombatTexts>::Token textsToken;
};

} // namespace morvane::test
