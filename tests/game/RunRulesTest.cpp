/*
 * Plays turns of a saved run on the game screen and checks what the turn loop does between one
 * player move and the next. A test typically writes a save with a chosen board, edits the hero
 * record, continues the run, plays one coin move and steps frames until input opens or the game is
 * over. The order of phases is read from the fixture's turns list, popups from its popups record,
 * and saving from whether the save file exists. Since continuing a run needs a save on disk, tests
 * that watch for a new one delete the old one first.
 */
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/GameLogger.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scenes.h"

namespace morvane::test {
namespace {

// The first string is the top line, row 5, and the last is row 0; c is a coin and e a skull. With
// coins only there is no enemy phase, so a move goes straight to the player's next turn.
const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};
const std::array<std::string, 6> kTwoSkulls = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eecccc"};
const std::array<std::string, 6> kSixSkulls = {"cccccc", "cccccc", "cccccc", "cccccc", "eeeeee", "cccccc"};

class RunRulesTest : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        // The builders are empty because only the name of the active scene is looked at; leaving
        // the run must find MenuScene registered.
        platform::SceneManager::Instance().RegisterScene("MenuScene", [] {});
        platform::SceneManager::Instance().RegisterScene("LoadingScene", [] {});
    }
    bool SaveExists() { return dataFolder().Exists(GameConstants::GAME_INFO_PATH); }
    // The result of the removal is ignored, so dropping a save that is not there is harmless.
    void DropSave() { std::remove((dataFolder().path() / GameConstants::GAME_INFO_PATH).c_str()); }
    // Gives -1 when the save is absent, unreadable or has no dungeon part, so a comparison with a
    // real turn number fails instead of reading through a null pointer.
    int SavedTurnCount() {
        GameInfo saved;
        if (platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, saved) !=
                platform::SavedFile::Read::Parsed ||
            !saved.dungeonInfo)
            return -1;
        return saved.dungeonInfo->turnCount;
    }
    // The Boss at (3, 3) is the only one that may act after the move.
    void ContinueWithLoneBoss() {
        // The state is given twice, in the saved record and again on the live view after Continue,
        // so the Boss stands by when the move is played.
        SaveRunWithBoard(kCoins, 3, eEnemyState::stand_by, {{3, 3, eEnemyType::Boss}});
        Continue();
        ViewAt(3, 3).SetEnemyState(eEnemyState::stand_by);
    }
};

TEST_F(RunRulesTest, EachAnnouncedPlayerTurnIsSavedOnceBeforeInputOpens) {
    // The run is saved at turn 3, so the three moves must announce and save turns 4, 5 and 6.
    SaveRunWithBoard(kTwoSkulls, 3);
    Continue();
    for (int turn = 4; turn <= 6; ++turn) {
        SCOPED_TRACE(turn);
        // Without this the save of the previous turn, or the one the run was continued from, could
        // pass for the new one.
        DropSave();
        ASSERT_TRUE(PlayCoinMove());
        ASSERT_TRUE(UntilInputOpen());
        EXPECT_EQ(SavedTurnCount(), turn);
        // Dropped a second time so that a repeated save during the next 120 frames would show as a
        // file.
        DropSave();
        stepFrames(120);
        EXPECT_FALSE(SaveExists()) << "nothing more is saved while the player thinks";
    }
    // The two skulls give every move an enemy phase before the player's turn, hence six entries
    // for three moves.
    EXPECT_EQ(turns, (std::vector<std::string>{"enemy", "player", "enemy", "player", "enemy", "player"}));
}

TEST_F(RunRulesTest, AFatalHitEndsTheRunOnceAndNothingAdvancesAfter) {
    // The 10 is the turn count of the save, not damage. Six skulls against 5 health and no armour
    // make the first enemy phase fatal.
    SaveRunWithBoard(kSixSkulls, 10);
    HeroRecord().health = 5;
    HeroRecord().armor = 0;
    Continue();
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(stepUntil([] { return GameManager::Instance().isGameOver; }, 3000));
    EXPECT_FALSE(GameManager::Instance().isGameStart);
    int counted = 0;
    // Subscribed only after the game is over, so the count that the fatal move itself may have
    // caused is not included.
    Events::Subscribe<eEventType::UPDATE_TURN_COUNT>(
        EventHandler<int>::Keyed(this, &kTag, [&counted](short, int) { ++counted; }));
    Events::Send<eEventType::GAME_OVER>(); // a second fatal blow
    stepFrames(600);
    EXPECT_EQ(turns, (std::vector<std::string>{"enemy"})) << "no player turn after game over";
    EXPECT_EQ(counted, 0) << "the turn count does not advance";
    EXPECT_FALSE(player->IsInputOpen());
    // The move is refused because input is closed, which shows that the run cannot be revived by
    // playing on.
    EXPECT_FALSE(PlayCoinMove());
}

TEST_F(RunRulesTest, AHeroThatDiesOfPoisonAtTheTurnStartIsNotSaved) {
    // No skull is on the board, so the poison is what kills the hero. It strikes at the start of
    // the next player turn, just where that turn would otherwise be saved.
    SaveRunWithBoard(kCoins, 3);
    HeroRecord().health = 4;
    auto poison = std::make_shared<DebuffInfo>(eDebuff::Poison, 3, 3);
    poison->stack = 2;
    HeroRecord().debuffInfos = std::vector<std::shared_ptr<DebuffInfo>>{poison};
    Continue();
    // The save the run was continued from must go first, or the last check would find that file.
    DropSave();
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(stepUntil([] { return GameManager::Instance().isGameOver; }, 3000));
    EXPECT_FALSE(SaveExists()) << "the dead hero's turn is not saved";
    EXPECT_EQ(HeroRecord().health, 0);
    EXPECT_FALSE(player->IsInputOpen());
}

// Input, and with it the back button, is open only for a fresh move of the player's turn.
TEST_F(RunRulesTest, TheBackButtonLeavesOnlyBetweenMovesAndSavesNothing) {
    struct Case {
        const char* name;
        int situation; // 0 between moves, 1 mid-move, 2 a popup open, 3 the special enemies' turn
        bool leaves;
    };
    const Case cases[] = {{"between moves", 0, true},
                          {"mid-move", 1, false},
                          {"a popup open", 2, false},
                          {"the special enemies acting", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the world gtest has already set up; later ones rebuild it. The turns
        // and popups lists are fixture members that outlive TearDown, so they are emptied by hand
        // before SetUp.
        if (&c != cases) {
            TearDown();
            turns.clear();
            popups = {};
            SetUp();
        }
        ContinueWithLoneBoss();
        // The test steps no frame between this move and the Escape key, so the key arrives while
        // the move is still being settled.
        if (c.situation == 1) {
            ASSERT_TRUE(PlayCoinMove());
        }
        if (c.situation == 2)
            popups.Open(ePopupType::LEVEL_UP);
        if (c.situation == 3) {
            ASSERT_TRUE(PlayCoinMove());
            ASSERT_TRUE(stepUntil([this] { return main->IsSpecialEnemyTurnRunning(); }, 3000));
            EXPECT_FALSE(player->BeginMove()) << "no second move while the special enemies act";
            // Clearing the ignore flag alone must not open input: the running special turn holds
            // it closed as well.
            player->SetIgnoreInput(false); // a popup closing mid-turn
            EXPECT_FALSE(player->IsInputOpen());
        }
        DropSave();
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        stepFrames(30);
        // Compares two truth values, so a case fails both when it should leave and stays and when
        // it should stay and leaves.
        EXPECT_EQ(platform::SceneManager::Instance().activeSceneName() == "MenuScene", c.leaves);
        // Checked only after leaving, because in the other cases the run goes on and its next turn
        // may write a save.
        if (c.leaves) {
            EXPECT_FALSE(SaveExists()) << "leaving saves nothing";
        }
    }
}

TEST_F(RunRulesTest, APopupClosingMidMoveDoesNotOpenInputAndTheTurnWaitsForTheQueue) {
    SaveRunWithBoard(kCoins, 3);
    Continue();
    ASSERT_TRUE(PlayCoinMove());
    Events::Send<eEventType::OPEN_ITEM_SHOP_POPUP>();
    // The second request is not lost: it waits behind the shop and opens as LEVEL_UP when the shop
    // closes.
    Events::Send<eEventType::OPEN_SKILL_POPUP>();
    EXPECT_EQ(popups.opened, (std::vector<ePopupType>{ePopupType::ITEM_SHOP})) << "one at a time";
    GameManager::Instance().Resume(); // what a closing popup does to the lock
    EXPECT_FALSE(player->IsInputOpen());
    stepFrames(300);
    EXPECT_TRUE(turns.empty()) << "the turn waits while a popup is open";
    popups.Close(ePopupType::ITEM_SHOP);
    EXPECT_EQ(popups.opened, (std::vector<ePopupType>{ePopupType::ITEM_SHOP, ePopupType::LEVEL_UP}));
    stepFrames(300);
    EXPECT_TRUE(turns.empty());
    popups.Close(ePopupType::LEVEL_UP);
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(turns, (std::vector<std::string>{"player"}));
}

TEST_F(RunRulesTest, AScrollReservedForTheMovesEndRunsOnceAndEndsTheTurn) {
    SaveRunWithBoard(kCoins, 3);
    Continue();
    auto scroll = std::make_shared<InstantSkill>(int(eSkill::FIREBALL));
    // The type is set by hand so that the skill counts as a scroll and not as an ordinary skill.
    scroll->info->skillType = eSkillType::scroll;
    ASSERT_TRUE(PlayCoinMove());
    GameManager::Instance().ReserveScroll(scroll);
    // Opening and closing the shop gives the reserved scroll a second chance to run besides the
    // end of the move. An execution count of 1 and a turn count going from 3 to 4 show that only
    // one of them used it.
    popups.Open(ePopupType::ITEM_SHOP);
    popups.Close(ePopupType::ITEM_SHOP); // the shop's own settle handler sees the same scroll
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(InstantSkill::executed, 1);
    EXPECT_EQ(turns, (std::vector<std::string>{"player"}));
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 4);
    EXPECT_FALSE(GameManager::Instance().GetResevedScroll());
}

TEST_F(RunRulesTest, TheLastStandReservationEndsWithTheSpecialEnemiesTurnOnly) {
    struct Case {
        const char* name;
        bool special, kept;
    };
    const Case cases[] = {{"after the enemies' turn", false, true},
                          {"after the special enemies' turn", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            turns.clear();
            popups = {};
            SetUp();
        }
        if (c.special) {
            ContinueWithLoneBoss();
        } else {
            SaveRunWithBoard(kTwoSkulls, 3);
            Continue();
        }
        Board::Instance().ReserveSkill(eSkill::LAST_STAND,
                                       std::make_shared<InstantSkill>(int(eSkill::LAST_STAND)));
        ASSERT_TRUE(PlayCoinMove());
        ASSERT_TRUE(UntilInputOpen());
        // The special enemies' phase leaves no "enemy" entry, so with the lone Boss the first
        // entry is "player", while two skulls put "enemy" first. This guards against a case
        // passing without its phase.
        EXPECT_EQ(turns.front(), c.special ? "player" : "enemy") << "the phase the case plays";
        EXPECT_EQ(Board::Instance().HasReservedSkill(eSkill::LAST_STAND), c.kept);
    }
}

// The turn's save holds the health its regeneration gave; a run continued from that save does
// not regenerate the same turn again.
TEST_F(RunRulesTest, TheTurnsSaveHoldsItsRegenerationAndTheContinuedTurnDoesNotRepeatIt) {
    SaveRunWithBoard(kCoins, 3);
    Continue();
    StatOffsets::optionalRecoverHealthEachTurn = 3;
    // Health goes from 20 to 23 with one regeneration of 3, and a wrong second one would give 26.
    // The maximum must be at least 26, or the cap could hide the repeat.
    ASSERT_GE(main->GetCharacter()->GetMaxHealth(), 26);
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen());
    auto saved = std::make_shared<GameInfo>();
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
              platform::SavedFile::Read::Parsed);
    EXPECT_EQ(saved->characterInfo->health, 23) << "the save holds the regenerated health";

    // The process ends here, and the run is continued from that save.
    const std::string file = dataFolder().Read(GameConstants::GAME_INFO_PATH).value_or("");
    // The save's text was copied beforehand, since the new world gets its own data folder
    // contents; it is put back once SetUp is done.
    TearDown();
    turns.clear();
    popups = {};
    SetUp();
    // Set again for the new world, so that a repeated regeneration would have something to add.
    StatOffsets::optionalRecoverHealthEachTurn = 3;
    dataFolder().Place(GameConstants::GAME_INFO_PATH, file);
    ContinueSavedFile();
    stepSeconds(1.0);
    EXPECT_EQ(main->GetCharacter()->GetHealth(), 23) << "that turn regenerates once";
}

// A screen opened without its parameter says so and starts a new run, rather than stay dead.
TEST_F(RunRulesTest, AScreenOpenedWithoutItsParameterStartsANewRun) {
    BuildGameScene();
    main = GameMain::instance();
    ASSERT_NE(main, nullptr);
    // Announced before Init, which is the call that reports the error.
    expectError("without its GameSceneParam");
    main->Init(nullptr);
    step();
    // Continue is not used here, so the test fills in the fixture's main and player itself before
    // waiting for input.
    player = main->playerManager.get();
    EXPECT_TRUE(GameManager::Instance().GetDungeonInfo());
    EXPECT_TRUE(UntilInputOpen());
}

TEST_F(RunRulesTest, EveryRunKeepsItsDamageLog) {
    SaveRunWithBoard(kCoins, 3);
    Continue();
    // One hit must leave exactly one entry, and the missing warning shows that the log already
    // existed when the damage was taken.
    main->GetCharacter()->DecreaseHealth(4, GameLogType::DAMAGE_FROM_ENEMY_ATTACK);
    ASSERT_NE(GameLogger::Find(), nullptr);
    EXPECT_EQ(GameLogger::Find()->Logs().size(), 1u);
    EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Warning, "there is no damage log"));
}

TEST_F(RunRulesTest, LeavingTheScreenRemovesOnlyItsOwnPopupHandlers) {
    SaveRunWithBoard(kCoins, 3);
    Continue();
    int heard = 0;
    // The test's own handler listens to the same event as the screen's. It must still be called
    // once after the screen is switched off, so removal goes by owner and does not empty the whole
    // event.
    Events::Subscribe<eEventType::OPEN_ITEM_SHOP_POPUP>(
        EventHandler<>::Keyed(this, &kTag, [&heard](short) { ++heard; }));
    main->object().setActive(false);
    Events::Send<eEventType::OPEN_ITEM_SHOP_POPUP>();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(popups.opened.empty()) << "the screen's own handler is gone";
}

} // namespace
} // namespace morvane::test
