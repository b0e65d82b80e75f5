/*
 * Uses board skills on a six by six board and checks what leaves, what is paid, when input is
 * refused and when the skill completes. A typical case draws the board as six text lines, keeps
 * references to its blocks, may pin the random draws, uses a skill by id and then compares
 * survivors, refilled picture, hero record and input locks. Frame numbers tie these together:
 * frame 0 is the call that uses the skill, and completions and locks carry the frame in which they
 * came. The first line of a picture is row 5 and the last is row 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "SkillOnBoard.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

// Turns a Lich into a reliquary coin in its cell, as the enemies layer does.
class FakeReliquaries : public ILichReliquaries {
public:
    // The reductions in call order, so a test can check both how many Liches were turned and with
    // which value: Greed is expected to pass 1, Banish 0.
    std::vector<int> reductions;
    void BecomeReliquary(BlockBehaviour& lich, int cooldownReduction) override {
        reductions.push_back(cooldownReduction);
        // The coin takes the Lich's own row and column, so the cell is occupied again and nothing
        // has to fall into it. The flag set on the next line is what turns the picture's letter
        // from 'c' to 'r'.
        BlockBehaviour& coin = Board::Instance().CreateBlock(lich.Row(), lich.Col(), eBlockType::coin);
        coin.GetBlock()->blockInfo->isReliquary = true;
    }
};

// Fixture for skills that change part of the board. One test runs many cases on it, so Start has
// to bring back everything a former case may have changed, except the list in reliquaries, which a
// test clears itself.
class BoardSkill : public SkillOnBoard {
protected:
    void SetUp() override {
        SkillOnBoard::SetUp();
        // The slot refers to a member of this fixture, so the token is held for as long as the
        // test runs and released in TearDown before the base takes the board down.
        reliquaryToken = BoardServices::lichReliquaries.Install(reliquaries);
    }
    void TearDown() override {
        reliquaryToken.Reset();
        SkillOnBoard::TearDown();
    }
    // A fresh board and fresh counts for one case; remembers the visible blocks.
    void Start(const std::array<std::string, 6>& lines) {
        // Completions, locks and the frame counter go back together, because the frame numbers in
        // the first two are only comparable with a counter that started at 0 for this case.
        completions.clear();
        loop.locks.clear();
        frames = 0;
        // Armour 5 and health 10 are the starting values that the expected results count from: two
        // shields of 2 give 9, one potion of 4 gives 14.
        hero->armor = 5.0f;
        hero->health = 10;
        Record().goldPoint = Record().expPoint = 0.0f;
        // The mover count is static and outlives a board; a count left from the previous case
        // would make the new board look as if it were still moving.
        Board::SetMoverCount(0);
        MakeBoard(lines);
        // Taken after MakeBoard, so these are the new board's blocks. A reference yields null once
        // its block is gone, which is how Survivors tells a removed block from one that merely
        // fell.
        originals.clear();
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                originals.emplace_back(board().GetBlockBehaviour(row, col));
    }
    // The starting picture with every block that has left the board drawn as '.'.
    std::array<std::string, 6> Survivors() {
        // Each surviving block is drawn where it started, not where it lies now, so the result can
        // be compared with the starting picture even after the refill has moved things.
        std::array<std::string, 6> out;
        for (int row = 0; row < 6; ++row) {
            std::string line;
            for (int col = 0; col < 6; ++col) {
                // The index matches the order in which Start filled the list: row 2, column 3 is
                // entry 2 * 6 + 3 = 15.
                BlockBehaviour* b = originals[size_t(row * 6 + col)].get();
                line += b ? LetterOf(*b) : '.';
            }
            out[size_t(5 - row)] = line;
        }
        return out;
    }
    // What must hold after a skill that removes blocks: no hole is left, no mover is still counted
    // and the board's list is empty. A completion sent while blocks are still falling would fail
    // here.
    void ExpectFullAndSettled() {
        for (const std::string& line : Picture())
            EXPECT_EQ(line.find('.'), std::string::npos) << "refilled";
        EXPECT_EQ(Board::MoverCount(), 0);
        EXPECT_TRUE(board().GetList().empty());
        ExpectInvariant();
    }
    FakeReliquaries reliquaries;
    Slot<ILichReliquaries>::Token reliquaryToken;
    // Row by row, 36 entries after Start; null entries mark blocks that have left.
    std::vector<BlockRef> originals; // row 0 first
};

// The harvests: the collectable blocks of their area leave, each pays one reward through the
// board's own handler, the board refills, input is refused from the use to the single
// completion once everything has landed.
TEST_F(BoardSkill, HarvestsCollectTheirAreaAndCompleteWhenSettled) {
    // One use of a harvest skill. The expected gold, armour and health follow from the letters
    // that vanish between before and survivors, and blocks that stay must pay nothing.
    struct Case {
        const char* what;
        int id;
        std::deque<int> pinned; // Fireball's centre: row, column; Slash's row
        std::array<std::string, 6> before, survivors;
        float gold, armor; // armour from 5 (maximum 10), 2 per shield
        int health;        // from 10, 4 per health potion
        bool falls = true; // something left, so the completion waits for the refill
    };
    // In the first case the centre is row 2, column 3, so the area is rows 1 to 3 and columns 2 to
    // 4. Three coins leave for 3 gold, two shields raise armour from 5 to 9 and one potion raises
    // health to 14. The skull, the sword and the reliquary inside the area stay.
    const Case cases[] = {
        {"fireball in the middle",
         2015,
         {2, 3},
         {"hhhhhh", "hhhhhh", "hhcsph", "hhwesh", "hhcrch", "hhhhhh"},
         {"hhhhhh", "hhhhhh", "hh...h", "hhwe.h", "hh.r.h", "hhhhhh"},
         3.0f,
         9.0f,
         14},
        {"fireball in a corner takes four cells",
         2015,
         {0, 0},
         {"cccccc", "cccccc", "cccccc", "cccccc", "ssssss", "ssssss"},
         {"cccccc", "cccccc", "cccccc", "cccccc", "..ssss", "..ssss"},
         0.0f,
         11.0f, // three shields while below the maximum; the fourth pays upgrade points
         10},
        {"fireball on skulls, swords and chains takes nothing",
         2015,
         {3, 3},
         {"eeeeee", "wwwwww", "hhhhhh", "eeeeee", "wwwwww", "hhhhhh"},
         {"eeeeee", "wwwwww", "hhhhhh", "eeeeee", "wwwwww", "hhhhhh"},
         0.0f,
         5.0f,
         10,
         false},
        {"charge takes the collectable blocks of the ring, a broken shield for nothing",
         2037,
         {},
         {"cswpce", "hhhhhh", "hhhhhp", "rhhhhh", "chhhhs", "wwcwww"},
         {"..w..e", "hhhhhh", "hhhhh.", "rhhhhh", ".hhhh.", "ww.www"},
         4.0f,
         7.0f,
         18},
        {"slash takes the coins, shields and health potions of the drawn row",
         2029,
         {2},
         {"hhhhhh", "hhhhhh", "hhhhhh", "cspwer", "hhhhhh", "hhhhhh"},
         {"hhhhhh", "hhhhhh", "hhhhhh", "...wer", "hhhhhh", "hhhhhh"},
         1.0f,
         7.0f,
         14},
        {"slash on a row of skulls and swords takes nothing",
         2029,
         {0},
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eewwee"},
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eewwee"},
         0.0f,
         5.0f,
         10,
         false},
        {"charge on a ring of swords still settles",
         2037,
         {},
         {"wwwwww", "wccccw", "wccccw", "wccccw", "wccccw", "wwwwww"},
         {"wwwwww", "wccccw", "wccccw", "wccccw", "wccccw", "wwwwww"},
         0.0f,
         5.0f,
         10,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.before);
        // Only the first charge case has a shield there, in the top row. Broken, it leaves without
        // adding armour, so the ring's two shields give 5 + 2 = 7 and not 9.
        if (c.before[0][1] == 's')
            At(5, 1).AddDebuff(eDebuff::Broken);
        // The draws are pinned after the board is made and just before the use, so that the skill
        // is the one to consume them.
        Pin(c.pinned);
        Use(c.id);
        ExpectCompletedOnce(c.id);
        // Where nothing is taken the frame is left open, since no fall has to be waited for; the
        // single completion is still required.
        if (c.falls) {
            EXPECT_GT(completions[0].first, 0) << "waits for the fall";
        }
        EXPECT_EQ(Survivors(), c.survivors);
        EXPECT_FLOAT_EQ(Record().goldPoint, c.gold);
        EXPECT_FLOAT_EQ(hero->armor, c.armor);
        EXPECT_EQ(hero->health, c.health);
        // The skill itself only refuses input. A second entry would mean that it also gave input
        // back, which here is left to whoever handles the completion.
        ASSERT_EQ(loop.locks.size(), 1u) << "refused at once; the completion's handler gives it back";
        EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
        ExpectFullAndSettled();
    }
}

// Greed: every skull beside a coin dies for its reward; the board refuses input itself and
// gives it back when it has settled, then the skill completes.
TEST_F(BoardSkill, GreedKillsTheSkullsBesideCoins) {
    // One use of Greed. Experience counts the movers of the slain skulls, and gold comes only from
    // special skulls, since the coins themselves stay on the board.
    struct Case {
        const char* what;
        std::array<std::string, 6> before, survivors;
        float exp, gold; // 5 experience per experience mover, 1 gold per coin mover
    };
    // The first skull touches two coins but may pay 5 only once. In the second case both skulls
    // touch the coin by a corner only, which counts as beside: 5 + 25 = 30 experience, and the
    // special adds 5 gold.
    const Case cases[] = {
        {"a skull between two coins dies and pays once",
         {"hhhhhh", "hhhhhh", "hcechh", "hhhhhh", "ehhhhe", "hhhhhh"},
         {"hhhhhh", "hhhhhh", "hc.chh", "hhhhhh", "ehhhhe", "hhhhhh"},
         5.0f,
         0.0f},
        {"diagonal neighbours and specials",
         {"hhhhhh", "hEhhhh", "hhchhh", "hhhehh", "hhhhhh", "hhhhhh"},
         {"hhhhhh", "h.hhhh", "hhchhh", "hhh.hh", "hhhhhh", "hhhhhh"},
         30.0f, // 5 for the regular, 5 x 5 for the special
         5.0f},
        {"no coin: nothing dies",
         {"eeeeee", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "wwwwww"},
         {"eeeeee", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "wwwwww"},
         0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.before);
        Use(2042);
        ExpectCompletedOnce(2042);
        // The frame of the completion; input must be given back in this very frame, neither before
        // the board has settled nor later.
        const int done = completions[0].first;
        EXPECT_EQ(Survivors(), c.survivors);
        EXPECT_FLOAT_EQ(Record().expPoint, c.exp);
        EXPECT_FLOAT_EQ(Record().goldPoint, c.gold);
        // Unlike the harvests, two entries are expected here, because the board both refuses input
        // and gives it back.
        ASSERT_EQ(loop.locks.size(), 2u);
        EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
        EXPECT_EQ(loop.locks[1], (std::pair<int, bool>{done, false})) << "given back with the completion";
        ExpectFullAndSettled();
    }
}

TEST_F(BoardSkill, GreedOnALichLeavesAReliquaryInItsCell) {
    Start({"hhhhhh", "hhhhhh", "hhcEhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    At(3, 3).GetEnemyBlock()->GetBlockInfo()->enemyType = int(eEnemyType::Lich);
    Use(2042);
    ExpectCompletedOnce(2042);
    EXPECT_EQ(Picture()[2], "hhcrhh");
    EXPECT_EQ(reliquaries.reductions, std::vector<int>{1});
    EXPECT_FLOAT_EQ(Record().expPoint, 25.0f); // a first-generation Lich: 5 experience movers
    ExpectFullAndSettled();
}

// Teleport: every block leaves, a board without skulls falls in, input is refused until it
// has settled; the skill completes once, also when a teleport was already running.
TEST_F(BoardSkill, TeleportReplacesTheBoardWithoutSkulls) {
    // The board holds regular and special skulls and reliquaries besides the plain blocks, so it
    // shows that no kind is spared.
    Start({"eeeeee", "cscsps", "eEeeee", "wwwwww", "hhhhhh", "rrrrrr"});
    Use(2025);
    ExpectCompletedOnce(2025);
    const int done = completions[0].first;
    EXPECT_GT(done, 0);
    // The references prove that the old blocks themselves are gone; a picture alone could show the
    // same letters by chance.
    for (const std::string& line : Survivors())
        EXPECT_EQ(line, "......");
    for (const std::string& line : Picture())
        EXPECT_EQ(line.find_first_of("eE."), std::string::npos) << line;
    EXPECT_FLOAT_EQ(Record().expPoint, 0.0f) << "removed skulls give nothing";
    ASSERT_EQ(loop.locks.size(), 2u);
    EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
    EXPECT_EQ(loop.locks[1], (std::pair<int, bool>{done, false}));
    EXPECT_FALSE(board().IsTeleporting());
    ExpectInvariant();
}

TEST_F(BoardSkill, TeleportDuringATeleportStillCompletesOnceWhenTheBoardIsDown) {
    // Two ways for a teleport to be already running when the skill is used. They differ in how
    // many completions are due, because the enemy's teleport reports through its own callback.
    struct Case {
        const char* what;
        bool byTheEnemy; // the running teleport is the Unstable's, else the skill's own
    };
    for (const Case& c : {Case{"during the Unstable's teleport", true}, Case{"twice in one frame", false}}) {
        SCOPED_TRACE(c.what);
        Start({"eeeeee", "cscsps", "eEeeee", "wwwwww", "hhhhhh", "rrrrrr"});
        // Stays -1 until the Unstable's callback stores the frame in which its teleport ended.
        int unstableDone = -1;
        if (c.byTheEnemy)
            board().TeleportUnstable([&] { unstableDone = frames; });
        else
            SkillRegistry::CreateSkill(2025)->Execute();
        // This second use cannot start a teleport of its own, yet it has to complete, and not
        // before the running one has brought the board down.
        std::shared_ptr<Skill> refused = SkillRegistry::CreateSkill(2025);
        refused->Execute();
        EXPECT_TRUE(completions.empty()) << "not before the board is down";
        // With the enemy's teleport only the refused use completes; with two uses of the skill
        // both must, one completion each.
        const size_t expected = c.byTheEnemy ? 1u : 2u;
        ASSERT_TRUE(stepUntil([&] {
            ++frames;
            return completions.size() >= expected;
        }));
        // Runs on for 64 more frames so that a surplus completion arriving late would be caught by
        // the exact count below.
        stepFrames(64);
        ASSERT_EQ(completions.size(), expected) << "one completion per use";
        EXPECT_FALSE(board().IsTeleporting());
        if (c.byTheEnemy) {
            EXPECT_GE(completions[0].first, unstableDone);
            for (const std::string& line : Picture())
                EXPECT_EQ(line.find_first_of("eEh."), std::string::npos) << "the Unstable's board: " << line;
        }
        ExpectInvariant();
    }
}

// Banish: one special enemy leaves without reward, the board refills, input is refused until
// the completion; with none it only completes.
TEST_F(BoardSkill, BanishRemovesOneSpecialWithoutReward) {
    // One use of Banish. The pinned number picks among the specials only; regular skulls are not
    // counted.
    struct Case {
        const char* what;
        std::deque<int> pinned; // the index among the specials, board order
        std::array<std::string, 6> before, survivors;
        bool lich = false; // the chosen special is a Lich
    };
    // Board order starts at row 0. In the second case index 0 is therefore the special in the last
    // line and index 1 the one in the first line, so pinning 1 empties the top left corner.
    const Case cases[] = {
        {"the one special",
         {0},
         {"hhhhhh", "hhhhhh", "hhEehh", "hhhhhh", "hhhhhh", "hhhhhh"},
         {"hhhhhh", "hhhhhh", "hh.ehh", "hhhhhh", "hhhhhh", "hhhhhh"}},
        {"the drawn one of two",
         {1},
         {"Ehhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhE"},
         {".hhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhE"}},
        {"a Lich leaves its reliquary, so its cell is not refilled",
         {0},
         {"hhhhhh", "hhhhhh", "hhhEhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         {"hhhhhh", "hhhhhh", "hhh.hh", "hhhhhh", "hhhhhh", "hhhhhh"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.before);
        // Start does not clear this list, and the Lich case expects exactly one entry.
        reliquaries.reductions.clear();
        BlockRef chosen;
        // Finds the first special in board order. It is used only in the Lich case, whose board
        // has a single special, so it is also the one that the draw takes.
        for (const BlockRef& ref : originals)
            if (ref.get() && LetterOf(*ref.get()) == 'E' && !chosen.get())
                chosen = ref;
        if (c.lich)
            chosen.get()->GetEnemyBlock()->GetBlockInfo()->enemyType = int(eEnemyType::Lich);
        Pin(c.pinned);
        Use(2034);
        ExpectCompletedOnce(2034);
        EXPECT_GT(completions[0].first, 0) << "waits for the fall";
        EXPECT_EQ(Survivors(), c.survivors);
        EXPECT_FLOAT_EQ(Record().expPoint, 0.0f);
        EXPECT_FLOAT_EQ(Record().goldPoint, 0.0f);
        ASSERT_EQ(loop.locks.size(), 1u) << "refused until the completion's handler gives it back";
        EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
        if (c.lich) {
            // The coin has taken the Lich's cell in row 3, so the neighbours keep their places and
            // the new block is the reliquary itself.
            EXPECT_EQ(Picture()[2], "hhhrhh");
            EXPECT_EQ(reliquaries.reductions, std::vector<int>{0});
        }
        ExpectFullAndSettled();
    }
}

// With nothing to remove there is nothing to wait for: the completion comes in frame 0, the
// regular skulls stay and input is never refused.
TEST_F(BoardSkill, BanishWithoutASpecialOnlyCompletes) {
    Start({"eeeeee", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "cccccc"});
    const auto before = Picture();
    Use(2034);
    ExpectCompletedOnce(2034);
    EXPECT_EQ(completions[0].first, 0) << "at once";
    EXPECT_EQ(Picture(), before);
    EXPECT_TRUE(loop.locks.empty());
}

// Earthquake: the same blocks, shuffled over the visible board at once; no lock, one completion.
TEST_F(BoardSkill, EarthquakeShufflesTheSameBlocksAtOnce) {
    // The shuffle's first draw exchanges the first and the last block; the others keep theirs.
    std::deque<int> swapCorners{0};
    // Gives 35 draws for 36 cells: 0 first, then 34 down to 1. The cell at row 0, column 0 holds
    // 'e' and the one at row 5, column 5 holds 'w', so after the swap the first line ends in 'e'
    // and the last begins with 'w'.
    for (int n = 34; n >= 1; --n)
        swapCorners.push_back(n);
    struct Case {
        const char* what;
        std::deque<int> pinned;
        std::array<std::string, 6> before, after; // after: empty when drawn freely
    };
    const Case cases[] = {
        {"pinned draws",
         swapCorners,
         {"hhhhhw", "cspeEr", "cccccc", "wwwwww", "ssssss", "ehhhhh"},
         {"hhhhhe", "cspeEr", "cccccc", "wwwwww", "ssssss", "whhhhh"}},
        {"free draws", {}, {"hhhhhw", "cspeEr", "cccccc", "wwwwww", "ssssss", "ehhhhh"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.before);
        Pin(c.pinned);
        // Sorting the letters of both pictures compares how many blocks of each kind there are,
        // whatever their places, which is the one check that also fits the free draws.
        std::string lettersBefore;
        for (const std::string& line : Picture())
            lettersBefore += line;
        Use(2011);
        ExpectCompletedOnce(2011);
        EXPECT_EQ(completions[0].first, 0) << "in the same call";
        EXPECT_TRUE(loop.locks.empty());
        if (!c.after[0].empty()) {
            EXPECT_EQ(Picture(), c.after);
        }
        std::string lettersAfter;
        for (const std::string& line : Picture())
            lettersAfter += line;
        std::sort(lettersBefore.begin(), lettersBefore.end());
        std::sort(lettersAfter.begin(), lettersAfter.end());
        EXPECT_EQ(lettersAfter, lettersBefore);
        // Equal letters could also come from new blocks of the same kinds, so the references must
        // still find each of the starting ones.
        for (const BlockRef& ref : originals)
            EXPECT_NE(ref.get(), nullptr) << "the same objects, none made anew";
        ExpectInvariant();
    }
}

TEST_F(BoardSkill, EarthquakeOnABoardWithAHoleMovesNothingAndStillCompletes) {
    expectError("the board is not full");
    // The hole is in row 3, column 3. The shuffle has to be given up as a whole: the picture with
    // its hole must be unchanged, while the use still completes once so that the turn can go on.
    Start({"hhhhhw", "cspeEr", "ccc.cc", "wwwwww", "ssssss", "ehhhhh"});
    const auto before = Picture();
    Use(2011);
    ExpectCompletedOnce(2011);
    EXPECT_EQ(Picture(), before);
}

} // namespace
} // namespace morvane::test
