/*
 * Runs tables of cases against the special enemies that change other cells on their turn: they
 * debuff, move, swap or replace blocks, or leave the board. A case holds a name, a board picture,
 * the special enemies, an optional setup, scripted draws, a check and sometimes a number of turns,
 * and Run takes the whole table. Pictures list the top row first, so string i is row 5 - i, while
 * (row, col) pairs count row 0 from the bottom. The checks read views, block records and the
 * ranges asked of the random source, so they also fix how many draws a turn takes.
 */
#include <gtest/gtest.h>

#include "SpecialKindsFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane::test {
namespace {

using Lines = std::array<std::string, 6>;
using Cells = std::vector<std::pair<int, int>>;

// Every row ends with every special enemy on the board done.
class BoardChangingKinds : public SpecialKindsWorld {};

// The visible cells whose block carries the debuff, in board order.
Cells With(eDebuff type) {
    // The expected lists compare order as well as content, so they are written the way the board
    // is walked: row 0 first, and within a row from column 0 up. Null entries are passed over.
    Cells out;
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (view && view->HasDebuff(type))
            out.emplace_back(view->Row(), view->Col());
    return out;
}

int Stack(SpecialKindsWorld& w, int row, int col, eDebuff type) {
    auto debuff = w.ViewAt(row, col).GetDebuff(type);
    return debuff ? debuff->Stack : 0;
}

void Debuff(SpecialKindsWorld& w, int row, int col, eDebuff type) {
    w.ViewAt(row, col).AddDebuff(type);
}

// For use in a case's setup, once the board is built, since it looks the view up by cell. An enemy
// in this state must leave the board as it was, and the cases that call this put it where a ready
// one would have something to do.
void StandBy(SpecialKindsWorld& w, int row, int col) {
    w.ViewAt(row, col).SetEnemyState(eEnemyState::stand_by);
}

// A special enemy named in a case takes its cell whatever letter the picture has there, so one
// full board of coins serves many cases.
const Lines kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};
const Lines kEmpty = {"......", "......", "......", "......", "......", "......"};

// Freezing and Trampling both pick two different blocks from a list in board order. A draw that
// hits the same index again is repeated over the same range, a list of one is given a single draw,
// and an empty list none, which is why some cases fix the log of asked ranges and not only the
// cells.
TEST_F(BoardChangingKinds, FlameFreezingAndTrampling) {
    Run({
        // Flame
        {"a corner Flame burns its three neighbours only",
         kCoins,
         {{0, 0, eEnemyType::Flaming}},
         nullptr,
         {},
         [](SpecialKindsWorld&) {
             EXPECT_EQ(With(eDebuff::Flame), (Cells{{0, 1}, {1, 0}, {1, 1}}));
         }},
        {"a trophy and special enemies next to it, rare kinds too, do not burn",
         {"cccccc", "cccccc", "ccctcc", "cccccc", "cccccc", "cccccc"},
         {{2, 2, eEnemyType::Flaming},
          {1, 1, eEnemyType::Boss},
          {2, 1, eEnemyType::PumpkinKing},
          {3, 2, eEnemyType::DarkSanta}},
         nullptr,
         {},
         [](SpecialKindsWorld&) {
             // (2, 2) has eight cells around it. (1, 1), (2, 1) and (3, 2) hold special enemies
             // and (3, 3) the trophy, the t in string 2, which leaves the four cells listed.
             EXPECT_EQ(With(eDebuff::Flame), (Cells{{1, 2}, {1, 3}, {2, 3}, {3, 1}}));
         }},
        {"a neighbour still burning burns one stack harder, its count kept",
         {"cccccc", "cccccc", "cccccc", "cccccc", "eccccc", "cccccc"},
         {{0, 0, eEnemyType::Flaming}},
         [](SpecialKindsWorld& w) {
             Debuff(w, 1, 0, eDebuff::Flame);
             // A duration of 1 is set by hand so that a count started afresh would show: the check
             // wants this 1 unchanged after the second burn.
             w.ViewAt(1, 0).GetDebuff(eDebuff::Flame)->info->duration = 1;
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(Stack(w, 1, 0, eDebuff::Flame), 2);
             EXPECT_EQ(w.ViewAt(1, 0).GetDebuff(eDebuff::Flame)->info->duration, 1);
             EXPECT_EQ(Stack(w, 0, 1, eDebuff::Flame), 1);
         }},
        {"a Flame in an empty corner burns nothing",
         {"......", "......", "......", "......", "......", ".....c"},
         {{5, 0, eEnemyType::Flaming}},
         nullptr,
         {},
         [](SpecialKindsWorld&) { EXPECT_TRUE(With(eDebuff::Flame).empty()); }},
        {"with one block beside it, that one burns",
         {"......", ".c....", "......", "......", "......", ".....c"},
         {{5, 0, eEnemyType::Flaming}},
         nullptr,
         {},
         [](SpecialKindsWorld&) {
             // String 1 is row 4, so the block is at (4, 1), diagonal to the Flame at (5, 0):
             // diagonal cells count as neighbours, and empty ones are passed over.
             EXPECT_EQ(With(eDebuff::Flame), (Cells{{4, 1}}));
         }},
        {"a standing-by Flame burns nothing",
         kCoins,
         {{3, 3, eEnemyType::Flaming}},
         [](SpecialKindsWorld& w) { StandBy(w, 3, 3); },
         {},
         [](SpecialKindsWorld&) { EXPECT_TRUE(With(eDebuff::Flame).empty()); }},
        // Freezing: 34 candidates below, the Freezing and the Boss left out
        {"the frost moves to two different drawn blocks, a repeated draw drawn again",
         {"cccccc", "cccccc", "cccccc", "cccccc", "eccccc", "cccccc"},
         {{5, 5, eEnemyType::Freeze}, {0, 0, eEnemyType::Boss}},
         [](SpecialKindsWorld& w) {
             // (0, 1) is frozen beforehand and is also the block the first draw picks, so its
             // stack tells whether the old frost was cleared before the new was laid: it is 1 only
             // if the two did not add up.
             Debuff(w, 0, 1, eDebuff::Freeze);
             Debuff(w, 3, 3, eDebuff::Freeze);
         },
         {0, 0, 5},
         [](SpecialKindsWorld& w) {
             // With (0, 0) left out, index 0 is (0, 1) and indices 1 to 4 finish row 0, so index 5
             // is (1, 0), the skull. The second 0 repeats the first and is thrown away. The frost
             // at (3, 3) has to be gone too.
             EXPECT_EQ(With(eDebuff::Freeze), (Cells{{0, 1}, {1, 0}})) << "a regular skull can freeze";
             EXPECT_EQ(Stack(w, 0, 1, eDebuff::Freeze), 1) << "the old frost went first";
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>(3, {0, 34})));
         }},
        {"a rare kind can freeze",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"},
         {{5, 5, eEnemyType::Freeze}, {0, 0, eEnemyType::DarkSanta}},
         nullptr,
         {0, 1},
         [](SpecialKindsWorld&) {
             EXPECT_EQ(With(eDebuff::Freeze), (Cells{{0, 0}, {0, 1}}));
         }},
        {"one candidate: it alone freezes",
         {"......", "......", "......", "......", "......", "..c..."},
         {{5, 5, eEnemyType::Freeze}, {3, 3, eEnemyType::Boss}},
         [](SpecialKindsWorld& w) { Debuff(w, 3, 3, eDebuff::Freeze); },
         {0},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(With(eDebuff::Freeze), (Cells{{0, 2}}));
             EXPECT_EQ(w.random->asked.size(), 1u);
         }},
        {"no candidate: the frost only goes",
         kEmpty,
         {{5, 5, eEnemyType::Freeze}, {3, 3, eEnemyType::Boss}},
         [](SpecialKindsWorld& w) { Debuff(w, 3, 3, eDebuff::Freeze); },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(With(eDebuff::Freeze).empty());
             EXPECT_TRUE(w.random->asked.empty());
         }},
        {"a standing-by Freezing leaves the frost where it is",
         kCoins,
         {{5, 5, eEnemyType::Freeze}},
         [](SpecialKindsWorld& w) {
             Debuff(w, 3, 3, eDebuff::Freeze);
             StandBy(w, 5, 5);
         },
         {},
         [](SpecialKindsWorld&) {
             EXPECT_EQ(With(eDebuff::Freeze), (Cells{{3, 3}}));
         }},
        // Trampling: swords and shields in board order
        {"two different swords or shields break; one already broken breaks further",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wcsccw"},
         {{5, 5, eEnemyType::Trampling}},
         [](SpecialKindsWorld& w) { Debuff(w, 0, 2, eDebuff::Broken); },
         {1, 1, 0},
         [](SpecialKindsWorld& w) {
             // The list is (0, 0), (0, 2), (0, 5). Draw 1 takes the shield at (0, 2), already
             // broken, so its stack goes from 1 to 2; the next 1 is a repeat; 0 takes the sword at
             // (0, 0).
             EXPECT_EQ(With(eDebuff::Broken), (Cells{{0, 0}, {0, 2}}));
             EXPECT_EQ(Stack(w, 0, 2, eDebuff::Broken), 2);
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>(3, {0, 3})));
         }},
        {"one sword: it alone breaks",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccwcc", "cccccc"},
         {{5, 5, eEnemyType::Trampling}},
         nullptr,
         {0},
         [](SpecialKindsWorld&) {
             EXPECT_EQ(With(eDebuff::Broken), (Cells{{1, 3}}));
         }},
        {"no sword or shield: nothing breaks, nothing is drawn",
         {"......", "......", "......", "......", "eeeeee", "cccccc"},
         {{5, 5, eEnemyType::Trampling}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(With(eDebuff::Broken).empty());
             EXPECT_TRUE(w.random->asked.empty());
         }},
        {"a standing-by Trampling breaks nothing",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wcsccw"},
         {{5, 5, eEnemyType::Trampling}},
         [](SpecialKindsWorld& w) { StandBy(w, 5, 5); },
         {},
         [](SpecialKindsWorld&) { EXPECT_TRUE(With(eDebuff::Broken).empty()); }},
    });
}

// Greasy, Magnetic and a Fleeing with a block above it move by exchange: the block that gives way
// ends in the cell the other left. After an exchange the view, the block and the record have to
// agree on the position, so some checks look at more than the picture.
TEST_F(BoardChangingKinds, GreasyMagneticAndFleeing) {
    Run({
        // Greasy
        {"skulls sink one row unless on the bottom row or on an enemy; a stack sinks together",
         {"cccccc", "cccccc", "ceccce", "ceccc.", "cccecc", "eccecc"},
         {{5, 5, eEnemyType::Greasy}, {2, 5, eEnemyType::Boss}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The skull at (2, 1) sinks to (1, 1), which lets the one at (3, 1) follow to (2, 1);
             // the coin they pass ends at (3, 1). The skull at (1, 3) stays because (0, 3) holds a
             // skull on the bottom row, and the one at (3, 5) because the Boss is below it.
             EXPECT_EQ(w.Picture(), (Lines{"cccccS", "cccccc", "ccccce", "cecccS", "cececc", "eccecc"}));
             EXPECT_EQ(w.Info(1, 1).row, 1) << "the records follow the cells";
             EXPECT_EQ(w.ViewAt(3, 1).GetBlock()->Row(), 3);
         }},
        {"a skull above a sword sinks too",
         {"cccccc", "cccccc", "cccccc", "cecccc", "cwcccc", "cccccS"},
         {{0, 5, eEnemyType::Greasy}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[3], "cwcccc");
             EXPECT_EQ(w.Picture()[4], "cecccc");
         }},
        {"no regular skull, or one above an empty cell: nothing moves",
         {"......", "......", "e.....", "......", "......", ".....S"},
         {{0, 5, eEnemyType::Greasy}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[2], "e....."); }},
        {"a standing-by Greasy moves nothing",
         {"cccccc", "cccccc", "cccccc", "cecccc", "cccccc", "cccccc"},
         {{0, 5, eEnemyType::Greasy}},
         [](SpecialKindsWorld& w) { StandBy(w, 0, 5); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[3], "cecccc"); }},
        // Magnetic
        {"three free cells and one shield beyond: the shield fills the first, two swords the rest",
         {"wccccw", "ccwccc", "cccscc", "cccccc", "cccccc", "cccccc"},
         {{0, 0, eEnemyType::Magnetic}},
         [](SpecialKindsWorld& w) {
             // Keys are handed out in order: 0.5 to the shield at (3, 3), then 0.9, 0.1 and 0.4 to
             // the swords at (4, 2), (5, 0) and (5, 5). The free cells are (0, 1), (1, 0) and (1,
             // 1).
             w.random->units = {0.5f, 0.9f, 0.1f, 0.4f};
         },
         {},
         [](SpecialKindsWorld& w) {
             // The one shield goes to (0, 1) whatever its key, as shields are served before
             // swords. The two lowest sword keys, 0.1 and 0.4, fill row 1, and (4, 2) with 0.9
             // stays.
             EXPECT_EQ(w.Picture(), (Lines{"cccccc", "ccwccc", "cccccc", "cccccc", "wwcccc", "Sscccc"}))
                 << "the swords keyed lowest came: (5, 0) and (5, 5)";
             EXPECT_TRUE(w.random->units.empty()) << "every shield and sword beyond got a key";
             EXPECT_EQ(w.ViewAt(0, 1).GetBlock()->Row(), 0);
         }},
        {"shields enough: the swords stay, and a shield already next to it is not pulled",
         {"cccccs", "ccccsc", "cccscc", "ccwccc", "cccccc", "Sscccc"},
         {{0, 0, eEnemyType::Magnetic}},
         [](SpecialKindsWorld& w) {
             // Only the shields at (3, 3), (4, 4) and (5, 5) get these keys, in that order. (0, 1)
             // already holds a shield, which leaves two cells, and 0.2 and 0.5 win them.
             w.random->units = {0.7f, 0.2f, 0.5f};
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture(), (Lines{"cccccc", "cccccc", "cccscc", "ccwccc", "sscccc", "Sscccc"}))
                 << "the shields keyed lowest came: (4, 4) and (5, 5)";
             EXPECT_TRUE(w.random->units.empty()) << "no sword was keyed";
         }},
        {"neighbours all shields, swords or special enemies: nothing moves, nothing is drawn",
         {"cccccc", "cccccc", "ssssss", "cccccc", "Swcccc", "Sscccc"},
         {{0, 0, eEnemyType::Magnetic}, {1, 0, eEnemyType::Boss}},
         [](SpecialKindsWorld& w) { w.random->units = {0.5f}; },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture(), (Lines{"cccccc", "cccccc", "ssssss", "cccccc", "Swcccc", "Sscccc"}));
             EXPECT_EQ(w.random->units.size(), 1u) << "nothing was keyed";
         }},
        {"free cells but no shield or sword beyond: nothing moves",
         {"cccccc", "cccccc", "cccscc", "ccSccc", "cccccc", "cccccc"},
         {{2, 2, eEnemyType::Magnetic}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The only shield, at (3, 3), touches the Magnetic at (2, 2) diagonally, so it counts
             // as a neighbour and not as one to pull.
             EXPECT_EQ(w.Picture()[2], "cccscc");
             EXPECT_EQ(w.Picture()[3], "ccSccc");
         }},
        {"an empty corner: nothing to fill",
         {"....ww", ".....S", "......", "......", "......", "ssssss"},
         {{4, 5, eEnemyType::Magnetic}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[0], "....ww");
             EXPECT_EQ(w.Picture()[5], "ssssss");
         }},
        // Fleeing
        {"below row 5 it changes places with the block above, an enemy too",
         {"cccccc", "cccccc", "cceccc", "ccSccc", "cccccc", "cccccc"},
         {{2, 2, eEnemyType::Fleeing}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.EnemyAt(3, 2).GetEnemyType(), eEnemyType::Fleeing);
             EXPECT_EQ(w.Info(3, 2).row, 3);
             EXPECT_EQ(w.Info(2, 2).enemyType, int(eEnemyType::Regular));
         }},
        {"entering in row 0, five ready turns bring it to row 5",
         kCoins,
         {{0, 3, eEnemyType::Fleeing}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.EnemyAt(5, 3).GetEnemyType(), eEnemyType::Fleeing);
             EXPECT_EQ(w.Picture()[5], "cccccc");
         },
         5},
        {"the sixth takes it off the board: a new block in its cell, a Vengeful angrier",
         kCoins,
         {{0, 3, eEnemyType::Fleeing}, {0, 0, eEnemyType::Vengeful}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The sixth turn starts on row 5, which has no row above it. The cell is refilled,
             // hence 36 blocks, and the leaving still angers the Vengeful although it pays
             // nothing.
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1) << "only the Vengeful is left";
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             EXPECT_NE(w.Picture()[0][3], 'S');
             EXPECT_EQ(w.Info(0, 0).damage, 3);
             EXPECT_TRUE(w.movers.made.empty()) << "leaving brings no reward";
         },
         6},
        {"an empty cell above: it leaves from where it stands",
         {"cccccc", "cccccc", "cc.ccc", "ccSccc", "cccccc", "cccccc"},
         {{2, 2, eEnemyType::Fleeing}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The gap at (3, 2) has to stay a gap: the Fleeing does not move into it, and it is
             // not filled when the Fleeing goes.
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_NE(w.Picture()[3][2], 'S');
             EXPECT_EQ(w.Picture()[2][2], '.');
         }},
        {"a standing-by Fleeing stays",
         kCoins,
         {{5, 0, eEnemyType::Fleeing}},
         [](SpecialKindsWorld& w) { StandBy(w, 5, 0); },
         {},
         [](SpecialKindsWorld&) { EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1); }},
    });
}

// A regular skull made this turn: the formula's statistics, a new record of its own cell.
void ExpectFreshSkull(SpecialKindsWorld& w, int row, int col) {
    EnemyBlockInfo& info = w.Info(row, col);
    EXPECT_EQ(info.enemyType, int(eEnemyType::Regular));
    EXPECT_EQ(info.row, row);
    EXPECT_EQ(info.col, col);
    EXPECT_EQ(info.health, info.maxHealth);
    EXPECT_FALSE(info.isMimicGroveClone);
}

// A clone keeps one point of health and no damage or armour. Record and sprite are both checked,
// since one could change without the other.
void ExpectClone(SpecialKindsWorld& w, int row, int col) {
    EnemyBlockInfo& info = w.Info(row, col);
    EXPECT_TRUE(info.isMimicGroveClone) << "(" << row << ", " << col << ")";
    EXPECT_EQ(info.damage, 0);
    EXPECT_EQ(info.armor, 0);
    EXPECT_EQ(info.maxArmor, 0);
    EXPECT_EQ(info.health, 1);
    EXPECT_EQ(info.maxHealth, 1);
    EXPECT_EQ(w.ViewAt(row, col).GetSpriteName(), "special_135_clone");
}

TEST_F(BoardChangingKinds, OverseerAndMimicGrove) {
    Run({
        // Overseer
        {"a drawn sword becomes a regular skull; the other sword stays",
         {"cccccc", "cccccc", "ccccwc", "cccccc", "cwcccc", "cccccS"},
         {{0, 5, eEnemyType::Overseer}},
         nullptr,
         {1},
         [](SpecialKindsWorld& w) {
             // Board order puts (1, 1) before (3, 4), so draw 1 out of the range 0 to 2 means the
             // second sword, at (3, 4).
             EXPECT_EQ(w.Picture()[2], "ccccec");
             EXPECT_EQ(w.Picture()[4], "cwcccc");
             ExpectFreshSkull(w, 3, 4);
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 2}}));
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"one sword: that one",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wccccS"},
         {{0, 5, eEnemyType::Overseer}},
         nullptr,
         {0},
         [](SpecialKindsWorld& w) { ExpectFreshSkull(w, 0, 0); }},
        {"no sword: nothing changes, nothing is drawn",
         kCoins,
         {{0, 5, eEnemyType::Overseer}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(morvane::Board::Instance().GetAllRegularEnemyBlockBehaviours().empty());
             EXPECT_TRUE(w.random->asked.empty());
         }},
        {"an Overseer alone in an empty corner completes",
         {"S.....", "......", "......", "......", "......", "......"},
         {{5, 0, eEnemyType::Overseer}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.BlocksOnBoard(), 1); }},
        {"a standing-by Overseer changes nothing",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "wccccS"},
         {{0, 5, eEnemyType::Overseer}},
         [](SpecialKindsWorld& w) { StandBy(w, 0, 5); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[5], "wccccS"); }},
        // MimicGrove
        {"the first regular skull in board order becomes a clone",
         {"cccccc", "cccccc", "cccecc", "cccccc", "eccccc", "cceccS"},
         {{0, 5, eEnemyType::MimicGrove}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             ExpectClone(w, 0, 2);
             EXPECT_FALSE(w.Info(1, 0).isMimicGroveClone);
             EXPECT_EQ(w.Info(1, 0).damage, 2);
             EXPECT_EQ(w.Info(3, 3).damage, 2);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"clones are skipped, so each turn takes the next skull until none is left",
         {"cccccc", "cccccc", "cccccc", "cccccc", "eccccc", "cceccS"},
         {{0, 5, eEnemyType::MimicGrove}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // Turn one takes (0, 2), turn two (1, 0), and turn three finds clones only. Both
             // still count as regular skulls on the board, so a clone is told by the record's flag
             // and not by the enemy type.
             ExpectClone(w, 0, 2);
             ExpectClone(w, 1, 0);
             EXPECT_EQ(morvane::Board::Instance().GetAllRegularEnemyBlockBehaviours().size(), 2u);
         },
         3},
        {"a clone is saved as a clone",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cceccS"},
         {{0, 5, eEnemyType::MimicGrove}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             morvane::Board::Instance().SaveBoard();
             morvane::Board::Instance().CreateBoardFromGameInfo();
             ExpectClone(w, 0, 2);
         }},
        {"no regular skull: nothing changes",
         {"......", "......", "......", "......", "......", ".eeeeS"},
         {{0, 5, eEnemyType::MimicGrove}},
         [](SpecialKindsWorld& w) {
             // The flag is set alone, without the statistics a real clone has, so damage stays 2.
             // If the turn still picked one of these skulls, its damage would fall to 0 and the
             // check would see it.
             for (int col = 1; col < 5; ++col)
                 w.Info(0, col).isMimicGroveClone = true;
         },
         {},
         [](SpecialKindsWorld& w) {
             for (int col = 1; col < 5; ++col)
                 EXPECT_EQ(w.Info(0, col).damage, 2) << "a clone with damage is left alone";
         }},
        {"a standing-by MimicGrove clones nothing",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cceccS"},
         {{0, 5, eEnemyType::MimicGrove}},
         [](SpecialKindsWorld& w) { StandBy(w, 0, 5); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_FALSE(w.Info(0, 2).isMimicGroveClone); }},
    });
}

} // namespace
} // namespace morvane::test
