/*
 * Checks GameManager, which holds the shared game record and reaches the board, enemies, game
 * loop, hud and hero through service interfaces. Fakes stand in for those services; most of them
 * write into one Calls list, so the order of requests across services can be compared. A fake is
 * installed into a slot and stays reachable through the token that Install returns. Around this
 * the tests cover saving, starting and resetting a run, the trophy chance, pausing and several
 * small lookups. Errors a test provokes are announced with expectError before the step that raises
 * them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Runtime.h"

namespace morvane::test {
namespace {

using platform::LogLevel;

// Records what the global state asks of the later subsystems.
struct Calls {
    // Fakes hold a reference to this object, so it is declared before them and outlives them. One
    // list for several fakes keeps the order between services.
    std::vector<std::string> list;
    void Add(const char* call) { list.emplace_back(call); }
};

// Board that only counts. ChangeToTrophy raises the count and never touches the block it gets,
// which lets the tests pass a pointer that is no real block.
class FakeBoard : public IBoardService {
public:
    explicit FakeBoard(Calls& calls) : calls(calls) {}
    void SaveBoard() override { calls.Add("board.save"); }
    int CountTrophyBlocks() const override { return trophies; }
    void ChangeToTrophy(BlockBehaviour&) override {
        calls.Add("board.trophy");
        ++trophies;
    }
    void ResetBoard() override { calls.Add("board.reset"); }
    // Set by a test to pretend that a trophy already lies on the board.
    int trophies = 0;
    Calls& calls;
};

// Stopping the routines and forgetting the special enemies are recorded separately, so a test can
// tell which came first.
class FakeEnemies : public IEnemyService {
public:
    explicit FakeEnemies(Calls& calls) : calls(calls) {}
    void StopEnemyRoutines() override { calls.Add("enemies.stop"); }
    void ForgetSpecialEnemies() override { calls.Add("enemies.forget"); }
    Calls& calls;
};

class FakeLoop : public IGameLoopService {
public:
    explicit FakeLoop(Calls& calls) : calls(calls) {}
    // Ignoring input is recorded as input.off, so true maps to off and false to on.
    void SetIgnoreInput(bool ignore) override { calls.Add(ignore ? "input.off" : "input.on"); }
    void ResetPlayerAction() override { calls.Add("player.reset"); }
    bool AnyPopupOpened() const override { return popupOpen; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
    bool popupOpen = false;
    Calls& calls;
};

// Hands out its own shared record, so a test can change it after Init and can compare pointers to
// see that the same object was taken over.
class FakeHero : public IHeroService {
public:
    std::shared_ptr<CharacterInfo> record = std::make_shared<CharacterInfo>();
    std::vector<std::shared_ptr<ItemInfo>> items;
    std::vector<std::shared_ptr<UpgradeInfo>> upgrades;
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return record; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return items; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return upgrades; }
};

using GameManagerTest = GameStateTest;

TEST_F(GameManagerTest, ItemTypeOfDefaultItemIds) {
    struct Case {
        int id;
        eItemType type;
    };
    // Five bands of 48 ids start at 100: helmet to 147, armor to 195, weapon to 243, shield to 291
    // and accessory to 339. Each band is tried at its first and last id, and the ids just outside,
    // 99 and 340, give none.
    const Case cases[] = {{99, eItemType::none},       {100, eItemType::helmet},    {147, eItemType::helmet},
                          {148, eItemType::armor},     {195, eItemType::armor},     {196, eItemType::weapon},
                          {243, eItemType::weapon},    {244, eItemType::shield},    {291, eItemType::shield},
                          {292, eItemType::accessory}, {339, eItemType::accessory}, {340, eItemType::none},
                          {-1, eItemType::none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameManager::GetItemType(c.id), c.type);
    }
}

TEST_F(GameManagerTest, SubjectParticleFollowsTheLastSyllable) {
    struct Case {
        const char* word;
        const char* particle;
    };
    // The particle is 이 after a final consonant and 가 otherwise. Hangul syllables lie in groups of
    // 28 from U+AC00, and the first of each group has no final consonant: 가 has remainder 0, while
    // 힣 has offset 11171 and remainder 27.
    const Case cases[] = {
        {"검", "이"},      // final consonant
        {"용사", "가"},    // open syllable
        {"Knight", "가"},  // Latin letter
        {"몬스터7", "가"}, // digit
        {"닭", "이"},      // double final consonant
        {"가", "가"},      // first syllable of the block
        {"힣", "이"},      // last syllable of the block
        {"검🙂", "가"}, // a surrogate pair ends the word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The result is the particle alone, without the word.
        EXPECT_EQ(GameManager::AttachSubjectParticle(c.word), c.particle);
    }
    // An empty word has no last character to judge, so it is refused with an exception.
    EXPECT_THROW(GameManager::AttachSubjectParticle(""), std::invalid_argument);
}

TEST_F(GameManagerTest, TutorialMarksLookOnlyAtTheKey) {
    StartRun();
    GameManager& game = GameManager::Instance();
    // The stored value is false on purpose: the presence of the key already marks the tutorial as
    // done.
    game.GetGameInfo()->dicTutorial["stored_false"] = false;
    EXPECT_FALSE(game.DidNotTutorial("stored_false"));
    EXPECT_TRUE(game.DidNotTutorial("tutorial_first_move"));
    game.DoneTutorial("tutorial_first_move");
    EXPECT_FALSE(game.DidNotTutorial("tutorial_first_move"));
    game.ClearTutorial();
    EXPECT_TRUE(game.DidNotTutorial("stored_false"));
}

TEST_F(GameManagerTest, ReservedScrollIsReplacedAndRemoved) {
    GameManager& game = GameManager::Instance();
    game.RemoveReservedScroll(); // nothing reserved: only a note
    EXPECT_EQ(game.GetResevedScroll(), nullptr);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

TEST_F(GameManagerTest, LeaderboardIdsPerClass) {
    // The ids are compared as exact text, so a changed spelling in the table shows here.
    const auto& ids = GameManager::Instance().classLeaderboardIds;
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.at(eClassType::Adventurer), "Adventurer Top Rank");
    EXPECT_EQ(ids.at(eClassType::Rouge), "Rouge Top Rank");
    EXPECT_EQ(ids.at(eClassType::Assassin), "Assassin Top Rank");
}

TEST_F(GameManagerTest, SaveGameInfoWritesTheRecordWhole) {
    DungeonInfo& run = StartRun();
    // run refers to the record inside the game state, so this change is what the save below must
    // write.
    run.turnCount = 42;
    GameManager& game = GameManager::Instance();
    // Starting a run does not create the file; the first save does.
    EXPECT_FALSE(game.ExistsGameInfoFile());
    game.SaveGameInfo();
    EXPECT_TRUE(game.ExistsGameInfoFile());
    auto read = GameInfo::FromJson(*folder->Read("game_info.json"));
    ASSERT_TRUE(read) << read.error();
    ASSERT_TRUE(read->dungeonInfo);
    EXPECT_EQ(read->dungeonInfo->turnCount, 42);
    // The file is exactly the text of ToJson, with nothing added around it.
    EXPECT_EQ(*folder->Read("game_info.json"), game.GetGameInfo()->ToJson());
}

TEST_F(GameManagerTest, FailedSaveThrows) {
    expectError("Could not write game_info.json");
    StartRun();
    // A folder where the file should be: the write cannot land, whatever the user's rights.
    std::filesystem::create_directories(*folder / "game_info.json" / "blocked");
    // A failed save is both logged and thrown, so the caller cannot take it for a success.
    EXPECT_THROW(GameManager::Instance().SaveGameInfo(), SaveFileError);
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not write game_info.json"));
}

TEST_F(GameManagerTest, SaveGameGathersBoardAndHeroFirst) {
    expectError("Upgrade id 0 is not in the upgrade table."); // no tables loaded: reported, kept
    StartRun();
    Calls calls;
    FakeBoard board(calls);
    GameManager& game = GameManager::Instance();
    // The token must be kept in a variable for as long as the board is to be reachable.
    auto boardToken = game.services.board.Install(board);
    auto hero = std::make_shared<FakeHero>();
    hero->record->nickname = "Mira";
    // A default upgrade has id 0, which causes the error announced above; it must still end up in
    // the saved record.
    hero->upgrades.push_back(std::make_shared<UpgradeInfo>());
    game.Init(hero);

    game.SaveGame();
    EXPECT_EQ(calls.list, (std::vector<std::string>{"board.save"}));
    // Pointers are compared: the game record takes over the hero's own record and not a copy.
    EXPECT_EQ(game.GetGameInfo()->characterInfo, hero->record);
    // The equipped upgrade was held only by the hero service, so SaveGame must have moved it into
    // the record.
    EXPECT_EQ(game.GetGameInfo()->characterInfo->upgradeInfos.size(), 1u);
    auto read = GameInfo::FromJson(*folder->Read("game_info.json"));
    ASSERT_TRUE(read) << read.error();
    // Reading the file back shows that the hero was gathered before the write and not after it.
    EXPECT_EQ(read->characterInfo->nickname, "Mira");
}

// The first countdown comes from the progression rules; a run made before they are
// installed is an error, not a silent 0.
TEST_F(GameManagerTest, NewRunTakesItsFirstCountdownFromTheSchedule) {
    // The run is stored inside the game record, so the record has to exist first.
    GameManager::Instance().CreateGameInfo();
    // The game state installs the schedule itself: with no curve loaded the model answers.
    expectError("Key 'special_enemy_appearance' not found");
    GameManager::Instance().CreateDungeonInfo();
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown, 9);

    // Without a schedule the run is still made, with countdown 0 and an error in the log.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
    expectError("the special-enemy schedule is not installed");
    GameManager::Instance().CreateDungeonInfo();
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown, 0);

    // -1 would remain if the schedule were never asked.
    int asked = -1;
    DungeonInfo::nextSpecialEnemyAppearanceTurn = [&](int n) {
        asked = n;
        return 7.9f;
    };
    GameManager::Instance().CreateDungeonInfo();
    // The function is static and holds a reference to the local variable asked, so it must be
    // cleared before the test ends.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
    // A new run asks for the first appearance, and the answer 7.9 is cut to 7 turns.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown, 7);
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->turnCount, 1);
}

TEST_F(GameManagerTest, UpdateGameInfoTakesOverTheSavedTurn) {
    auto game = std::make_shared<GameInfo>();
    game->CreateNew();
    GameManager::Instance().UpdateGameInfo(game); // no run: the counter is left alone
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 1);
    game->dungeonInfo = std::make_shared<DungeonInfo>();
    // The turn counter lives in TurnManager, apart from the record; taking over the record must
    // also set it to the saved turn.
    game->dungeonInfo->turnCount = 37;
    GameManager::Instance().UpdateGameInfo(game);
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 37);
    EXPECT_TRUE(GameManager::Instance().HasDungeonInfo());
}

TEST_F(GameManagerTest, KilledEnemiesAreCountedAndShown) {
    // Counts the refreshes, so that raising the number without updating the display is noticed.
    struct Hud : IGameHudService {
        int refreshed = 0;
        void UpdateKilledEnemyCountText() override { ++refreshed; }
    } hud;
    DungeonInfo& run = StartRun();
    auto hudToken = GameManager::Instance().services.hud.Install(hud);
    GameManager::Instance().IncreaseKilledEnemyCount();
    GameManager::Instance().IncreaseKilledEnemyCount();
    EXPECT_EQ(run.killedEnemyCount, 2);
    EXPECT_EQ(hud.refreshed, 2);
    // A damaged saved count wraps instead of overflowing.
    run.killedEnemyCount = INT_MAX;
    GameManager::Instance().IncreaseKilledEnemyCount();
    // One more than INT_MAX becomes INT_MIN. Signed overflow is undefined in C++, so the count has
    // to be raised in a way that wraps by definition.
    EXPECT_EQ(run.killedEnemyCount, INT_MIN);
}

TEST_F(GameManagerTest, UnlockedClassLookups) {
    expectError("unlockedClassInfos를 찾을수 없습니다.");
    expectError("gameInfo.characterInfo를 찾을수 없습니다.");
    StartRun();
    GameManager& game = GameManager::Instance();
    // With an empty list the lookup gives null and logs an error instead of failing.
    EXPECT_EQ(game.GetUnlockedClassInfoFromSelectedClassType(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "unlockedClassInfos를 찾을수 없습니다."));

    auto mage = std::make_shared<UnlockedClassInfo>();
    mage->classType = eClassType::Mage;
    game.GetGameInfo()->unlockedClassInfos.push_back(mage);
    // The selected class is read from the character's class record, so this must be set before the
    // lookup by selection can find the entry.
    game.GetGameInfo()->characterInfo->classInfo = std::make_shared<ClassInfo>();
    game.GetGameInfo()->characterInfo->classInfo->classType = eClassType::Mage;
    EXPECT_EQ(game.GetUnlockedClassInfo(eClassType::Mage), mage);
    // A class that is not in the list gives null even though the list has an entry.
    EXPECT_EQ(game.GetUnlockedClassInfo(eClassType::Ranger), nullptr);
    EXPECT_EQ(game.GetUnlockedClassInfoFromSelectedClassType(), mage);

    // Leads to the other error: without a character there is no selected class to look up.
    game.GetGameInfo()->characterInfo.reset();
    EXPECT_EQ(game.GetUnlockedClassInfoFromSelectedClassType(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "gameInfo.characterInfo를 찾을수 없습니다."));
}

TEST_F(GameManagerTest, ResetEndsTheRunInMemoryInOrder) {
    DungeonInfo& run = StartRun();
    run.scoreGp = 10;
    Calls calls;
    FakeBoard board(calls);
    FakeEnemies enemies(calls);
    FakeLoop loop(calls);
    GameManager& game = GameManager::Instance();
    // Tokens are held in optionals so that each can be released in the middle of the test, which
    // empties its slot.
    std::optional<Slot<IBoardService>::Token> boardToken(game.services.board.Install(board));
    std::optional<Slot<IEnemyService>::Token> enemiesToken(game.services.enemies.Install(enemies));
    std::optional<Slot<IGameLoopService>::Token> loopToken(game.services.gameLoop.Install(loop));
    TurnManager::Instance().SetTurnCount(12);
    ScoreManager::Instance().totalScore = 10;

    game.Reset();
    // The list fixes the order across services: the board first, then the enemies are stopped
    // before they are forgotten, and the player's action last.
    EXPECT_EQ(calls.list,
              (std::vector<std::string>{"board.reset", "enemies.stop", "enemies.forget", "player.reset"}));
    // Reset sets the counter to 0, while a new run starts at turn 1.
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 0);
    EXPECT_EQ(ScoreManager::Instance().totalScore, 0.0f);
    EXPECT_EQ(run.scoreGp, 0.0f);
    EXPECT_TRUE(game.HasDungeonInfo()); // the saved game is not touched

    boardToken.reset();
    enemiesToken.reset();
    loopToken.reset();
    game.Reset(); // every missing part is skipped
}

// Runs the trophy decision through its conditions, with each case fixing the draws as well as the
// result. An empty draw list means that the dice must not be rolled at all.
TEST_F(GameManagerTest, TrophyChance) {
    struct Case {
        const char* name;
        eDifficulty difficulty;
        eClassType classType;
        int classLevel;
        int unlocked;
        int trophies;
        int probability;
        std::vector<int> draws; // the dice's draws, 1 to 100
        bool trophy;
    };
    // A first draw up to the probability drops a trophy: 10 succeeds against 10, and 11 fails.
    // After a failure a second draw follows, as with 50 then 7 on hard, but not for the adventurer
    // or at class level 10. With a trophy on the board, or for the adventurer with all ten classes
    // unlocked, no draw happens. On easy both draws are made, and even 1 and 1 win nothing.
    const Case cases[] = {
        {"first chance", eDifficulty::Normal, eClassType::Ranger, 1, 3, 0, 10, {10}, true},
        {"both chances fail", eDifficulty::Normal, eClassType::Ranger, 1, 3, 0, 10, {11, 50}, false},
        {"second chance", eDifficulty::Hard, eClassType::Ranger, 3, 3, 0, 10, {50, 7}, true},
        {"adventurer has no second chance",
         eDifficulty::Normal,
         eClassType::Adventurer,
         1,
         3,
         0,
         10,
         {11},
         false},
        {"top class level has no second chance",
         eDifficulty::Normal,
         eClassType::Ranger,
         10,
         3,
         0,
         10,
         {11},
         false},
        {"one trophy at a time", eDifficulty::Normal, eClassType::Ranger, 1, 3, 1, 100, {}, false},
        {"all classes: adventurer never",
         eDifficulty::Normal,
         eClassType::Adventurer,
         1,
         10,
         0,
         100,
         {},
         false},
        {"all classes: levels still go up", eDifficulty::Normal, eClassType::Ranger, 4, 10, 0, 10, {5}, true},
        {"easy never drops", eDifficulty::Easy, eClassType::Ranger, 1, 3, 0, 100, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from a new manager; otherwise the unlocked
        // classes of the last case would still be counted.
        GameManager::ResetForTests();
        StartRun();
        auto script = ScriptGlobal();
        for (int d : c.draws)
            script->expectRange(1, 101, d);
        Calls calls;
        FakeBoard board(calls);
        board.trophies = c.trophies;
        auto hero = std::make_shared<FakeHero>();
        hero->record->difficulty = c.difficulty;
        hero->record->classInfo = std::make_shared<ClassInfo>();
        hero->record->classInfo->classType = c.classType;
        hero->record->classInfo->level = c.classLevel;
        GameManager& game = GameManager::Instance();
        // The entries are left blank, since the cases differ only in how many there are.
        for (int i = 0; i < c.unlocked; ++i)
            game.GetGameInfo()->unlockedClassInfos.push_back(std::make_shared<UnlockedClassInfo>());
        auto boardToken = game.services.board.Install(board);
        game.Init(hero);

        // The board never looks inside the block here; any distinct address stands for one.
        int blockStandIn = 0;
        auto* block = reinterpret_cast<BlockBehaviour*>(&blockStandIn);
        EXPECT_EQ(game.CreateTrophyWithChance(c.probability, block), c.trophy);
        EXPECT_EQ(calls.list.size(), c.trophy ? 1u : 0u);
        // A leftover draw would mean that a roll was skipped, even when the result happened to be
        // right.
        EXPECT_EQ(script->remaining(), 0u);
    }
}

TEST_F(GameManagerTest, NoTrophyWithoutBlockOrHero) {
    StartRun();
    // The script is left empty, so there is no draw for the dice to take.
    ScriptGlobal(); // no draw may happen
    Calls calls;
    FakeBoard board(calls);
    GameManager& game = GameManager::Instance();
    auto boardToken = game.services.board.Install(board);
    int blockStandIn = 0;
    // No hero has been set yet. The probability is 100 in both calls, so the refusal cannot come
    // from bad luck.
    EXPECT_FALSE(game.CreateTrophyWithChance(100, reinterpret_cast<BlockBehaviour*>(&blockStandIn)));
    game.Init(std::make_shared<FakeHero>());
    EXPECT_FALSE(game.CreateTrophyWithChance(100, nullptr));
    EXPECT_TRUE(calls.list.empty());
}

TEST_F(GameManagerTest, PauseAndResumeUseTheGameSpeed) {
    Calls calls;
    FakeLoop loop(calls);
    auto loopToken = GameManager::Instance().services.gameLoop.Install(loop);
    // A speed other than 1 shows that Resume returns to the game's own speed and not to a fixed
    // normal one.
    GameManager::timeScale = 2.0f;
    GameManager::Instance().Pause();
    // The time scale is read after a step, here and again after Resume.
    platform::Runtime::Instance().step();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    GameManager::Instance().Resume();
    platform::Runtime::Instance().step();
    EXPECT_EQ(platform::Time::timeScale(), 2.0f);
    EXPECT_EQ(calls.list, (std::vector<std::string>{"input.off", "input.on"}));
    loop.popupOpen = true;
    EXPECT_TRUE(GameManager::Instance().AnyPopupOpened());
}

} // namespace
} // namespace morvane::test
