/*
 * Checks effects that touch many blocks at once and run over several frames: removing a row,
 * destroying skulls around a kind of block, and the teleports. A test starts the effect, steps
 * frames until a callback or a closing log line arrives, then looks at the board, the input lock
 * and the rewards. The fixture installs an input lock and a mover generator for the board to use,
 * and its landing callback lowers the shared mover count that a test can wait on. The neighbour
 * query behind the area effects is tested on its own first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace morvane::test {
namespace {

// The player's input lock as the board's effects switch it.
class InputLock : public IGameLoopService {
public:
    bool ignoring = false;
    int switches = 0;
    void SetIgnoreInput(bool ignore) override {
        ignoring = ignore;
        ++switches;
    }
    void ResetPlayerAction() override {}
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
};

class BoardWideEffectsTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // Registers the lock in the game manager's slot, where the board's effects find it. The
        // token is kept so that TearDown can end the registration.
        loopToken = GameManager::Instance().services.gameLoop.Install(input);
        generator = &platform::Object::CreateWith<UIBlockGenerator>("Generator");
        board().SetMoverGenerator(platform::Handle<UIBlockGenerator>(generator));
        // Notes the kind of each mover that lands and lowers the count. Without the second step, a
        // wait for the count to reach zero would run to its limit.
        generator->onMoverMoveComplete = [this](MoverParam& p) {
            landed.push_back(p.moverType);
            Board::SetMoverCount(Board::MoverCount() - 1);
        };
        // The count is static and outlives a board, so each test starts it from zero rather than
        // from what an earlier test left.
        Board::SetMoverCount(0);
    }
    void TearDown() override {
        // Ends the registration while the lock and the base fixture still exist.
        loopToken.Reset();
        BoardWorld::TearDown();
    }
    void Halloween() {
        clock().set(platform::DateTime(2024, 10, 20, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        ASSERT_TRUE(Board::IsHalloweenWindow());
    }
    // References are stored row by row from row 0, so index / 6 is the row: entry 20 is (3,2).
    // RemoveRandomRow's test relies on this.
    std::vector<BlockRef> Refs() {
        std::vector<BlockRef> refs;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                refs.emplace_back(board().GetBlockBehaviour(row, col));
        return refs;
    }
    static std::string Joined(const std::array<std::string, 6>& picture) {
        std::string all;
        for (const std::string& line : picture)
            all += line;
        return all;
    }
    static bool Logged(const std::string& text) {
        return platform::Log::CapturedContains(platform::LogLevel::Debug, text);
    }

    InputLock input;
    Slot<IGameLoopService>::Token loopToken;
    UIBlockGenerator* generator = nullptr;
    std::vector<eMoverType> landed;
};

using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const std::vector<BlockBehaviour*>& blocks) {
    Cells cells;
    for (const BlockBehaviour* b : blocks)
        cells.emplace_back(b->Row(), b->Col());
    return cells;
}

TEST_F(BoardWideEffectsTest, TheNeighbourQueryListsTheCellsAroundInItsOrder) {
    // The order is below, above, left, right, then the lower and upper diagonals, left before
    // right. Cells that are empty or off the board are skipped: around (0,5), the hole at (1,5)
    // leaves only (0,4) and (1,4).
    struct Case {
        const char* name;
        int row, col;
        bool exclusive;
        Cells expected;
    } cases[] = {
        {"in the middle", 2, 2, false, {{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 1}, {1, 3}, {3, 1}, {3, 3}}},
        {"exclusive leaves the special enemy out",
         2,
         2,
         true,
         {{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 1}, {1, 3}, {3, 1}}},
        {"in a corner", 0, 0, false, {{1, 0}, {0, 1}, {1, 1}}},
        {"at the top, the waiting blocks count", 5, 0, false, {{4, 0}, {6, 0}, {5, 1}, {4, 1}, {6, 1}}},
        {"beside an empty cell", 0, 5, false, {{0, 4}, {1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard({"pwwwww", "wwwwww", "wwwEww", "wwpwww", "wwwwe.", "pwwwwp"});
        // These two stand just above the corner (5,0) and give it five neighbours instead of
        // three.
        board().CreateBlock(6, 0, eBlockType::coin);
        board().CreateBlock(6, 1, eBlockType::shield);
        const std::array<std::string, 6> before = Picture();
        // Despite its name, the call only collects blocks. The picture and the board's own list
        // are compared afterwards to show that it changes neither.
        const std::vector<BlockBehaviour*> around =
            board().RemoveAdjacentBlock(At(c.row, c.col), c.exclusive);
        EXPECT_EQ(CellsOf(around), c.expected);
        EXPECT_EQ(Picture(), before) << "nothing is removed";
        EXPECT_TRUE(board().GetList().empty());
    }
}

TEST_F(BoardWideEffectsTest, TheRowRemovalTakesOneWholeRowSkullsIncludedAndRefills) {
    auto& game = *GameManager::Instance().GetGameInfo();
    if (!game.characterInfo)
        game.characterInfo = std::make_shared<CharacterInfo>();
    CharacterInfo& record = *game.characterInfo;
    // The goals are far above what a row can earn, so the points stay at 1 and 5 and are not used
    // up by a level-up.
    record.goldGoal = record.upgradeGoal = record.expGoal = 1000; // no level-up here
    // All six rows are alike, so whichever row is drawn holds one coin and one skull and earns the
    // same.
    MakeBoard({"cewsph", "cewsph", "cewsph", "cewsph", "cewsph", "cewsph"});
    const std::vector<BlockRef> before = Refs();
    int calls = 0;
    board().RemoveRandomRow([&] { ++calls; });
    // Destroyed blocks leave only when a frame passes, so the references are read after this step.
    step();
    std::vector<int> rowsHit;
    for (size_t i = 0; i < before.size(); ++i)
        if (!before[i])
            rowsHit.push_back(int(i / 6));
    ASSERT_EQ(rowsHit.size(), 6u) << "six blocks went";
    EXPECT_EQ(std::count(rowsHit.begin(), rowsHit.end(), rowsHit[0]), 6) << "all of one row";
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(input.ignoring);
    EXPECT_EQ(Joined(Picture()).find('.'), std::string::npos) << "refilled";
    EXPECT_TRUE(board().GetList().empty());
    // The callback can come while rewards are still on their way. The points are read once all
    // movers have landed.
    ASSERT_TRUE(stepUntil([] { return Board::MoverCount() == 0; }, 3000));
    EXPECT_FLOAT_EQ(record.goldPoint, 1.0f) << "the coin of the row";
    EXPECT_FLOAT_EQ(record.expPoint, 5.0f) << "the skull of the row";
    // Some more frames pass to show that the callback does not come a second time.
    stepFrames(10);
    EXPECT_EQ(calls, 1);
    ExpectInvariant();
}

TEST_F(BoardWideEffectsTest, TheRemovalAroundABlockKindKillsOnlyTheRegularSkullsBesideIt) {
    // Potions at (2,2) and (0,4); the skull at (1,3) touches both.
    MakeBoard({"wwwwwe", "wwwwww", "weeEww", "wepeww", "wwweww", "wwwwpw"});
    const BlockRef far(&At(5, 5)), special(&At(3, 3)), potion(&At(2, 2)), otherPotion(&At(0, 4));
    // Five skulls touch the potion at (2,2). The one at (1,3) also touches the potion at (0,4), so
    // the list has 5 + 1 = 6 entries for five blocks, and the repeated entry must do no harm.
    const std::vector<BlockRef> killed{BlockRef(&At(3, 1)), BlockRef(&At(3, 2)), BlockRef(&At(2, 1)),
                                       BlockRef(&At(2, 3)), BlockRef(&At(1, 3))};
    board().DestroyAllBlocksAround(eBlockType::potion);
    // The lock is on as soon as the call returns, before any frame has run.
    EXPECT_TRUE(input.ignoring);
    EXPECT_TRUE(Logged("this.list.Count: 6")) << "the shared skull is listed twice";
    ASSERT_TRUE(stepUntil([&] { return Logged("폭발성 해방 (2018) 종료"); }, 3000));
    EXPECT_FALSE(input.ignoring);
    for (const BlockRef& k : killed)
        EXPECT_FALSE(k.get());
    EXPECT_TRUE(far.get() && special.get() && potion.get() && otherPotion.get());
    EXPECT_TRUE(landed.empty()) << "no rewards";
    EXPECT_TRUE(board().GetList().empty());
    ExpectInvariant();
}

TEST_F(BoardWideEffectsTest, EachTeleportBringsABoardOfItsKinds) {
    // The kinds differ by teleport: the mortal one brings skulls and no swords, and the season
    // adds pumpkins to the two unstable ones but not to the skill or the debugging one.
    struct Case {
        const char* name;
        void (Board::*teleport)(std::function<void()>);
        bool halloween;
        const char* kinds; // the letters of the new board: each one of them, and no other
        const char *start, *end;
    } cases[] = {
        {"skill", &Board::Teleport, true, "cwsp", "순간이동 (2029) 시작", "순간이동 (2029) 종료"},
        {"unstable", &Board::TeleportUnstable, false, "cwsp", "Unstable 텔레포트 시작",
         "Unstable 텔레포트 종료"},
        {"unstable at halloween", &Board::TeleportUnstable, true, "cwspk", "Unstable 텔레포트 시작",
         "Unstable 텔레포트 종료"},
        {"mortal unstable", &Board::TeleportMortalUnstable, false, "cspe", "필멸자 (Unstable) 텔레포트 시작",
         "필멸자 (Unstable) 텔레포트 종료"},
        {"mortal unstable at halloween", &Board::TeleportMortalUnstable, true, "cspek",
         "필멸자 (Unstable) 텔레포트 시작", "필멸자 (Unstable) 텔레포트 종료"},
        {"debugging", &Board::TeleportDebugging, true, "cwspe", "Unstable 텔레포트 시작",
         "Unstable 텔레포트 종료"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the clock back first, since a Halloween case before this one would otherwise leave
        // its date behind.
        clock().set(platform::FakeClock::DefaultStart());
        if (c.halloween)
            Halloween();
        // Several cases share the same log texts, so an earlier case's line must not satisfy this
        // one's checks.
        platform::Log::ClearCaptured();
        MakeBoard({"eEhtdk", "wwwwww", "cccccc", "ssssss", "pppppp", "eeeeee"});
        const std::vector<BlockRef> before = Refs();
        int calls = 0;
        // Both are read inside the callback, because the promise is about that moment: the grid is
        // at rest and input is back before the caller is told.
        bool settledAtCompletion = false, inputBackAtCompletion = false;
        (board().*c.teleport)([&] {
            ++calls;
            settledAtCompletion = !board().IsAnyGridBlockMoving();
            inputBackAtCompletion = !input.ignoring;
        });
        EXPECT_TRUE(Logged(c.start));
        EXPECT_TRUE(board().IsTeleporting());
        step();
        EXPECT_TRUE(input.ignoring) << "no input while the board changes";
        ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(settledAtCompletion);
        EXPECT_TRUE(inputBackAtCompletion);
        EXPECT_TRUE(Logged(c.end));
        EXPECT_FALSE(board().IsTeleporting());
        step();
        for (const BlockRef& old : before)
            EXPECT_FALSE(old.get()) << "every old block left";
        const std::string now = Joined(Picture());
        // The first check allows no letter outside the list, and the loop then asks for each
        // listed letter at least once.
        EXPECT_EQ(now.find_first_not_of(c.kinds), std::string::npos) << now;
        for (const char* kind = c.kinds; *kind; ++kind)
            EXPECT_NE(now.find(*kind), std::string::npos) << *kind << " in " << now;
        ExpectInvariant();
    }
}

// A teleport cut short (game over stops the board's routines, a new run resets the board)
// leaves the next one free to run.
TEST_F(BoardWideEffectsTest, ATeleportCutShortDoesNotRefuseTheNextOne) {
    struct Case {
        const char* name;
        std::function<void()> cut;
    };
    const Case cases[] = {
        {"its routine stopped", [this] { board().RoutineHost()->StopAllRoutines(); }},
        {"the board reset", [this] { board().Reset(); }},
        {"the board set up again",
         [this] { board().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"), hero); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard({"cccccc", "wwwwww", "cccccc", "ssssss", "pppppp", "eeeeee"});
        int calls = 0;
        board().Teleport([&] { ++calls; });
        // One frame lets the teleport get under way, so the cut falls in the middle of it.
        step();
        ASSERT_TRUE(board().IsTeleporting());
        c.cut();
        // No frame is stepped after the cut: the flag must be down at once, or a teleport started
        // right away would be refused.
        EXPECT_FALSE(board().IsTeleporting());
        // The second teleport starts from a full board, whatever the cut left in the cells.
        MakeBoard({"cccccc", "wwwwww", "cccccc", "ssssss", "pppppp", "eeeeee"});
        const std::vector<BlockRef> before = Refs();
        calls = 0;
        board().Teleport([&] { ++calls; });
        ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 3000));
        // The callback may come in the same frame in which the last old blocks are destroyed, so
        // one more frame passes before the references are read.
        step();
        for (const BlockRef& old : before)
            EXPECT_FALSE(old.get()) << "the next teleport replaced the board";
    }
}

} // namespace
} // namespace morvane::test
