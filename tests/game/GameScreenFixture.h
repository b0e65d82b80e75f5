#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "World.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyManager.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/ContentIds.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "game/GameLoopServices.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "game/TurnStates.h"
#include "hero/Character.h"
#include "hero/StatOffsets.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SavedFile.h"

namespace morvane::test {

// A skill that completes at once when executed (as the bus would hear of it).
class InstantSkill : public Skill {
public:
    using Skill::Skill;
    static inline int executed = 0;
    void Execute() override {
        ++executed;
        Events::Send<eEventType::COMPLETED_SKILL>(*this);
    }
};

// The three choice popups as flags; closing one sends its CLOSED_ event.
class FlagPopups : public IGamePopups {
public:
    std::set<ePopupType> open;
    std::vector<ePopupType> opened;
    bool IsOpen(ePopupType type) const override { return open.count(type) != 0; }
    void Open(ePopupType type) override {
        open.insert(type);
        opened.push_back(type);
    }
    void Close(ePopupType type) {
        open.erase(type);
        switch (type) {
        case ePopupType::ITEM_SHOP:
            Events::Send<eEventType::CLOSED_ITEM_SHOP>();
            break;
        case ePopupType::LEVEL_UP:
            Events::Send<eEventType::CLOSED_LEVELUP>();
            break;
        default:
            Events::Send<eEventType::CLOSED_UPGRADE>();
            break;
        }
    }
};

class CountingTutorials : public IGameTutorials {
public:
    int firstSkull = 0;
    void CheckFirstSkullAppear() override { ++firstSkull; }
};

// The game screen on the fixture tables with a saved game holding a Ranger. A run starts with
// StartNew or Continue; boards are pictures (top line row 5): 'e' a regular skull of damage 2,
// armour 0, health 3; 'c' coin, 's' shield, 'w' sword, 'p' potion.
class GameScreenWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
        for (int id = content::kFirstActiveSkill; id <= content::kLastActiveSkill; ++id) {
            SkillRegistry::RegisterSkillFromId(id, [](int i) { return std::make_shared<InstantSkill>(i); });
            SkillRegistry::RegisterSkillFromInfo(
                id, [](std::shared_ptr<SkillInfo> info) { return std::make_shared<InstantSkill>(info); });
        }
        InstantSkill::executed = 0;
        popupsToken = GameLoopServices::Popups().Install(popups);
        tutorialsToken = GameLoopServices::Tutorials().Install(tutorials);
        GameManager& game = GameManager::Instance();
        game.CreateGameInfo();
        game.UnlockClass(eClassType::Ranger);
        auto record = std::make_shared<CharacterInfo>();
        record->CreateNew("Tester", eDifficulty::Normal);
        record->classInfo = std::make_shared<ClassInfo>();
        record->classInfo->Init(*game.GetUnlockedClassInfo(eClassType::Ranger));
        game.GetGameInfo()->characterInfo = record;
        Events::Subscribe<eEventType::PLAYER_TURN_STATE>(EventHandler<const std::string&>::Keyed(
            this, &kTag, [this](short, const std::string&) { turns.push_back("player"); }));
        Events::Subscribe<eEventType::ENEMY_TURN_STATE>(EventHandler<const std::string&>::Keyed(
            this, &kTag, [this](short, const std::string&) { turns.push_back("enemy"); }));
    }

    void TearDown() override {
        popupsToken.Reset();
        tutorialsToken.Reset();
        StatOffsets::ResetForTests();
        World::TearDown();
    }

    CharacterInfo& HeroRecord() { return *GameManager::Instance().GetGameInfo()->characterInfo; }

    // The game screen's objects; a display test builds the display too.
    virtual void BuildScreen() { BuildGameScene(); }

    void OpenScreen(bool isNewGame) {
        BuildScreen();
        // The screen's own tutorials take the slots when they wake; the counting stand-in
        // takes the turn cycle's back unless the test plays the real ones.
        if (!realTutorials) {
            tutorialsToken.Reset(); // before the new install, which the old token would undo
            tutorialsToken = GameLoopServices::Tutorials().Install(tutorials);
        }
        main = GameMain::instance();
        ASSERT_NE(main, nullptr);
        main->Init(std::make_shared<GameSceneParam>(isNewGame));
        step(); // the first frame
        player = main->playerManager.get();
    }

    void StartNew() { OpenScreen(true); }

    // The saved game goes through game_info.json and back, as the menu's continue reads it.
    void Continue() {
        GameManager& game = GameManager::Instance();
        game.SaveGameInfo();
        auto loaded = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
                  platform::SavedFile::Read::Parsed);
        game.UpdateGameInfo(loaded);
        OpenScreen(false);
    }

    // The run of the data folder's game_info.json, continued with the turn counter it saved.
    void ContinueSavedFile() {
        auto loaded = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
                  platform::SavedFile::Read::Parsed);
        GameManager::Instance().UpdateGameInfo(loaded);
        if (loaded->dungeonInfo)
            TurnManager::Instance().SetTurnCount(loaded->dungeonInfo->turnCount);
        OpenScreen(false);
    }

    struct Special {
        int row, col;
        eEnemyType type;
    };
    // A saved run holding this board, its skulls in the given state.
    void SaveRunWithBoard(const std::array<std::string, 6>& lines, int turnCount = 3,
                          eEnemyState state = eEnemyState::stand_by,
                          const std::vector<Special>& specials = {}) {
        GameManager& game = GameManager::Instance();
        game.CreateDungeonInfo();
        DungeonInfo& run = *game.GetDungeonInfo();
        run.turnCount = turnCount;
        run.specialEnemyAppearenceCountDown = 50;
        std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                rows[size_t(row)].push_back(Cell(lines[size_t(5 - row)][size_t(col)], row, col, state));
        for (const Special& sp : specials) {
            auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(int(sp.type), sp.row, sp.col);
            enemy->damage = 2;
            enemy->armor = enemy->maxArmor = 0;
            enemy->health = enemy->maxHealth = 5;
            enemy->state = int(state);
            rows[size_t(sp.row)][size_t(sp.col)] = enemy;
        }
        run.boardInfos = rows;
        TurnManager::Instance().SetTurnCount(turnCount);
        // A continued hero has its goals and full health from an earlier visit.
        CharacterInfo& hero = HeroRecord();
        hero.health = 20;
    }

    static std::shared_ptr<BlockInfo> Cell(char letter, int row, int col, eEnemyState state) {
        std::shared_ptr<BlockInfo> info;
        if (letter == 'e') {
            auto enemy = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(0, row, col);
            enemy->damage = 2;
            enemy->armor = enemy->maxArmor = 0;
            enemy->health = enemy->maxHealth = 3;
            enemy->armorDurability = 0;
            enemy->state = int(state);
            info = enemy;
        } else {
            eBlockType type = eBlockType::coin;
            if (letter == 's')
                type = eBlockType::shield, info = std::make_shared<ShieldBlockInfo>();
            else if (letter == 'w')
                type = eBlockType::sword, info = std::make_shared<SwordBlockInfo>();
            else if (letter == 'p')
                type = eBlockType::potion, info = std::make_shared<PotionBlockInfo>();
            else
                info = std::make_shared<CoinBlockInfo>();
            info->blockType = int(type);
        }
        info->row = row, info->col = col;
        return info;
    }

    // A move as the tracing and resolution would make it: the traced cells are taken (their
    // enemies slain), the board refills and falls, and the move's end follows. False when the
    // move was refused.
    bool PlayMove(const std::vector<std::pair<int, int>>& cells) {
        if (!player->BeginMove())
            return false;
        Board& board = Board::Instance();
        for (auto [row, col] : cells)
            if (BlockBehaviour* view = board.GetBlockBehaviour(row, col))
                board.RemoveBlock(*view);
        board.FindEmptySpaceAndCreateNewBlocks();
        board.MoveAllBlocks();
        player->HandleEndTurn();
        return true;
    }
    // The first three coins of the bottom row's left, a move that always exists in the pictures.
    bool PlayCoinMove() { return PlayMove({{0, 3}, {0, 4}, {0, 5}}); }

    // Steps until input opens again for a fresh move.
    bool UntilInputOpen(int frames = 3000) {
        return stepUntil([this] { return player->IsInputOpen(); }, frames);
    }

    BlockBehaviour& ViewAt(int row, int col) { return *Board::Instance().GetBlockBehaviour(row, col); }

    static constexpr char kTag = 0;
    GameMain* main = nullptr;
    PlayerManager* player = nullptr;
    FlagPopups popups;
    CountingTutorials tutorials;
    bool realTutorials = false;
    std::vector<std::string> turns;
    Slot<IGamePopups>::Token popupsToken;
    Slot<IGameTutorials>::Token tutorialsToken;
};

} // namespace morvane::test
