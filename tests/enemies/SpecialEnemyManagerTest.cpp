/*
 * Plays special-enemy turns frame by frame against a fake board and checks who acts, in what order
 * and when the turn ends. Acting enemies and the manager's end-of-turn callback write to one
 * shared journal, so a single list shows the whole sequence. An enemy has to be both on the board
 * and in the manager's list to take its turn, and tests change one or the other to reach the edge
 * cases. Further tests cover MeatShield immunity, the Vengeful damage gain and the enemy that
 * waits to enter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/SpecialEnemyManager.h"
#include "enemies/special/SpecialEnemyBlock.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"

namespace morvane::test {
namespace {

// Shared by the enemies and the fixture, so it outlives a test and has to be cleared before each
// test and each table row.
std::vector<std::string> journal;

// A kind whose action runs a scripted step and finishes after a number of frames.
class ActingKind : public SpecialEnemyBlock {
public:
    ActingKind(std::shared_ptr<EnemyBlockInfo> info, std::string name)
        : SpecialEnemyBlock(info), name(std::move(name)) {}
    std::string name;
    int frames = 0;
    std::function<void()> act;

    void SpecialAction() override {
        journal.push_back(name);
        if (act)
            act();
        // With 0 frames the action completes inside this very call, so the manager must cope with
        // completion before SpecialAction has returned. Otherwise the coroutine reports it later.
        if (frames == 0) {
            SpecialActionComplete();
            return;
        }
        specialActionCoroutine = EnemyServices::Instance().actionHost.get()->StartRoutine(CoSpecialAction());
    }
    platform::Co CoSpecialAction() override {
        for (int i = 0; i < frames; ++i)
            co_await platform::nextFrame();
        // Written before completion is reported, so that this entry comes ahead of anything the
        // next enemy writes.
        journal.push_back(name + " done");
        SpecialActionComplete();
    }
};

// A kind that acts by the standard pattern.
class StandardKind : public SpecialEnemyBlock {
public:
    using SpecialEnemyBlock::SpecialEnemyBlock;
    int acted = 0;
    void SpecialAction() override { StandardSpecialAction(); }
    // StandardSpecialAction decides whether and when this is reached, so the count tells if the
    // enemy really acted.
    void ActReady() override { ++acted; }
};

struct FakeHud : IEnemyHud {
    std::vector<int> appears;
    std::vector<std::string> thumbs;
    void AddUISpecialAppear(int id) override { appears.push_back(id); }
    bool ShowWaitingSpecialEnemyThumb(const std::string& sprite) override {
        thumbs.push_back(sprite);
        return true;
    }
    // Goes into the same list as the sprites, which keeps the order of showing and hiding visible.
    void HideWaitingSpecialEnemyThumb() override { thumbs.push_back("hidden"); }
};

class SpecialEnemyManagerTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        journal.clear();
        manager().SetRoutineHost(host->handle());
        // The manager is a singleton, so the callback, which captures this fixture, is installed
        // again for each test.
        manager().onEndTurn = [this] {
            journal.push_back("end");
            ++endTurns;
        };
    }
    SpecialEnemyManager& manager() { return SpecialEnemyManager::Instance(); }
    std::shared_ptr<ActingKind> Acting(const std::string& name, eEnemyType type = eEnemyType::Boss) {
        auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(static_cast<int>(type));
        info->health = info->maxHealth = 5;
        info->state = static_cast<int>(eEnemyState::ready_for_attack);
        auto enemy = std::make_shared<ActingKind>(info, name);
        // The enemy gets only a raw pointer to its view; the fixture's list owns the view and
        // keeps it alive.
        views.push_back(std::make_unique<FakeView>());
        enemy->SetView(views.back().get());
        board.enemies.push_back(enemy);
        manager().AddList(enemy);
        return enemy;
    }
    // What the board does when an enemy's block is destroyed.
    void Destroy(std::shared_ptr<EnemyBlock> enemy) {
        // The enemy leaves the board before the event goes out, so handlers see the board without
        // it. Callers may pass an element of board.enemies itself; the by-value parameter keeps
        // the enemy alive after it has been taken off that list.
        board.Leave(enemy.get());
        // As the board sends it: the board's own model type.
        Events::Send<eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY>(static_cast<Block*>(enemy.get()));
    }
    int endTurns = 0;
};

TEST_F(SpecialEnemyManagerTest, EveryEnemyOnTheBoardAtTheStartActsOnceInOrder) {
    struct Case {
        const char* name;
        std::function<void(ActingKind& a, ActingKind& b, ActingKind& c)> during;
        std::vector<std::string> acted;
    };
    const Case cases[] = {
        {"all three act", [](ActingKind&, ActingKind&, ActingKind&) {}, {"A", "B", "C"}},
        {"the first leaves the board during its action; the next still acts",
         [this](ActingKind& a, ActingKind&, ActingKind&) {
             // Runs inside A's own action, before A has completed. Index 0 is A, as the board was
             // emptied before the three were added in order.
             a.act = [this, &a] {
                 Destroy(board.enemies[0]);
                 (void)a;
             };
         },
         {"A", "B", "C"}},
        {"the first kills the second before its go",
         [this](ActingKind& a, ActingKind& b, ActingKind&) {
             // B is at index 1 and has not acted yet, so it must be passed over and C must follow
             // A directly.
             a.act = [this, &b] {
                 b.SetHealth(0);
                 Destroy(board.enemies[1]);
             };
         },
         {"A", "C"}},
        {"an enemy entering during the turn waits for the next one",
         [this](ActingKind& a, ActingKind&, ActingKind&) { a.act = [this] { Acting("D"); }; },
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager, the board and the journal all carry over from the row before, so each is
        // emptied here.
        manager().Reset();
        board.enemies.clear();
        journal.clear();
        endTurns = 0;
        auto a = Acting("A"), b = Acting("B"), cc = Acting("C");
        c.during(*a, *b, *cc);
        manager().StartSpecialEnemyTurn();
        // Stops at the first end of turn; the count is compared with 1 further down.
        ASSERT_TRUE(stepUntil([this] { return endTurns > 0; }, 200));
        std::vector<std::string> expected = c.acted;
        expected.push_back("end");
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(endTurns, 1);
    }
}

TEST_F(SpecialEnemyManagerTest, TheNextEnemyWaitsForTheActionToCompleteAndTheBoardToSettle) {
    auto a = Acting("A");
    a->frames = 5;
    Acting("B");
    board.moving = true;
    manager().StartSpecialEnemyTurn();
    EXPECT_EQ(a->specialEnemyState, eSpecialEnemyState::doing);
    // Twenty frames are well past the 5 that A needs, so only the moving board can be holding B
    // back.
    stepFrames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A done"})) << "B waits while blocks still move";
    board.moving = false;
    // Set as soon as moving is cleared, so the two conditions for a settled board are tested one
    // at a time.
    board.movers = 1;
    stepFrames(5);
    EXPECT_EQ(journal.size(), 2u) << "and while a mover flies";
    board.movers = 0;
    ASSERT_TRUE(stepUntil([this] { return endTurns == 1; }, 50));
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A done", "B", "end"}));
    EXPECT_EQ(a->specialEnemyState, eSpecialEnemyState::complete);
    EXPECT_GT(ViewOf(*a).defaultMaterials, 0);
}

TEST_F(SpecialEnemyManagerTest, AStandardKindActsOnlyWhenReadyAndAfterTheBoardSettles) {
    struct Case {
        const char* name;
        eEnemyState state;
        int acted;
    };
    const Case cases[] = {{"ready", eEnemyState::ready_for_attack, 1},
                          {"standing by", eEnemyState::stand_by, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().Reset();
        board.enemies.clear();
        endTurns = 0;
        auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(100);
        info->health = 5;
        info->state = static_cast<int>(c.state);
        auto enemy = std::make_shared<StandardKind>(info);
        views.push_back(std::make_unique<FakeView>());
        enemy->SetView(views.back().get());
        board.enemies.push_back(enemy);
        manager().AddList(enemy);
        board.moving = true;
        manager().StartSpecialEnemyTurn();
        stepFrames(10);
        // Holds for both rows: the ready enemy is still waiting for the board, and the other is
        // not going to act.
        EXPECT_EQ(enemy->acted, 0);
        // A ready one waits for the board; one standing by completes at once.
        EXPECT_EQ(endTurns, c.acted ? 0 : 1);
        board.moving = false;
        ASSERT_TRUE(stepUntil([this] { return endTurns == 1; }, 100));
        EXPECT_EQ(enemy->acted, c.acted);
        // The outline goes with the action: once for the ready enemy, not at all for the one
        // standing by.
        EXPECT_EQ(ViewOf(*enemy).outlines, c.acted);
        EXPECT_EQ(enemy->specialEnemyState, eSpecialEnemyState::complete);
    }
}

TEST_F(SpecialEnemyManagerTest, ATurnOfEnemiesThatHaveAllLeftEndsAtOnce) {
    Acting("A");
    Acting("B");
    // Empties only the board; the manager still lists both enemies. Starting the turn has to drop
    // them and end within the same call, as no frame is stepped before the checks.
    board.enemies.clear();
    manager().StartSpecialEnemyTurn();
    EXPECT_EQ(endTurns, 1);
    EXPECT_EQ(manager().Count(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
}

TEST_F(SpecialEnemyManagerTest, ImmunityFollowsTheMeatShieldsOnceTheBoardSettles) {
    auto skull = MakeEnemy(eEnemyType::Regular, 0, 5);
    auto first = Acting("M1", eEnemyType::MeatShield);
    auto second = Acting("M2", eEnemyType::MeatShield);
    board.moving = true;
    // Asked for while the board moves, so the requests must be kept until it settles and then
    // merged into one update.
    for (int i = 0; i < 3; ++i)
        manager().UpdateImmuneEnemies();
    stepFrames(10);
    EXPECT_EQ(ViewOf(*skull).immuneSets, 0) << "not while the board moves";
    board.moving = false;
    stepFrames(5);
    EXPECT_TRUE(ViewOf(*skull).immune);
    EXPECT_EQ(ViewOf(*skull).immuneSets, 1) << "three requests in one frame make one update";

    Destroy(first);
    stepFrames(5);
    EXPECT_TRUE(ViewOf(*skull).immune) << "the second MeatShield still guards";
    // The test makes no further call to UpdateImmuneEnemies, so the destruction itself has to
    // bring about the update that lifts the immunity.
    Destroy(second);
    stepFrames(5);
    EXPECT_FALSE(ViewOf(*skull).immune);
}

TEST_F(SpecialEnemyManagerTest, AFallenEnemyEnragesTheVengefulsUnlessItIsOne) {
    auto vengeful = MakeEnemy(eEnemyType::Vengeful, 0, 5);
    auto otherVengeful = MakeEnemy(eEnemyType::Vengeful, 0, 5);
    manager().AddList(vengeful);
    manager().AddList(otherVengeful);
    auto boss = Acting("B");
    // Both start at 3, so one fallen enemy makes it 4. The boss's fall raises both; the second
    // Vengeful's fall leaves the first at 4, though it still shortens the manager's list from 2 to
    // 1.
    vengeful->SetDamage(3);
    otherVengeful->SetDamage(3);
    Destroy(boss);
    EXPECT_EQ(vengeful->BlockInfo()->damage, 4);
    EXPECT_EQ(otherVengeful->BlockInfo()->damage, 4);
    EXPECT_EQ(manager().Count(), 2);
    Destroy(otherVengeful);
    EXPECT_EQ(vengeful->BlockInfo()->damage, 4);
    EXPECT_EQ(manager().Count(), 1);
}

TEST_F(SpecialEnemyManagerTest, EnteringAndWaitingAreCountedAndShown) {
    FakeHud hud;
    // Declared after hud, so the token is destroyed first, while the HUD it installed still
    // exists.
    auto hudToken = EnemyServices::HudSlot().Install(hud);
    DungeonInfo& run = *GameManager::Instance().GetDungeonInfo();
    // The run's counter is compared with its value at this point, so the test does not depend on
    // where it started.
    const int before = run.specialEnemyAppearence;
    Acting("A");
    EXPECT_EQ(run.specialEnemyAppearence, before + 1);
    // The Boss added above has id 100, so the query for 101 must find nothing.
    EXPECT_TRUE(manager().AnySpecialEnemyOnBoard(100));
    EXPECT_FALSE(manager().AnySpecialEnemyOnBoard(101));
    EXPECT_TRUE(manager().IsSpecialEnemyOnBoard(eEnemyType::Boss));

    auto waiting = SpecialEnemyBlockBuilder(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(120)).Build();
    manager().SetWaitingSpecialEnemy(waiting);
    // Replaces the first waiting enemy without a clear in between: the HUD is told of both, but
    // the run keeps only 138.
    manager().SetWaitingSpecialEnemy(
        SpecialEnemyBlockBuilder(EnemyBlockFactory::Instance().CreateEnemyBlockInfo(138)).Build());
    // The Boss that entered the board directly is absent here, as only waiting enemies are
    // announced to the HUD.
    EXPECT_EQ(hud.appears, (std::vector<int>{120, 138}));
    EXPECT_EQ(hud.thumbs, (std::vector<std::string>{"special_120", "special_138"}));
    EXPECT_EQ(run.waitingSpecialEnemyInfo->id, 138);
    manager().ClearWaitingSpecialEnemy();
    EXPECT_EQ(hud.thumbs.back(), "hidden");
    EXPECT_FALSE(run.waitingSpecialEnemyInfo);
    // Set again because the clear emptied the run's record; Reset then has something to leave in
    // place while it drops the manager's own block and list.
    manager().SetWaitingSpecialEnemy(waiting);

    manager().Reset();
    EXPECT_FALSE(manager().waitingSpecialBlock);
    EXPECT_EQ(manager().Count(), 0);
    EXPECT_EQ(run.waitingSpecialEnemyInfo->id, 120) << "the saved run is not touched";
}

} // namespace
} // namespace morvane::test
