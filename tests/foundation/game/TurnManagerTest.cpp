#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/TurnManager.h"

namespace morvane::test {
namespace {

using platform::LogLevel;

// Stands in for the enemy factory: records the calls and, like it, makes the enemy wait.
class RecordingFactory : public ISpecialEnemyFactory {
public:
    explicit RecordingFactory(DungeonInfo& run) : run(run) {}
    void CreateRareSpecialEnemyBlock(eEnemyType type) override {
        rare.push_back(type);
        Wait(static_cast<int>(type));
    }
    void CreateSpecialEnemyBlock(int id) override {
        drawn.push_back(id);
        Wait(100);
    }
    std::vector<eEnemyType> rare;
    std::vector<int> drawn;

private:
    // TurnManager takes a set waitingSpecialEnemyInfo to mean that an enemy is waiting. Without
    // this step the countdown tests would ask for another enemy on every turn at or below zero.
    void Wait(int id) {
        run.waitingSpecialEnemyInfo = std::make_shared<EnemyBlockInfo>();
        run.waitingSpecialEnemyInfo->id = id;
    }
    DungeonInfo& run;
};

// Only the label texts matter here; the remaining calls do nothing, and no popup is ever reported
// as open.
class RecordingLoop : public IGameLoopService {
public:
    void SetIgnoreInput(bool) override {}
    void ResetPlayerAction() override {}
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string& text) override { labels.push_back(text); }
    std::vector<std::string> labels;
};

class TurnManagerTest : public GameStateTest {
protected:
    // The base fixture comes first, since the run is started on top of it; the factory then needs
    // that run, which is why it is an optional filled in here.
    void SetUp() override {
        GameStateTest::SetUp();
        run = &StartRun();
        factory.emplace(*run);
        factoryToken = TurnManager::SpecialEnemyFactory().Install(*factory);
        // Replaces the random draw with a counted, fixed value, so tests can choose the rare enemy
        // and see whether a draw was made at all.
        TurnManager::Instance().SetRareDraw([this] {
            ++rareDraws;
            return nextRare;
        });
        loopToken = GameManager::Instance().services.gameLoop.Install(loop);
    }

    DungeonInfo* run = nullptr;
    std::optional<RecordingFactory> factory;
    RecordingLoop loop;
    // Declared after the factory and the loop, so both tokens are destroyed before the objects
    // they were installed for.
    Slot<ISpecialEnemyFactory>::Token factoryToken;
    Slot<IGameLoopService>::Token loopToken;
    int rareDraws = 0;
    double nextRare = 0.5;
};

TEST_F(TurnManagerTest, EightiethTurnMakesTheRareDraw) {
    TurnManager& turns = TurnManager::Instance();
    turns.Reset();
    // A high countdown keeps ordinary special enemies out of the way, so only the rare draw can
    // act.
    run->specialEnemyAppearenceCountDown = 1000;
    for (int i = 1; i <= 79; ++i)
        turns.IncreaseCount();
    EXPECT_EQ(rareDraws, 0);
    EXPECT_EQ(turns.GetTurnCount(), 79);
    turns.IncreaseCount();
    EXPECT_EQ(rareDraws, 1);
    EXPECT_EQ(factory->rare, (std::vector<eEnemyType>{eEnemyType::DarkSanta}));
}

// Draws up to and including 0.8 give DarkSanta, anything above gives PumpkinKing. The enemy left
// waiting by one case does not hold back the rare draw of the next.
TEST_F(TurnManagerTest, RareKindDependsOnTheDraw) {
    struct Case {
        double r;
        eEnemyType kind;
    };
    const Case cases[] = {{0.0, eEnemyType::DarkSanta},
                          {0.8, eEnemyType::DarkSanta},
                          {0.8000001, eEnemyType::PumpkinKing},
                          {0.999, eEnemyType::PumpkinKing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        factory->rare.clear();
        run->specialEnemyAppearenceCountDown = 1000;
        nextRare = c.r;
        TurnManager::Instance().SetTurnCount(79);
        TurnManager::Instance().IncreaseCount();
        EXPECT_EQ(factory->rare, (std::vector<eEnemyType>{c.kind}));
    }
}

TEST_F(TurnManagerTest, ContinuedRunAtTurn159DrawsOnItsNextTurn) {
    run->turnCount = 159;
    run->specialEnemyAppearenceCountDown = 1000;
    // Hands the saved turn count of the run over to TurnManager, as when a run is continued.
    GameManager::Instance().UpdateGameInfo(GameManager::Instance().GetGameInfo());
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 159);
    TurnManager::Instance().IncreaseCount();
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 160);
    EXPECT_EQ(rareDraws, 1);
}

TEST_F(TurnManagerTest, RareDrawComesFromANewlySeededGenerator) {
    // An empty function removes the fixture's draw, so TurnManager falls back to its own
    // generator.
    TurnManager::Instance().SetRareDraw({});
    auto fresh = std::make_shared<platform::ScriptedRandom>();
    fresh->expectNextDouble(0.9);
    platform::Random::Script("fresh", fresh);
    run->specialEnemyAppearenceCountDown = 1000;
    TurnManager::Instance().SetTurnCount(159);
    TurnManager::Instance().IncreaseCount();
    EXPECT_EQ(factory->rare, (std::vector<eEnemyType>{eEnemyType::PumpkinKing}));
    // Nothing is left in the script, so the value 0.9 really came from the fresh generator.
    EXPECT_EQ(fresh->remaining(), 0u);
}

TEST_F(TurnManagerTest, EveryAdvanceAnnouncesTheNewCount) {
    std::vector<int> counts;
    static const char tag = 0;
    EventDispatcher::Instance().AddEventHandler(
        eEventType::UPDATE_TURN_COUNT,
        EventHandler<int>::Keyed(this, &tag, [&](short, int n) { counts.push_back(n); }));
    run->specialEnemyAppearenceCountDown = 1000;
    TurnManager::Instance().SetTurnCount(4);
    TurnManager::Instance().IncreaseCount();
    TurnManager::Instance().IncreaseCount();
    // SetTurnCount announces as well, hence the leading 4.
    EXPECT_EQ(counts, (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(Logged(LogLevel::Debug, "[TurnManager] IncreaseCount <<============</color> : 5 -> 6"));
}

TEST_F(TurnManagerTest, CountdownMakesOneEnemyWaitThenKeepsFalling) {
    TurnManager::Instance().Reset();
    run->specialEnemyAppearence = 4;
    run->specialEnemyAppearenceCountDown = 1;
    TurnManager::Instance().IncreaseCount();
    // The countdown went from 1 to 0, which asks the factory for one enemy with the id -1. The
    // label counts from the appearances so far: 4 + 1 = 5.
    EXPECT_EQ(factory->drawn, (std::vector<int>{-1}));
    EXPECT_EQ(loop.labels, (std::vector<std::string>{"5번째 스페셜 몬스터 등장 대기중"}));
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=lime>5번째 스페셜 몬스터 등장 대기중</color>"));

    // While that enemy waits nothing new is made and the label stays.
    TurnManager::Instance().IncreaseCount();
    TurnManager::Instance().IncreaseCount();
    // Two more turns take it from 0 to -2; it is not held at zero while the enemy waits.
    EXPECT_EQ(run->specialEnemyAppearenceCountDown, -2);
    EXPECT_EQ(factory->drawn.size(), 1u);
    EXPECT_EQ(loop.labels.size(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=yellow>대기중인 스페셜 몬스터 있음.</color>"));
}

TEST_F(TurnManagerTest, LabelCountsDownWithAnOrdinalAlwaysEndingInTh) {
    run->specialEnemyAppearence = 2;
    run->specialEnemyAppearenceCountDown = 5;
    TurnManager::Instance().IncreaseCount();
    // The countdown is lowered before the text is built, so 5 shows as 4 turns.
    EXPECT_EQ(loop.labels, (std::vector<std::string>{"The 3th special monster will appear in 4 turns."}));
    EXPECT_TRUE(factory->drawn.empty());
}

// INT_MAX + 1 becomes INT_MIN and INT_MIN - 1 becomes INT_MAX. The wrapped countdown is positive
// again, so the normal label is sent although an enemy is waiting: that enemy only counts once the
// countdown has run out.
TEST_F(TurnManagerTest, CountersFromADamagedSaveWrapInsteadOfOverflowing) {
    run->specialEnemyAppearence = INT_MAX;
    run->specialEnemyAppearenceCountDown = INT_MIN;
    run->waitingSpecialEnemyInfo = std::make_shared<EnemyBlockInfo>();
    TurnManager::Instance().SetTurnCount(INT_MAX);
    TurnManager::Instance().IncreaseCount();
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), INT_MIN);
    EXPECT_EQ(run->specialEnemyAppearenceCountDown, INT_MAX);
    EXPECT_EQ(loop.labels, (std::vector<std::string>{
                               "The -2147483648th special monster will appear in 2147483647 turns."}));
}

// Both events fall on turn 80. Only the rare enemy is made, so it is not overwritten by a second
// one, and no label is sent.
TEST_F(TurnManagerTest, RareEnemyOnTheSameTurnPreemptsTheCountdown) {
    run->specialEnemyAppearenceCountDown = 1;
    TurnManager::Instance().SetTurnCount(79);
    TurnManager::Instance().IncreaseCount();
    EXPECT_EQ(factory->rare.size(), 1u);
    EXPECT_TRUE(factory->drawn.empty());
    EXPECT_EQ(run->waitingSpecialEnemyInfo->id, static_cast<int>(eEnemyType::DarkSanta));
    EXPECT_TRUE(loop.labels.empty());
}

// NextTurn is the opposite of the current side and must follow each change in either direction.
TEST_F(TurnManagerTest, CurrentTurnKeepsTheOtherSideInStep) {
    TurnManager& turns = TurnManager::Instance();
    turns.SetCurrentTurn(eTurnType::Enemy);
    EXPECT_EQ(turns.NextTurn(), eTurnType::Player);
    turns.SetCurrentTurn(eTurnType::Player);
    EXPECT_EQ(turns.NextTurn(), eTurnType::Enemy);
}

// A new instance starts at 1 but Reset goes to 0, so after Reset the first IncreaseCount leads to
// turn 1. Reset also gives the turn back to the player.
TEST_F(TurnManagerTest, NewInstanceCountsFromOneAndResetFromZero) {
    TurnManager::ResetForTests();
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 1);
    TurnManager::Instance().SetCurrentTurn(eTurnType::Enemy);
    TurnManager::Instance().Reset();
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 0);
    EXPECT_EQ(TurnManager::Instance().CurrentTurn(), eTurnType::Player);
}

TEST_F(TurnManagerTest, UpdateRunsTheInstalledState) {
    expectError("no turn state is installed");
    struct CountingState : ITurnState {
        int runs = 0;
        void Update(TurnManager&) override { ++runs; }
    };
    // Without a state, Update logs an error and returns, so a state can still be installed
    // afterwards.
    TurnManager::Instance().Update();
    EXPECT_TRUE(Logged(LogLevel::Error, "no turn state is installed"));
    auto state = std::make_shared<CountingState>();
    TurnManager::Instance().SetState(state);
    TurnManager::Instance().Update();
    EXPECT_EQ(state->runs, 1);
}

} // namespace
} // namespace morvane::test
