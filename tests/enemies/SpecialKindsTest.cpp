/*
 * Plays scripted turns of special enemies on a small board and checks what each kind did to the
 * blocks, the hero and its own record. Most tests are tables: a row gives a drawn board, the
 * specials to lay on it, an optional preparation step, the scripted draws, a check and, at the
 * end, the number of turns where one is not enough. The fixture lays the board, runs the turns and
 * hands itself to the lambdas, so the checks read the board, the recorded draws and the hero from
 * one shared world. Where a turn has to be watched midway, or needs callbacks or a direct call, a
 * test drives the fixture by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "SpecialKindsFixture.h"
#include "enemies/flyers/UISkull.h"
#include "enemies/special/SpecialEnemyBrute.h"
#include "enemies/special/SpecialEnemyThief.h"
#include "enemies/special/SpecialEnemyVampire.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "hero/items/Item.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Transform.h"

namespace morvane::test {
namespace {

using Lines = std::array<std::string, 6>;

// Every row starts with no gold and ends with the kinds it laid done.
class SpecialKinds : public SpecialKindsWorld {
protected:
    // Rows share one hero, so gold set by one row would otherwise carry into the next. A row that
    // needs gold sets it in its own preparation, as the Thief rows do.
    void PrepareRow() override { hero->SetGoldPoint(0.0f); }
    // Looks at the cells where the specials were laid, not where they ended. A special that left,
    // exploded or jumped away is skipped, because its old cell now holds something else or
    // nothing. Such rows must prove the outcome in their own checks.
    void ExpectKindsComplete(const Scenario& s) override {
        for (const auto& sp : s.specials) {
            BlockBehaviour* view = Board::Instance().GetBlockBehaviour(sp.row, sp.col);
            // The pointer stays null for a cell without a view and for a block that is no enemy,
            // so both fall through the test below without a failure.
            auto* enemy = view ? dynamic_cast<EnemyBlock*>(view->GetEnemyBlock()) : nullptr;
            if (enemy && enemy->IsSpecial()) {
                // A special that did its work but did not reach this state fails here, even when
                // its row's own check passes. This also covers the rows in which a kind stands by
                // or finds nothing to do.
                EXPECT_EQ(enemy->specialEnemyState, eSpecialEnemyState::complete);
            }
        }
    }
};

// The first string is the top row of the board, row 5, and the last is row 0, so the dot at the
// end is cell (0, 5), left open for the special under test. In the checks, Picture()[4] is
// therefore row 1 and Picture()[5] is row 0.
const Lines kPotions = {"cccccc", "cccccc", "cccccc", "cccccc", "mpcpcc", "acccc."};

TEST_F(SpecialKinds, AcidicAlchemistAndAlpha) {
    // The Acidic stands in (0, 5); the health potions are (1, 1) and (1, 3).
    const std::vector<Special> acidic = {{0, 5, eEnemyType::Acidic}};
    // The list of draws is consumed in the order the turn asks for numbers, so its order is part
    // of what a row tests. A null preparation leaves the board as drawn, and a row without a
    // closing number plays one turn.
    Run({
        {"the first draw spoils the first health potion",
         kPotions,
         acidic,
         nullptr,
         {0},
         [](SpecialKindsWorld& w) {
             // Draw 0 picks the first of the two health potions, (1, 1), which turns from p to a.
             // The one at (1, 3) stays, so one potion is spoiled a turn.
             EXPECT_EQ(w.Picture()[4], "macpcc");
             EXPECT_EQ(w.Picture()[5], "accccS");
             // The recorded pair is the range that was asked for, with the upper end left out: two
             // candidates give {0, 2}. Comparing the whole list also proves that no further number
             // was drawn.
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 2}}))
                 << "only health potions count";
         }},
        {"the second draw the second",
         kPotions,
         acidic,
         nullptr,
         {1},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[4], "mpcacc"); }},
        {"no health potion: nothing changes, no draw",
         {"cccccc", "cccccc", "cccccc", "cccccc", "mcccce", "accccc"},
         acidic,
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The p is what makes a candidate. The m and a on this board are left as they are,
             // although they stand in the same rows as the potions of the other cases.
             EXPECT_EQ(w.Picture()[4], "mcccce");
             EXPECT_TRUE(w.random->asked.empty());
         }},
        {"one health potion: the one draw takes it",
         {"cccccc", "cccccc", "cccccc", "cccccc", "mcpcce", "accccc"},
         acidic,
         nullptr,
         {0},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[4], "mcacce");
             // A single candidate is still drawn for, with the range {0, 1}. Skipping that draw as
             // pointless would shift the scripted numbers of whatever asks next.
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 1}}));
         }},
        {"alone in an empty corner it completes without a draw",
         {"......", "......", "......", "......", "......", ".....c"},
         acidic,
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The neighbouring cells are empty here, so this also shows that the search for
             // potions copes with cells that hold no block.
             EXPECT_TRUE(w.random->asked.empty());
             EXPECT_EQ(w.Picture()[5], ".....S");
         }},
        {"standing by: nothing changes",
         kPotions,
         acidic,
         [](SpecialKindsWorld& w) { w.ViewAt(0, 5).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[4], "mpcpcc"); }},
        // The Alchemist draws two candidates, then a kind (0 coin to 4 sword) for each.
        {"an Alchemist turns the two drawn blocks into the drawn kinds",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", ".ccccc"},
         {{0, 0, eEnemyType::Alchemist}},
         nullptr,
         {0, 5, 4, 3},
         [](SpecialKindsWorld& w) {
             // Candidates are numbered along the rows from (0, 0), with the Alchemist left out.
             // Draw 0 is therefore (0, 1) and draw 5 is (1, 0). The kinds 4 and 3 then make the
             // first a sword and the second a shield.
             EXPECT_EQ(w.Picture()[5], "Swcccc");
             EXPECT_EQ(w.Picture()[4], "sccccc");
             // The order matters: both places are drawn before either kind. Drawing place, kind,
             // place, kind would read the same script differently and change other cells.
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 35}, {0, 35}, {0, 5}, {0, 5}}));
         }},
        {"it never takes itself, another special or a trophy, but may take a skull",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "..tecc"},
         {{0, 0, eEnemyType::Alchemist}, {0, 1, eEnemyType::Boss}},
         nullptr,
         {0, 0, 1, 0, 4},
         [](SpecialKindsWorld& w) {
             // Of 36 cells the Alchemist, the Boss and the trophy drop out, which leaves 33. The
             // skull at (0, 3) stays in and becomes candidate 0.
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 33}));
             // The second 0 repeats the first place and is thrown away, and the 1 after it picks
             // (0, 4). The kinds 0 and 4 then turn the skull into a coin and the coin beside it
             // into a sword.
             EXPECT_EQ(w.Picture()[5], "SStcwc") << "a repeated draw is drawn again";
         }},
        {"a drawn kind may be the old one: a fresh block of it",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", ".ccccc"},
         {{0, 0, eEnemyType::Alchemist}},
         [](SpecialKindsWorld& w) {
             // The debuff marks the old block. A coin replaced by a coin looks the same in the
             // picture, so the mark is what tells a new block from the old one.
             w.ViewAt(0, 1).GetBlock()->blockInfo->debuffInfos.push_back(std::make_shared<DebuffInfo>());
         },
         {0, 1, 0, 0},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[5], "Sccccc");
             // The list is empty because the new coin has its own record. Changing the kind in
             // place would have kept the debuff.
             EXPECT_TRUE(w.ViewAt(0, 1).GetBlock()->blockInfo->debuffInfos.empty());
         }},
        {"with one candidate it changes that one",
         {"tttttt", "tttttt", "tttttt", "tttttt", "tttttt", ".ttctt"},
         {{0, 0, eEnemyType::Alchemist}},
         nullptr,
         {0, 4},
         [](SpecialKindsWorld& w) {
             // One candidate means one place draw and one kind draw. Asking for a second,
             // different place would never end, since the draw would repeat the first one each
             // time.
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 1}, {0, 5}}));
             EXPECT_EQ(w.ViewAt(0, 3).BlockType(), eBlockType::sword);
         }},
        {"with none it completes without a change",
         {"tttttt", "tttttt", "tttttt", "tttttt", "tttttt", "..tttt"},
         {{0, 0, eEnemyType::Alchemist}, {0, 1, eEnemyType::Boss}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(w.random->asked.empty());
             // The board has 36 cells, two of them taken by the specials, so 34 trophies means
             // that none was changed.
             EXPECT_EQ(morvane::Board::Instance().GetAllTrophyBlocks().size(), 34u);
         }},
        {"an Alchemist standing by changes nothing",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", ".ccccc"},
         {{0, 0, eEnemyType::Alchemist}},
         [](SpecialKindsWorld& w) { w.ViewAt(0, 0).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(w.random->asked.empty());
             EXPECT_EQ(w.Picture()[5], "Sccccc");
         }},
        // The Alpha's movers are ordered by the [0, 1] draws, one per skull in board order.
        {"an Alpha with one free place and two movers: only the first skull ends next to it",
         {"cccccc", "cccccc", "ccceec", "cccccc", "ecccce", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         [](SpecialKindsWorld& w) {
             // The different damage values serve as name tags, since skulls look alike in the
             // picture. They let the checks say which skull ended in which cell.
             w.Info(3, 3).damage = 7;
             w.Info(3, 4).damage = 9;
             w.Info(1, 5).damage = 5;
             // The lowest draw moves first: 0.3 puts (3, 4) ahead of (3, 3) with 0.6, and (1, 5)
             // with 0.9 comes third. The skulls at (0, 1) and (1, 0) already touch the Alpha and
             // get no draw.
             w.random->units = {0.9f, 0.6f, 0.3f}; // (1, 5), (3, 3), (3, 4)
         },
         {},
         [](SpecialKindsWorld& w) {
             // The neighbours of (0, 0) are (0, 1), (1, 0) and (1, 1). The first two hold skulls,
             // so the coin at (1, 1) is the one free place, and the skull with damage 9 trades
             // places with it.
             EXPECT_EQ(w.Info(1, 1).damage, 9) << "the first mover took the free place";
             // The coin from (1, 1) now lies in (3, 4), the cell the first mover left. The second
             // mover trades with that coin and so ends at (3, 4), not beside the Alpha.
             EXPECT_EQ(w.Info(3, 4).damage, 7) << "the second swapped with the coin it pushed out";
             EXPECT_EQ(w.ViewAt(3, 3).BlockType(), eBlockType::coin);
             EXPECT_EQ(w.Info(1, 5).damage, 5) << "a third skull stays";
             // The two skulls that were already neighbours keep their damage of 2, which shows
             // that the moves went around them.
             EXPECT_EQ(w.Info(1, 0).damage, 2);
             EXPECT_EQ(w.Info(0, 1).damage, 2);
             EXPECT_EQ(w.Info(0, 1).row, 0);
             // A swap has to update the row stored in the record as well as the cell. A stale row
             // here would send later lookups by record to the wrong place.
             EXPECT_EQ(w.Info(3, 4).row, 3) << "the records follow their cells";
         }},
        {"with two free places both movers end next to it",
         {"cccccc", "eccccc", "cccccc", "ccccce", "cccccc", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         [](SpecialKindsWorld& w) { w.Info(2, 5).damage = 8; },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[5], "Secccc");
             EXPECT_EQ(w.Picture()[4], "eecccc");
             // With no draws scripted, the two skulls tie and (2, 5) stays ahead of (4, 0), since
             // lower rows come first. It takes the first free place, (1, 0), and the other goes to
             // (1, 1). An unstable sort could swap the two.
             EXPECT_EQ(w.Info(1, 0).damage, 8) << "equal draws keep the board order";
             EXPECT_EQ(w.Picture()[3], "cccccc");
             EXPECT_EQ(w.Picture()[1], "cccccc");
         }},
        {"surrounded by skulls and the edge it pulls nothing",
         {"cccccc", "cccccc", "ccceec", "cccccc", "eecccc", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The skulls in row 3 could move, but (0, 1), (1, 0) and (1, 1) are all taken by
             // skulls. Cells beyond the edge of the board must not count as free.
             EXPECT_EQ(w.Picture()[2], "ccceec");
             EXPECT_EQ(w.Picture()[4], "eecccc");
         }},
        {"a special neighbour is no free place: with a skull for the other, nothing moves",
         {"cccccc", "cccccc", "ccceec", "cccccc", "e.cccc", "..cccc"},
         {{0, 0, eEnemyType::Alpha}, {1, 1, eEnemyType::Boss}, {0, 1, eEnemyType::Boss}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[2], "ccceec");
             // The Bosses fill (0, 1) and (1, 1) and a skull fills (1, 0). Treating a special as a
             // block to trade with would pull a skull in and push a Boss across the board.
             EXPECT_EQ(w.Picture()[4], "eScccc");
             EXPECT_EQ(w.Picture()[5], "SScccc");
         }},
        {"an empty cell beside it is no free place",
         {"cccccc", "cccccc", "ccceec", "cccccc", "e.cccc", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[2], "ccceec");
             // No special is laid on (1, 1), so the dot stays an empty cell. A mover needs a block
             // to trade with, and the cell is still empty afterwards because a pull does not
             // refill the board.
             EXPECT_EQ(w.Picture()[4], "e.cccc");
         }},
        {"with no skull elsewhere nothing moves",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[5], "Secccc"); }},
        {"an Alpha standing by pulls nothing",
         {"cccccc", "cccccc", "cccccc", "ccccce", "cccccc", ".ecccc"},
         {{0, 0, eEnemyType::Alpha}},
         [](SpecialKindsWorld& w) { w.ViewAt(0, 0).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Picture()[3], "ccccce"); }},
    });
}

TEST_F(SpecialKinds, ArmouredAssassinBlitterAndBloodSeeker) {
    // These boards have no dots. A special is laid over the block drawn in its cell, so the same
    // picture serves specials in different places.
    const Lines coins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};
    Run({
        {"an Armoured only completes",
         coins,
         {{5, 0, eEnemyType::Armoured}},
         [](SpecialKindsWorld& w) { w.Skills({0}); },
         {},
         [](SpecialKindsWorld& w) {
             // Row 5 is the first line of the picture, so the special laid at (5, 0) shows up at
             // its start.
             EXPECT_EQ(w.Picture()[0], "Sccccc");
             // The slotted skill and the hero's full 20 health are there to be lost. Without them
             // the row could not tell a kind that does nothing from one that finds nothing to
             // take.
             EXPECT_EQ(w.FilledSlots(), (std::vector<int>{0}));
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
        {"an Assassin entering the bottom row with damage 3 strikes for 12 past the armour, doubling once",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cc.ccc"},
         {{0, 2, eEnemyType::Assassin}},
         [](SpecialKindsWorld& w) {
             w.Info(0, 2).damage = 3;
             // Two strikes of 12 need more than the usual 20 health, otherwise the hero would run
             // out before the second could be measured.
             w.hero->SetHealth(30);
             w.hero->SetArmor(4.0f);
         },
         {},
         [](SpecialKindsWorld& w) {
             // Damage 3 is doubled to 6 once, and both strikes take 12: 30 - 12 - 12 = 6. If the
             // doubling were repeated each turn, the second strike would be larger and the health
             // would end lower.
             EXPECT_EQ(w.hero->GetHealth(), 6) << "two strikes of 12";
             // The armour of 4 is neither used up nor subtracted from the strike, so the hit goes
             // straight to health.
             EXPECT_FLOAT_EQ(w.hero->GetArmor(), 4.0f);
             EXPECT_EQ(w.Info(0, 2).damage, 6);
             EXPECT_EQ(w.hud.calls, (std::vector<std::string>{"damage -12", "damage -12"}));
         },
         2},
        {"an Assassin above the bottom row does nothing",
         {"cccccc", "cccccc", "cccccc", "cccccc", "ccwccc", "cccccc"},
         {{2, 2, eEnemyType::Assassin}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.hero->GetHealth(), 20);
             // The doubling belongs to the strike. An Assassin that has not reached row 0 keeps
             // its damage of 2.
             EXPECT_EQ(w.Info(2, 2).damage, 2);
             EXPECT_EQ(w.Picture()[4], "ccwccc");
         }},
        {"as the race's mortal enemy it walks down a row a turn, then strikes from the bottom row",
         {"cccccc", "cccccc", "cccccc", "cccccc", "ccsccc", "ccwccc"},
         {{2, 2, eEnemyType::Assassin}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::Beastman;
             w.Info(2, 2).damage = 3;
         },
         {},
         [](SpecialKindsWorld& w) {
             // Each step is a swap with the block below. Read upwards from row 0, the column goes
             // from w, s, Assassin to w, Assassin, s and then to Assassin, w, s, so nothing is
             // destroyed on the way.
             EXPECT_EQ(w.Picture()[5][2], 'S');
             EXPECT_EQ(w.Picture()[4][2], 'w');
             EXPECT_EQ(w.Picture()[3][2], 's');
             EXPECT_EQ(w.Info(0, 2).row, 0);
             // Turns one and two are steps and turn three is the strike: damage 3 again costs 12,
             // and 20 - 12 = 8. Striking on the turn of arrival would take a second 12.
             EXPECT_EQ(w.hero->GetHealth(), 8) << "one strike, on the turn after it arrived";
         },
         3},
        {"a mortal one above an empty cell stays where it is",
         {"cccccc", "cccccc", "cccccc", "cccccc", "c.cccc", "c.cccc"},
         {{2, 1, eEnemyType::Assassin}},
         [](SpecialKindsWorld& w) { w.raceHero.race = eRaceType::Beastman; },
         {},
         [](SpecialKindsWorld& w) {
             // The step needs a block to trade with. Walking into the hole at (1, 1) would leave
             // one behind in row 2.
             EXPECT_EQ(w.EnemyAt(2, 1).GetEnemyType(), eEnemyType::Assassin);
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
        {"standing by it neither walks nor strikes",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"},
         {{1, 0, eEnemyType::Assassin}, {0, 5, eEnemyType::Assassin}},
         [](SpecialKindsWorld& w) {
             // The race makes the Assassin at (1, 0) ready to walk, while the one at (0, 5) is
             // already placed to strike. Both branches are thus held back by the state alone.
             w.raceHero.race = eRaceType::Beastman;
             w.ViewAt(1, 0).SetEnemyState(eEnemyState::stand_by);
             w.ViewAt(0, 5).SetEnemyState(eEnemyState::stand_by);
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.hero->GetHealth(), 20);
             EXPECT_EQ(w.Picture()[4][0], 'S');
             EXPECT_EQ(w.Info(0, 5).damage, 2);
         }},
        {"a Blitter counts down four turns and stays",
         coins,
         {{2, 2, eEnemyType::Blitter}},
         [](SpecialKindsWorld& w) {
             w.Skills({0, 2});
         },
         {},
         [](SpecialKindsWorld& w) {
             // The count starts at 5 and drops by one a turn: 5, 4, 3, 2, 1. It must leave on
             // reaching 0 and not on reaching 1.
             EXPECT_EQ(w.EnemyAt(2, 2).countdown, 1);
             EXPECT_EQ(w.FilledSlots(), (std::vector<int>{0, 2}));
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1);
         },
         4},
        {"on its fifth turn it leaves, emptying a drawn slot among the filled ones",
         coins,
         {{2, 2, eEnemyType::Blitter}},
         [](SpecialKindsWorld& w) {
             w.Skills({0, 2});
         },
         {1},
         [](SpecialKindsWorld& w) {
             // The draw is an index into the filled slots {0, 2}, not a slot number. Index 1 is
             // slot 2. Read as a slot number, it would hit slot 1, which is empty.
             EXPECT_EQ(w.FilledSlots(), (std::vector<int>{0})) << "the second filled slot is slot 2";
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             // A special that leaves makes a hole like any removed block, and the turn is not over
             // until the column has filled up again.
             EXPECT_EQ(w.BlocksOnBoard(), 36) << "the board refills";
             EXPECT_TRUE(morvane::Board::Instance().GetAllSpecialBlocksOnBoard().empty());
         },
         5},
        {"standing by it counts all the same",
         coins,
         {{2, 2, eEnemyType::Blitter}},
         [](SpecialKindsWorld& w) {
             w.Skills({3});
             w.ViewAt(2, 2).SetEnemyState(eEnemyState::stand_by);
         },
         {0},
         [](SpecialKindsWorld& w) {
             // Standing by stops what other kinds do in their turn, but not this countdown. The
             // one filled slot is index 0, which is slot 3.
             EXPECT_TRUE(w.FilledSlots().empty());
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
         },
         5},
        {"with a Sealer on the board it leaves without emptying a slot",
         coins,
         {{2, 2, eEnemyType::Blitter}, {0, 0, eEnemyType::Sealer}},
         [](SpecialKindsWorld& w) { w.Skills({1}); },
         {},
         [](SpecialKindsWorld& w) {
             // The list of draws is empty because no slot is to be chosen. The Blitter still
             // counts down and goes, so the Sealer blocks the effect on the slots and not the
             // leaving.
             EXPECT_EQ(w.FilledSlots(), (std::vector<int>{1}));
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1) << "only the Sealer is left";
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         },
         5},
        {"in an empty corner it leaves and the board refills",
         {"......", "......", "......", "......", "......", "....c."},
         {{0, 5, eEnemyType::Blitter}},
         [](SpecialKindsWorld& w) {
             w.Skills({2});
             // Setting the live count to 1 brings the last turn forward, so one turn is enough.
             w.EnemyAt(0, 5).countdown = 1;
         },
         {0},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(w.FilledSlots().empty());
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             // The board started with two blocks. The refill therefore fills the whole board, not
             // just the cell that was left.
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"with no skill slotted it just leaves",
         coins,
         {{0, 5, eEnemyType::Blitter}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // With no filled slot there is nothing to draw from. Asking for a number out of an
             // empty range has to be avoided here.
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         },
         5},
        {"a BloodSeeker drinks the one health potion and grows by 1",
         {"cccccc", "cccccc", "cccccc", "cccccc", "mpcccc", "accccc"},
         {{0, 5, eEnemyType::BloodSeeker}},
         nullptr,
         {0},
         [](SpecialKindsWorld& w) {
             // Compare the first request alone: the board refills in this row, and the refill may
             // ask for numbers of its own.
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 1})) << "health potions only";
             EXPECT_EQ(w.Picture()[4], "mccccc") << "the column above fell into its cell";
             // The special starts at 5 of 5, and the current and the maximum health grow together.
             // Raising one of them alone would leave it either hurt or above its maximum.
             EXPECT_EQ(w.Info(0, 5).health, 6);
             EXPECT_EQ(w.Info(0, 5).maxHealth, 6);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
        {"of five it drinks two different ones, drawing again on a repeat, and grows by 2",
         {"cccccc", "cccccc", "cccccc", "cccccc", "pppppc", "cccccc"},
         {{0, 5, eEnemyType::BloodSeeker}},
         nullptr,
         {4, 4, 1},
         [](SpecialKindsWorld& w) {
             // The potions are numbered 0 to 4 by column. The first 4 takes (1, 4), the second 4
             // is a repeat and is drawn again, and 1 takes (1, 1). Coins from above fall into both
             // holes.
             EXPECT_EQ(w.Picture()[4], "pcppcc");
             // One point for each potion: 5 + 2 = 7. Counting the rejected repeat as a drink would
             // give 8.
             EXPECT_EQ(w.Info(0, 5).health, 7);
             EXPECT_EQ(w.Info(0, 5).maxHealth, 7);
             EXPECT_EQ(w.BlocksOnBoard(), 36) << "two new blocks fill the board";
         }},
        {"without a health potion it strikes the hero by its health, past the armour",
         {"cccccc", "cccccc", "cccccc", "cccccc", "mccccc", "accccc"},
         {{0, 5, eEnemyType::BloodSeeker}},
         [](SpecialKindsWorld& w) {
             w.hero->SetArmor(3.0f);
             w.Info(0, 5).health = 7;
         },
         {},
         [](SpecialKindsWorld& w) {
             // The strike equals the current health, so 20 - 7 = 13 with the armour of 3 left
             // whole. The BloodSeeker pays nothing for it and keeps its 7.
             EXPECT_EQ(w.hero->GetHealth(), 13);
             EXPECT_FLOAT_EQ(w.hero->GetArmor(), 3.0f);
             EXPECT_EQ(w.Picture()[4], "mccccc");
             EXPECT_EQ(w.Info(0, 5).health, 7);
         }},
        {"standing by it neither drinks nor strikes",
         kPotions,
         {{0, 5, eEnemyType::BloodSeeker}},
         [](SpecialKindsWorld& w) { w.ViewAt(0, 5).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             // Both effects are open to it here, since the board has two potions and the hero has
             // health to lose. The state is what stops them.
             EXPECT_EQ(w.Picture()[4], "mpcpcc");
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
    });
}

TEST_F(SpecialKinds, BossBruteChaoticAndCorrosive) {
    const Lines skulls = {"cccccc", "cccccc", "cccccc", "cccccc", "cecccc", "cccecc"};
    Run({
        {"a Boss and a Corrosive only complete",
         skulls,
         {{3, 0, eEnemyType::Boss}, {3, 5, eEnemyType::Corrosive}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Picture()[2], "SccccS");
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
        {"a Brute throws the drawn skull for its health, whatever its attack",
         skulls,
         {{3, 3, eEnemyType::Brute}},
         [](SpecialKindsWorld& w) {
             // Health 7 and damage 1 are set apart on purpose, so that the hit on the hero shows
             // which of the two was used.
             w.Info(0, 3).health = 7;
             w.Info(0, 3).damage = 1;
         },
         {0},
         [](SpecialKindsWorld& w) {
             // Board order starts at row 0, so draw 0 is the skull at (0, 3) and not the one at
             // (1, 1). The event list also shows that the hero was hit once, not in several parts.
             EXPECT_EQ(w.healthEvents, (std::vector<int>{7}));
             EXPECT_EQ(w.hero->GetHealth(), 13);
             EXPECT_EQ(w.BlocksOnBoard(), 36) << "the board refills";
             // One of the two skulls drawn on the board is left, and the refill may bring in
             // another, so the count is bounded and not exact.
             EXPECT_EQ(morvane::Board::Instance().GetAllRegularEnemyBlockBehaviours().size() <= 2, true);
             // A reward would show up as a mover. The thrown skull leaves the board without
             // counting as a kill by the player.
             EXPECT_EQ(w.movers.made.size(), 0u) << "a thrown skull brings no reward";
         }},
        {"a thrown skull of health 0 still costs 1",
         skulls,
         {{3, 3, eEnemyType::Brute}},
         [](SpecialKindsWorld& w) { w.Info(1, 1).health = 0; },
         {1},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.healthEvents, (std::vector<int>{1})); }},
        {"no regular skull: the Brute completes without a throw",
         {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"},
         {{3, 3, eEnemyType::Brute}, {0, 0, eEnemyType::Boss}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The Boss is an enemy block too, but it is no candidate for a throw. If it were, it
             // would fly here, as it is the one other enemy on the board.
             EXPECT_TRUE(w.healthEvents.empty());
             EXPECT_EQ(w.hero->GetHealth(), 20);
         }},
        {"one skull in an otherwise empty corner: that skull flies, the board refills",
         {"......", "......", "......", "......", "e.....", "..c..."},
         {{0, 0, eEnemyType::Brute}},
         [](SpecialKindsWorld& w) { w.Info(1, 0).health = 4; },
         {0},
         [](SpecialKindsWorld& w) {
             // The range {0, 1} leaves out the Brute itself. With the Brute among the candidates
             // the range would be {0, 2}, and draw 0 could pick it.
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 1}));
             EXPECT_EQ(w.healthEvents, (std::vector<int>{4}));
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // The refill drops blocks into the whole board, and the Brute must still stand in its
             // corner afterwards.
             EXPECT_EQ(w.EnemyAt(0, 0).GetEnemyType(), eEnemyType::Brute);
         }},
        {"standing by: no throw",
         skulls,
         {{3, 3, eEnemyType::Brute}},
         [](SpecialKindsWorld& w) { w.ViewAt(3, 3).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(w.healthEvents.empty());
             EXPECT_EQ(w.Picture()[4], "cecccc");
         }},
        // The Chaotic's candidates are drawn by their place in board order, itself left out.
        {"a Chaotic trades places with the drawn block and destroys it; the board refills",
         {"cccccc", "cccccc", "cccwcc", "cccccc", "c.cccc", "cccccc"},
         {{1, 1, eEnemyType::Chaotic}},
         nullptr,
         {20},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 35}));
             // Counted along the rows, (3, 3) has place 3 * 6 + 3 = 21. The Chaotic at place 7 is
             // left out, so every later candidate moves down by one and the scripted draw is 20.
             EXPECT_EQ(w.EnemyAt(3, 3).GetEnemyType(), eEnemyType::Chaotic);
             for (size_t line = 1; line < 6; ++line)
                 EXPECT_EQ(w.Picture()[line].find('w'), std::string::npos) << "the sword is gone";
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             EXPECT_TRUE(w.movers.made.empty()) << "no reward";
         }},
        {"jumping up its own column it falls into the hole it left",
         {"cccccc", "cccccc", "cwcccc", "cccccc", "c.cccc", "cccccc"},
         {{1, 1, eEnemyType::Chaotic}},
         nullptr,
         {18},
         [](SpecialKindsWorld& w) {
             // Draw 18 is (3, 1), place 19 less one for the Chaotic. It lands there, the sword is
             // destroyed in its old cell (1, 1), and the column falls by one, which brings the
             // Chaotic down to (2, 1).
             EXPECT_EQ(w.EnemyAt(2, 1).GetEnemyType(), eEnemyType::Chaotic);
             // Both the jump and the fall change the row. The record has to follow each of them,
             // or it would still say 1 or 3.
             EXPECT_EQ(w.Info(2, 1).row, 2);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"it may destroy a regular skull but never a special enemy",
         {"cccccc", "ccccec", "cccccc", "cccccc", "c.cccc", ".ccccc"},
         {{1, 1, eEnemyType::Chaotic}, {0, 0, eEnemyType::Boss}},
         nullptr,
         {26},
         [](SpecialKindsWorld& w) {
             // The Chaotic and the Boss are both left out, which leaves 34. The skull at (4, 4)
             // has place 28 and so becomes candidate 26.
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 34}));
             EXPECT_EQ(w.EnemyAt(4, 4).GetEnemyType(), eEnemyType::Chaotic);
             EXPECT_EQ(w.EnemyAt(0, 0).GetEnemyType(), eEnemyType::Boss);
         }},
        {"a Dwarf's Chaotic never takes a skull; a trophy may go",
         {"cccccc", "cccccc", "ccctcc", "cccccc", "e.eeee", "eeeeee"},
         {{1, 1, eEnemyType::Chaotic}},
         [](SpecialKindsWorld& w) { w.raceHero.race = eRaceType::Drawf; },
         {9},
         [](SpecialKindsWorld& w) {
             // Rows 0 and 1 hold skulls and the Chaotic, so the 24 blocks of rows 2 to 5 remain.
             // Draw 9 is 6 + 3, the trophy at (3, 3).
             EXPECT_EQ(w.random->asked.front(), (std::pair<int, int>{0, 24}));
             EXPECT_EQ(w.EnemyAt(3, 3).GetEnemyType(), eEnemyType::Chaotic);
             EXPECT_EQ(w.Picture()[5], "eeeeee");
             // The trophy was traded to (1, 1) and destroyed there. The coin of (2, 1) falls into
             // that cell, while the skulls around it stay.
             EXPECT_EQ(w.Picture()[4], "eceeee") << "the coin above fell into the hole";
         }},
        {"a Dwarf's Chaotic among skulls only completes without a jump",
         {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "e.eeee", "eeeeee"},
         {{1, 1, eEnemyType::Chaotic}},
         [](SpecialKindsWorld& w) { w.raceHero.race = eRaceType::Drawf; },
         {},
         [](SpecialKindsWorld& w) {
             // With the skulls ruled out the candidate list is empty, and the turn has to end
             // before any number is asked for.
             EXPECT_TRUE(w.random->asked.empty());
             EXPECT_EQ(w.EnemyAt(1, 1).GetEnemyType(), eEnemyType::Chaotic);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"a Chaotic standing by does not jump",
         {"cccccc", "cccccc", "cccwcc", "cccccc", "c.cccc", "cccccc"},
         {{1, 1, eEnemyType::Chaotic}},
         [](SpecialKindsWorld& w) { w.ViewAt(1, 1).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_TRUE(w.random->asked.empty());
             // The layout is that of the first Chaotic row, where the same sword was within reach
             // of a draw.
             EXPECT_EQ(w.Picture()[2], "cccwcc");
         }},
    });
}

TEST_F(SpecialKinds, TheBrutesSkullStartsWhereItsBlockStandsInTheWorld) {
    // The board's container is moved, so a block's place within the board is not its place in
    // the world.
    container->transform().setLocalPosition({100.0f, 40.0f, 0.0f});
    Lay({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "ccceec"}, {{3, 3, eEnemyType::Brute}});
    // The position is read before the turn starts, while the skull still stands in its cell. After
    // the throw the view may hold another block.
    const platform::Vector3 world = ViewAt(0, 4).transform().position();
    // Guards the test itself: if the world and local positions were equal, the checks below could
    // not tell which of them the flight used.
    ASSERT_NE(world.x, ViewAt(0, 4).transform().localPosition().x);
    // Draw 1 is the second skull in board order, (0, 4), the one whose position was just stored.
    random->ints = {1};
    auto& brute = dynamic_cast<SpecialEnemyBrute&>(EnemyAt(3, 3));
    // The turn is started directly instead of through RunSpecialTurn, because the test has to stop
    // while the skull is in the air.
    SpecialEnemyManager::Instance().StartSpecialEnemyTurn();
    // The flyer exists only after the throw has begun, so the test steps until it appears. The
    // bound turns a throw that never comes into a failure instead of an endless loop, and the
    // assertion protects the reads below from a null pointer.
    ASSERT_TRUE(stepUntil([&] { return brute.skullFlyer.get() != nullptr; }, 300));
    EXPECT_FLOAT_EQ(brute.skullFlyer.get()->flight.startPos.x, world.x);
    EXPECT_FLOAT_EQ(brute.skullFlyer.get()->flight.startPos.y, world.y);
    // The turn is played to its end so that the test does not finish with a skull in flight and a
    // special still busy.
    ASSERT_TRUE(stepUntil([&] { return specialEnds == 1; }, 300));
}

TEST_F(SpecialKinds, KindsThatStealHealOrGrow) {
    // The dot is cell (2, 5), where the Healer stands. The last row that uses this board puts a
    // Thief at (0, 5) instead, which leaves (2, 5) empty until the refill.
    const Lines skulls = {"cccccc", "cccccc", "cccccc", "sssss.", "sesess", "ssssss"};
    const Lines noCoins = {"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "ssssss"};
    Run({
        {"a Healer heals only the first hurt skull, by 1",
         skulls,
         {{2, 5, eEnemyType::Healer}},
         [](SpecialKindsWorld& w) {
             w.Info(1, 3).health = 1;
             w.Info(1, 1).health = 3;
         },
         {},
         [](SpecialKindsWorld& w) {
             // Healing goes in steps of one: 1 becomes 2. The other skull keeps its health of 3.
             EXPECT_EQ(w.Info(1, 3).health, 2);
             EXPECT_EQ(w.Info(1, 1).health, 3);
             // Healing and strengthening exclude each other. As long as one skull was hurt, nobody
             // gains damage in that turn.
             EXPECT_EQ(w.Info(1, 1).damage, 2);
         }},
        {"with nobody hurt two drawn skulls gain 1 damage",
         {"cccccc", "cccccc", "cccccc", "eeeee.", "ssssss", "ssssss"},
         {{2, 5, eEnemyType::Healer}},
         nullptr,
         {3, 3, 0},
         [](SpecialKindsWorld& w) {
             // Draw 3 takes column 3, the second 3 is a repeat and is drawn again, and 0 takes
             // column 0. Those two go from 2 to 3. Accepting the repeat would give column 3 a
             // damage of 4.
             const int damages[] = {3, 2, 2, 3, 2};
             for (int col = 0; col < 5; ++col)
                 EXPECT_EQ(w.Info(2, col).damage, damages[col]) << col;
         }},
        {"with a single skull only that one",
         {"cccccc", "cccccc", "cccccc", "ccccc.", "ccecss", "ssssss"},
         {{2, 5, eEnemyType::Healer}},
         nullptr,
         {0},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(1, 2).damage, 3); }},
        {"in an empty corner with one skull beside it, that skull gains 1 damage",
         {"......", "......", "......", "......", "......", "...ce."},
         {{0, 5, eEnemyType::Healer}},
         nullptr,
         {0},
         [](SpecialKindsWorld& w) {
             // One skull allows one draw. Looking for a second, different skull here could not
             // succeed.
             EXPECT_EQ(w.random->asked, (std::vector<std::pair<int, int>>{{0, 1}}));
             EXPECT_EQ(w.Info(0, 4).damage, 3);
             // Coin, skull and Healer are the three blocks. Nothing was removed, so the turn must
             // not start a refill, even though most of the board is empty.
             EXPECT_EQ(w.BlocksOnBoard(), 3) << "nothing refills";
         }},
        {"no regular skull: the Healer completes without change",
         noCoins,
         {{2, 5, eEnemyType::Healer}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(2, 5).damage, 2); }},
        {"a Thief facing one coin takes it; the board refills",
         {"ssssss", "ssssss", "ssssss", "ssssss", "sscsss", "ssssss"},
         {{5, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) { w.hero->SetGoldPoint(4.0f); },
         {0, 0, 0},
         [](SpecialKindsWorld& w) {
             // The stolen coin leaves a hole in row 1, so a full board shows both that the column
             // fell and that a new block came in.
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // The 4 gold give the Thief a second source to take from. They stay whole because it
             // turns to the purse only when the board has no coin.
             EXPECT_EQ(w.hero->GoldPoint(), 4.0f) << "board coins first: the purse is spared";
             EXPECT_EQ(w.movers.made.size(), 0u) << "stolen coins bring nothing";
         }},
        {"a Thief facing no coin takes 1 of 1.5 gold",
         noCoins,
         {{5, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) { w.hero->SetGoldPoint(1.5f); },
         {},
         [](SpecialKindsWorld& w) {
             // Gold is a fraction, but it is stolen in whole pieces: 1.5 - 1 = 0.5. The next row
             // shows that a remainder below 1 is left alone, so the purse cannot drop below zero.
             EXPECT_FLOAT_EQ(w.hero->GoldPoint(), 0.5f);
             EXPECT_EQ(w.Info(5, 5).damage, 2) << "not the mortal enemy: no doubling";
         }},
        {"and nothing of 0.5 gold",
         noCoins,
         {{5, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) { w.hero->SetGoldPoint(0.5f); },
         {},
         [](SpecialKindsWorld& w) { EXPECT_FLOAT_EQ(w.hero->GoldPoint(), 0.5f); }},
        {"a Thief in an empty corner, no coin and no gold: nothing is taken, nothing refills",
         {"......", "......", "......", "......", "......", "....s."},
         {{0, 5, eEnemyType::Thief}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_FLOAT_EQ(w.hero->GoldPoint(), 0.0f);
             // The shield and the Thief are still the only blocks. Taking nothing makes no hole,
             // so no refill starts.
             EXPECT_EQ(w.BlocksOnBoard(), 2);
         }},
        {"an Orc's Thief takes two gold and doubles its damage once",
         noCoins,
         {{5, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::Orc;
             w.hero->SetGoldPoint(7.0f);
         },
         {},
         [](SpecialKindsWorld& w) {
             // The mortal enemy takes 2 instead of 1, so 7 becomes 5. The damage goes from 2 to 4,
             // doubled once for the theft and not once for each gold piece.
             EXPECT_FLOAT_EQ(w.hero->GoldPoint(), 5.0f);
             EXPECT_EQ(w.Info(5, 5).damage, 4);
         }},
        {"its doubling stops at the largest int",
         noCoins,
         {{5, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::Orc;
             w.hero->SetGoldPoint(7.0f);
             // Twice this value is larger than an int can hold, and signed overflow is undefined
             // in C++. The code has to cap the result before or instead of doubling it.
             w.Info(5, 5).damage = INT_MAX / 2 + 10;
         },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(5, 5).damage, INT_MAX); }},
        {"an Orc's Thief taking board coins does not double",
         skulls,
         {{0, 5, eEnemyType::Thief}},
         [](SpecialKindsWorld& w) { w.raceHero.race = eRaceType::Orc; },
         {0, 0, 0, 1, 0, 0},
         [](SpecialKindsWorld& w) {
             // The race is right but the loot came from the board, so the damage stays 2. The
             // doubling hangs on gold taken from the purse.
             EXPECT_EQ(w.Info(0, 5).damage, 2);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"a Werewolf's Vampire drinks its damage past its maximum",
         noCoins,
         {{2, 2, eEnemyType::Vampire}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::Werewolf;
             w.Info(2, 2).health = 4;
             w.Info(2, 2).damage = 3;
         },
         {},
         [](SpecialKindsWorld& w) {
             // The damage of 3 is added to the health of 4, which gives 7. The maximum stays 5, so
             // this kind may stand above its own maximum.
             EXPECT_EQ(w.Info(2, 2).health, 7);
             EXPECT_EQ(w.Info(2, 2).maxHealth, 5);
         }},
        {"its growth stops at the largest int",
         noCoins,
         {{2, 2, eEnemyType::Vampire}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::Werewolf;
             // One below the limit plus 3 would overflow. The expected result is the limit itself
             // and not a wrapped, negative health.
             w.Info(2, 2).health = INT_MAX - 1;
             w.Info(2, 2).damage = 3;
         },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(2, 2).health, INT_MAX); }},
        {"any other hero's Vampire does nothing",
         noCoins,
         {{2, 2, eEnemyType::Vampire}},
         [](SpecialKindsWorld& w) { w.Info(2, 2).health = 4; },
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(2, 2).health, 4); }},
        {"a Doppelganger wears the hero's 2.9 armour as 2",
         noCoins,
         {{2, 2, eEnemyType::Doppelganger}},
         [](SpecialKindsWorld& w) {
             // The fraction separates cutting off from rounding: 2.9 must give 2, while rounding
             // would give 3.
             w.hero->SetArmor(2.9f);
             // Copying the armour goes on while it stands by, unlike the strikes and thefts of
             // other kinds.
             w.ViewAt(2, 2).SetEnemyState(eEnemyState::stand_by);
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.Info(2, 2).armor, 2);
             w.hero->SetArmor(0.0f);
             // A second turn within the check shows that the value is taken from the hero anew.
             // Keeping the highest value seen would leave the 2 in place.
             w.RunSpecialTurn();
             EXPECT_EQ(w.Info(2, 2).armor, 0) << "and follows it down";
         }},
        {"a Vengeful only completes",
         noCoins,
         {{2, 2, eEnemyType::Vengeful}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) { EXPECT_EQ(w.Info(2, 2).damage, 2); }},
    });
}

TEST_F(SpecialKinds, CountdownKinds) {
    const Lines shields = {"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "ssssss"};
    // Swaps the block of one cell for a given kind after the board is laid. The old block has to
    // go first so that the cell is free for the new one.
    auto put = [](int row, int col, eBlockType type) {
        morvane::Board::Instance().RemoveBlock(row, col);
        morvane::Board::Instance().CreateBlock(row, col, type);
    };
    Run({
        {"a Golden counts down, standing by or not, and the record keeps the live count",
         shields,
         {{2, 2, eEnemyType::Golden}},
         [](SpecialKindsWorld& w) { w.ViewAt(2, 2).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             // The count is kept in two places, the live enemy and its record. Three turns take
             // both from 5 to 2. A record that lagged behind would give the enemy extra turns
             // after a save.
             EXPECT_EQ(w.EnemyAt(2, 2).countdown, 2);
             EXPECT_EQ(w.Info(2, 2).countdown, 2);
         },
         3},
        {"it leaves on its fifth turn and the player gets nothing",
         shields,
         {{2, 2, eEnemyType::Golden}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // Gold and movers are both checked, since a reward could arrive at once or still be
             // on its way.
             EXPECT_EQ(w.hero->GoldPoint(), 0.0f);
             EXPECT_TRUE(w.movers.made.empty());
         },
         5},
        {"in an empty corner it leaves all the same and the board refills",
         {"......", "......", "......", "......", "......", "....c."},
         {{0, 5, eEnemyType::Golden}},
         [](SpecialKindsWorld& w) { w.EnemyAt(0, 5).countdown = 1; },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             EXPECT_TRUE(w.movers.made.empty());
         }},
        {"a continued run counts on from the saved count",
         shields,
         {{2, 2, eEnemyType::Golden}},
         [](SpecialKindsWorld& w) {
             // Here the count is written to the record, not to the live enemy, because the record
             // is what goes through the save. The board is then built again from it, and two more
             // turns must be enough.
             w.Info(2, 2).countdown = 2;
             morvane::Board::Instance().SaveBoard();
             morvane::Board::Instance().CreateBoardFromGameInfo();
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0) << "gone on the second turn";
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         },
         2},
        {"a Kamikaze at 7 health deals 3 and takes its neighbours, but not a trophy",
         {"ssssss", "ssssss", "ssssss", "ssssss", "seesss", "ssssss"},
         {{1, 2, eEnemyType::Kamikaze}, {2, 2, eEnemyType::Boss}},
         [put](SpecialKindsWorld& w) {
             // An odd health shows the rounding: half of 7 is dealt as 3. A health of 20 elsewhere
             // gives 10.
             w.hero->SetHealth(7);
             // The trophy is placed directly below the Kamikaze, inside the reach of the
             // explosion.
             put(0, 2, eBlockType::trophy);
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.healthEvents, (std::vector<int>{3}));
             EXPECT_EQ(w.hero->GetHealth(), 4);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // The blast takes specials as well as ordinary blocks. The Boss must also leave the
             // manager's list, or it would be given a turn after it is gone.
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0) << "the Boss next to it went too";
             EXPECT_EQ(morvane::Board::Instance().GetAllTrophyBlocks().size(), 1u);
             // A block falls only when something below it is removed. The trophy is in row 0, so
             // it must be found in exactly the same cell.
             EXPECT_EQ(w.ViewAt(0, 2).BlockType(), eBlockType::trophy) << "nothing below it went";
             EXPECT_TRUE(w.movers.made.empty()) << "no rewards";
         },
         5},
        {"the live count survives a save: a continued Kamikaze explodes on its fifth turn in all",
         shields,
         {{2, 2, eEnemyType::Kamikaze}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // Three turns have been played, which leaves 2 of 5. The save and the restore follow
             // in the middle of the count.
             EXPECT_EQ(w.Info(2, 2).countdown, 2);
             morvane::Board::Instance().SaveBoard();
             morvane::Board::Instance().CreateBoardFromGameInfo();
             // The enemy is looked up again after the restore, since the board has been built anew
             // and a reference from before could be stale.
             EXPECT_EQ(w.EnemyAt(2, 2).countdown, 2);
             w.RunSpecialTurn();
             // This turn brings the count from 2 to 1, so the hero must still be unhurt. The next
             // turn reaches 0 and deals half of 20.
             EXPECT_TRUE(w.healthEvents.empty());
             w.RunSpecialTurn();
             EXPECT_EQ(w.healthEvents, (std::vector<int>{10}));
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
         },
         3},
        {"a Lich beside it goes without becoming a reliquary",
         shields,
         {{2, 2, eEnemyType::Kamikaze}, {2, 3, eEnemyType::Lich}},
         [](SpecialKindsWorld& w) { w.EnemyAt(2, 2).countdown = 1; },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             // A Lich could leave a coin that is a reliquary behind. Searching the whole board
             // finds it even if it has fallen to another cell during the refill.
             for (const auto& coin : morvane::Board::Instance().GetAllCoinBlocks())
                 EXPECT_FALSE(coin->blockInfo->isReliquary) << "no reliquary";
             EXPECT_TRUE(w.movers.made.empty());
         }},
        {"in an empty corner it takes only itself; the board refills",
         {"......", "......", "......", "......", "......", "..ss.."},
         {{0, 5, eEnemyType::Kamikaze}},
         [](SpecialKindsWorld& w) { w.EnemyAt(0, 5).countdown = 1; },
         {},
         [](SpecialKindsWorld& w) {
             // The damage does not depend on neighbours: half of 20 is dealt although the cells
             // around (0, 5) are empty. The two shields stand too far away to be touched.
             EXPECT_EQ(w.healthEvents, (std::vector<int>{10}));
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"at 1 health it deals 1",
         shields,
         {{0, 0, eEnemyType::Kamikaze}},
         [](SpecialKindsWorld& w) { w.hero->SetHealth(1); },
         {},
         [](SpecialKindsWorld& w) {
             // Half of 1 would round down to 0, so the damage has a lower bound of 1, and this
             // explosion can kill the hero.
             EXPECT_EQ(w.healthEvents, (std::vector<int>{1}));
             EXPECT_EQ(w.hero->GetHealth(), 0);
         },
         5},
        {"the Devourer's live count survives a save: it eats on its fifth turn in all",
         shields,
         {{0, 0, eEnemyType::Devourer}},
         [](SpecialKindsWorld& w) {
             // The Devourer needs something to eat, since a meal without upgrades draws no numbers
             // and could not be detected by the script being used up.
             auto weapon = ItemFactory::CreateItem(eItemType::weapon);
             weapon->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1000));
             w.hero->Equip(weapon, false);
         },
         {},
         [](SpecialKindsWorld& w) {
             // The two turns of the row have taken the count from 5 to 3. The rest of the count is
             // played by hand after the restore.
             EXPECT_EQ(w.Info(0, 0).countdown, 3);
             morvane::Board::Instance().SaveBoard();
             morvane::Board::Instance().CreateBoardFromGameInfo();
             // The script is filled only now, so the two numbers are there for the meal: one for
             // the item and one for the upgrade.
             w.random->ints = {0, 0};
             for (int t = 0; t < 2; ++t)
                 w.RunSpecialTurn();
             EXPECT_EQ(w.EnemyAt(0, 0).countdown, 1);
             w.RunSpecialTurn();
             // An empty script proves that the meal took place, and the count of 1 just before it
             // proves that it did not come early.
             EXPECT_TRUE(w.random->ints.empty()) << "it ate on the third turn after the restore";
             // Unlike the Golden or the Kamikaze, this kind stays on the board and starts over.
             // The record must restart too, or a save would bring back the old count.
             EXPECT_EQ(w.EnemyAt(0, 0).countdown, 5);
             EXPECT_EQ(w.Info(0, 0).countdown, 5);
         },
         2},
        {"an Unstable counts down, standing by or not, and stays until 0",
         shields,
         {{2, 2, eEnemyType::Unstable}},
         [](SpecialKindsWorld& w) { w.ViewAt(2, 2).SetEnemyState(eEnemyState::stand_by); },
         {},
         [](SpecialKindsWorld& w) {
             // Four turns bring 5 down to 1. The untouched row of shields shows that nothing
             // happens to the board before the count runs out.
             EXPECT_EQ(w.EnemyAt(2, 2).countdown, 1);
             EXPECT_EQ(w.Info(2, 2).countdown, 1);
             EXPECT_EQ(w.Picture()[1], "ssssss");
         },
         4},
        // The new board's kinds are drawn from coin, potion, shield, sword (pumpkin) for the
        // plain form and coin, enemy, potion, shield (pumpkin) for the mortal one.
        {"at 0 it lays a new board without enemies, itself included",
         {"ssssss", "ssssss", "ssssss", "seesss", "ssssss", "ssssss"},
         {{2, 2, eEnemyType::Unstable}},
         nullptr,
         std::vector<int>(36, 3),
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             // One scripted 3 for each of the 36 cells picks sword, counted from coin as 0. The
             // two skulls and the Unstable itself are gone with the old board.
             EXPECT_EQ(morvane::Board::Instance().GetAllSwordBlocks().size(), 36u);
             // The pumpkin is one more kind to choose from, so the range depends on the calendar.
             // The expectation asks the same function as the board, which keeps the test valid on
             // any day.
             EXPECT_EQ(w.random->asked.back(), (std::pair<int, int>{0, Board::IsHalloweenWindow() ? 5 : 4}));
         },
         5},
        {"as the race's mortal enemy its board may hold enemies but no swords",
         shields,
         {{2, 2, eEnemyType::Unstable}},
         [](SpecialKindsWorld& w) {
             w.raceHero.race = eRaceType::WoodElf;
             w.EnemyAt(2, 2).countdown = 1;
         },
         std::vector<int>(36, 1),
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // Draw 1 means an enemy in the mortal list but a potion in the plain one, so 36
             // enemies prove that the other list was used.
             EXPECT_EQ(morvane::Board::Instance().GetAllEnemyBlockBehaviours().size(), 36u);
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0) << "regular skulls only";
         }},
        {"a Sealer listed after it is taken off the list and frees its slot first",
         shields,
         {{2, 2, eEnemyType::Unstable}, {4, 4, eEnemyType::Sealer}},
         [](SpecialKindsWorld& w) { w.EnemyAt(2, 2).countdown = 1; },
         {},
         [](SpecialKindsWorld& w) {
             // The Sealer goes down with the old board before its own turn comes. It must still
             // release its slot once, and the manager must not go on to a special that no longer
             // exists.
             EXPECT_EQ(w.raceHero.unseals, 1);
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
         }},
        {"a continued run lays the board when the saved count runs out",
         shields,
         {{2, 2, eEnemyType::Unstable}},
         [](SpecialKindsWorld& w) {
             // The 1 is written to the record and goes through a save, so the very next turn has
             // to reach 0.
             w.Info(2, 2).countdown = 1;
             morvane::Board::Instance().SaveBoard();
             morvane::Board::Instance().CreateBoardFromGameInfo();
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             // The race is not set in this row, so the plain list applies and the new board holds
             // no enemy of any sort.
             EXPECT_TRUE(morvane::Board::Instance().GetAllEnemyBlockBehaviours().empty());
         }},
        {"in a corner it takes its three neighbours",
         {"ssssss", "ssssss", "ssssss", "ssssss", "eessss", "seesss"},
         {{0, 0, eEnemyType::Kamikaze}},
         nullptr,
         {},
         [](SpecialKindsWorld& w) {
             // The blast reaches (0, 1), (1, 0) and (1, 1), diagonals included. The skull at (0,
             // 2) is two cells away and has nothing below it, so it neither goes nor moves.
             EXPECT_EQ(w.Picture()[5][2], 'e') << "the skull of (0, 2) was not next to it";
             EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
             EXPECT_EQ(w.BlocksOnBoard(), 36);
             EXPECT_EQ(w.healthEvents, (std::vector<int>{10}));
         },
         5},
    });
}

// Runs its own table, because each case needs a weapon with chosen upgrades and a counter for the
// skill bar, neither of which is a field of the common rows.
TEST_F(SpecialKinds, ADevourerEatsAnUpgradeAndCountsAgain) {
    struct Case {
        const char* name;
        std::vector<int> upgrades; // of the equipped weapon
        std::vector<int> draws;
        std::vector<int> left;
        std::vector<std::string> texts;
        int slotRedraws; // of the one slotted skill
    };
    // The recorded text holds the item type as a number, so it is built from the enum and stays
    // right if the enum is reordered.
    const std::string weaponType = std::to_string(int(eItemType::weapon));
    const Case cases[] = {
        {"no upgrade: nothing goes, nothing shows", {}, {}, {}, {}, 0},
        {"the drawn upgrade of the drawn item goes, named over the Devourer, the skill bar redrawn",
         {1000, 1017},
         {0, 1},
         {1000},
         {"devourer 0,0 " + weaponType + " 1017"},
         1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prepares the shared world for a case. The flag tells it whether an earlier case has been
        // played before this one.
        Row(first);
        first = false;
        Lay({"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "ssssss"}, {{0, 0, eEnemyType::Devourer}});
        Skills({1});
        int redraws = 0;
        // Installed after the skill is slotted, so that filling the slot is not counted. It holds
        // a reference to a variable of this loop pass.
        SkillSlotManager::Instance().onUpdateSlot = [&redraws](int) { ++redraws; };
        auto weapon = ItemFactory::CreateItem(eItemType::weapon);
        for (int id : c.upgrades)
            weapon->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, id));
        // The hero and the test share the weapon, so the upgrades can still be read from it after
        // the turns.
        hero->Equip(weapon, false);
        // In the second case 0 picks the one equipped item and 1 picks its second upgrade, 1017,
        // which leaves 1000. The first case has no numbers, since nothing can be drawn.
        random->ints.assign(c.draws.begin(), c.draws.end());
        for (int t = 0; t < 5; ++t)
            RunSpecialTurn();
        // The callback must be removed before this pass ends. Otherwise it would write to a
        // counter that no longer exists as soon as a slot changed again.
        SkillSlotManager::Instance().onUpdateSlot = nullptr;
        std::vector<int> left;
        for (const auto& u : weapon->GetUpgrades())
            left.push_back(u->Id());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(hud.calls, c.texts);
        EXPECT_EQ(redraws, c.slotRedraws);
        EXPECT_TRUE(random->ints.empty());
        // The count restarts even when there was nothing to eat, so a hero who gains an upgrade
        // later is not spared for good.
        EXPECT_EQ(EnemyAt(0, 0).countdown, 5) << "it counts from 5 again";
        EXPECT_EQ(Info(0, 0).countdown, 5);
        // Each of the five turns must report its end exactly once, including the one with the
        // meal. A missing report would leave the game waiting.
        EXPECT_EQ(specialEnds, 5);
    }
}

// Calls Heal directly instead of playing a turn, so it tests the healing after a hit apart from
// what the kind does in its own turn.
TEST_F(SpecialKinds, AVampireHealsFromTheHitOnlyWhenHurt) {
    Lay({"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "sssss."}, {{0, 5, eEnemyType::Vampire}});
    auto& vampire = dynamic_cast<SpecialEnemyVampire&>(EnemyAt(0, 5));
    // Damage 3 and the argument 1 differ, so the result shows which of the two sets the amount
    // healed.
    vampire.BlockInfo()->damage = 3;
    vampire.Heal(1);
    EXPECT_EQ(vampire.BlockInfo()->health, 5) << "at 5 of 5 it does not heal";
    vampire.BlockInfo()->health = 4;
    vampire.Heal(1);
    // The gain is the damage and not the argument: 4 + 3 = 7, where the argument would give 5. The
    // maximum of 5 decides whether it heals but does not cap the result.
    EXPECT_EQ(vampire.BlockInfo()->health, 7);
}

} // namespace
} // namespace morvane::test
