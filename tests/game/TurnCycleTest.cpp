/*
 * Plays moves on the game screen and checks how the turn passes from the player to the enemies and
 * back, what is saved on the way, and which texts the health and bonus events ask for. A move
 * closes the input, and the tests step until it opens again before they read the announced turns,
 * the health and the turn count. Changes to a saved run go in before it continues; changes to
 * enemy states go to the views afterwards.
 */
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};
const std::array<std::string, 6> kTwoSkulls = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eecccc"};

class TurnCycleTest : public GameScreenWorld {
protected:
    // Reads the file into a fresh record on each call, so a snapshot taken earlier keeps its
    // values after the game saves again. Anything but a parsed file gives null, which callers must
    // check first.
    std::shared_ptr<GameInfo> SavedFile() {
        auto saved = std::make_shared<GameInfo>();
        if (platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) !=
            platform::SavedFile::Read::Parsed)
            return nullptr;
        return saved;
    }
};

TEST_F(TurnCycleTest, ANewRunStartsAndAMoveCyclesBackToThePlayer) {
    StartNew();
    GameManager& game = GameManager::Instance();
    EXPECT_TRUE(game.isGameStart);
    EXPECT_FALSE(game.isGameOver);
    EXPECT_EQ(Board::Instance().GetAllBlocksOnBoard().size(), 36u);
    EXPECT_NE(dynamic_cast<PlayerTurnState*>(TurnManager::Instance().GetState().get()), nullptr);
    EXPECT_TRUE(turns.empty()) << "the first turn of a visit is not announced";
    EXPECT_TRUE(player->IsInputOpen()) << "input is open from the start";
    auto atStart = SavedFile();
    ASSERT_TRUE(atStart) << "a new run differs from the counter and is saved at the first frame";
    ASSERT_TRUE(atStart->dungeonInfo);

    // The count goes from 0 to 1 with this move, and both the live turn manager and the saved file
    // have to show it.
    ASSERT_TRUE(PlayCoinMove());
    EXPECT_FALSE(player->IsInputOpen()) << "no second move while the first settles";
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 1);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.back(), "player");
    auto afterMove = SavedFile();
    ASSERT_TRUE(afterMove && afterMove->dungeonInfo);
    EXPECT_EQ(afterMove->dungeonInfo->turnCount, 1) << "saved at the announced turn";
    EXPECT_EQ(Board::Instance().GetAllBlocksOnBoard().size(), 36u) << "the board refilled";
}

// What comes after the move, by what stands on the board.
TEST_F(TurnCycleTest, AfterTheMoveTheTurnGoesWhereTheBoardSays) {
    struct Case {
        const char* name;
        std::array<std::string, 6> board;
        // Count in the saved run before the move. It starts at 0, so 4 is the fifth turn and 5 the
        // sixth, the two sides of the Unexpected limit.
        int turnCount;
        bool unexpected;
        bool special;    // a stand-by Boss at (3, 3)
        bool forceReady; // every skull made ready once the screen is up
        std::vector<std::string> turns;
        // Two skulls of damage 2 strike once each: 2 + 2 = 4.
        int healthLost;
        int firstSkullChecks;
    };
    // Values for forceReady alone. The third case leaves it false and its skulls still strike,
    // although saved on stand-by: continuing the run runs the upkeep that readies them.
    const bool R = true, S = false;
    const Case cases[] = {
        {"Unexpected in the first five turns: the player again",
         kTwoSkulls,
         4,
         true,
         false,
         R,
         {"player"},
         0,
         1},
        {"Unexpected from turn six: the enemies strike",
         kTwoSkulls,
         5,
         true,
         false,
         R,
         {"enemy", "player"},
         4,
         0},
        {"a ready skull: the enemies strike, then the player",
         kTwoSkulls,
         3,
         false,
         false,
         S,
         {"enemy", "player"},
         4,
         0},
        {"only a special enemy: it acts, then the player", kCoins, 3, false, true, S, {"player"}, 0, 0},
        {"nothing: the player again and the first-skull check", kCoins, 3, false, false, S, {"player"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already set up the world for the first case, so only later ones
        // rebuild it. The fixture object stays the same throughout, so the recorded turns and
        // tutorial counts have to be cleared by hand or they would add up across cases.
        if (&c != cases) {
            TearDown();
            turns.clear();
            tutorials = {};
            SetUp();
        }
        std::vector<Special> specials;
        if (c.special)
            specials.push_back({3, 3, eEnemyType::Boss});
        SaveRunWithBoard(c.board, c.turnCount, eEnemyState::stand_by, specials);
        // The perk goes into the saved hero, so it has to be set before the run continues.
        if (c.unexpected)
            HeroRecord().classInfo->flaskInfos[0]->perkId = int(eFlask::Unexpected);
        Continue();
        if (c.special) // ready after the restored upkeep; held back so that only it may act
            ViewAt(3, 3).SetEnemyState(eEnemyState::stand_by);
        if (c.forceReady)
            for (BlockBehaviour* view : Board::Instance().GetAllEnemyBlockBehaviours())
                view->SetEnemyState(eEnemyState::ready_for_attack);
        // Read after the run is restored and just before the move, so that the difference below is
        // the loss from this one cycle.
        const int health = HeroRecord().health;
        ASSERT_TRUE(PlayCoinMove());
        ASSERT_TRUE(UntilInputOpen());
        // Compares the whole list, so an extra announcement fails too. The special enemy's action
        // adds no "enemy" entry of its own.
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(health - HeroRecord().health, c.healthLost);
        EXPECT_EQ(tutorials.firstSkull, c.firstSkullChecks);
        EXPECT_EQ(TurnManager::Instance().GetTurnCount(), c.turnCount + 1);
        EXPECT_FALSE(main->IsSpecialEnemyTurnRunning());
    }
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// The game screen's texts, as the display would be asked for them.
struct RecordingMoveTexts : IMoveCombatTexts {
    // One list for all kinds of text, so the test checks their order and also that nothing else
    // was shown.
    std::vector<std::string> shown;
    void ShowSpikeText(BlockBehaviour& block, int damage) override {
        shown.push_back("spike " + std::to_string(block.Row()) + "," + std::to_string(block.Col()) + " " +
                        std::to_string(damage));
    }
    void ShowBonusText(const BlockBehaviour& block) override {
        shown.push_back("bonus " + std::to_string(block.Row()) + "," + std::to_string(block.Col()));
    }
    void ShowHealthText(int amount) override { shown.push_back("health " + std::to_string(amount)); }
};

// Events 28 and 55 show their texts at the block they carry; the health events show the
// change, except a heal at full health.
TEST_F(TurnCycleTest, TheScreensEventsShowTheirTexts) {
    StartNew();
    RecordingMoveTexts texts;
    // Declared after the recorder, so the token is destroyed first and the recorder exists for as
    // long as the token does.
    auto token = GameLoopServices::Texts().Install(texts);
    BlockBehaviour& block = *Board::Instance().GetBlockBehaviour(2, 3);
    Events::Send<eEventType::CREATE_UI_TEXT_SPIKE>(
        CreateUITextSpikeEventParam(EventId(eEventType::CREATE_UI_TEXT_SPIKE), &block, 4));
    Events::Send<eEventType::BONUS>(block);
    Character& hero = *Character::Current();
    // Full health is the starting point the steps below rely on: the heal of 5 changes nothing and
    // shows no text, then -3, +2 and +1 lead back to the maximum.
    hero.SetHealth(hero.GetMaxHealth());
    Events::Send<eEventType::UPDATE_HEALTH>(5);
    Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(DecreasePlayerHealthParam(
        EventId(eEventType::DECREASE_PLAYER_HEALTH), 3, GameLogType::DAMAGE_FROM_SPIKED));
    Events::Send<eEventType::UPDATE_HEALTH>(2);
    Events::Send<eEventType::INCREASE_PLAYER_HEALTH>(1);
    EXPECT_EQ(texts.shown,
              (std::vector<std::string>{"spike 2,3 4", "bonus 2,3", "health -3", "health 2", "health 1"}));
    EXPECT_EQ(hero.GetHealth(), hero.GetMaxHealth());
}

} // namespace
} // namespace morvane::test
