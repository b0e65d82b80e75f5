#include <gtest/gtest.h>

#include "SpecialKindsFixture.h"

namespace morvane::test {
namespace {

using Lines = std::array<std::string, 6>;
using Cells = std::vector<std::pair<int, int>>;

// Every row: a board, what the row changes before the turns, the kinds' draws, and what the
// board and the kinds look like once the turns have ended.
struct Scenario {
    const char* name;
    Lines board;
    std::vector<SpecialKindsWorld::Special> specials;
    std::function<void(SpecialKindsWorld&)> before;
    std::vector<int> draws;
    std::function<void(SpecialKindsWorld&)> check;
    int turns = 1;
};

class BoardChangingKinds : public SpecialKindsWorld {
protected:
    void Run(const std::vector<Scenario>& rows) {
        bool first = true;
        for (const Scenario& s : rows) {
            SCOPED_TRACE(s.name);
            Row(first);
            first = false;
            Lay(s.board, s.specials);
            hero->SetHealth(20);
            if (s.before)
                s.before(*this);
            random->ints.assign(s.draws.begin(), s.draws.end());
            for (int t = 0; t < s.turns; ++t)
                RunSpecialTurn();
            EXPECT_EQ(specialEnds, s.turns) << "each turn ends once";
            EXPECT_TRUE(random->ints.empty()) << "every scripted draw is used";
            for (const auto& enemy : SpecialEnemyManager::Instance().specialEnemies)
                EXPECT_EQ(enemy->specialEnemyState, eSpecialEnemyState::complete);
            s.check(*this);
        }
    }
};

// The visible cells whose block carries the debuff, in board order.
Cells With(eDebuff type) {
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

void StandBy(SpecialKindsWorld& w, int row, int col) {
    w.ViewAt(row, col).SetEnemyState(eEnemyState::stand_by);
}

const Lines kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};
const Lines kEmpty = {"......", "......", "......", "......", "......", "......"};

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
             EXPECT_EQ(With(eDebuff::Flame), (Cells{{1, 2}, {1, 3}, {2, 3}, {3, 1}}));
         }},
        {"a neighbour still burning burns one stack harder, its time restarted",
         {"cccccc", "cccccc", "cccccc", "cccccc", "eccccc", "cccccc"},
         {{0, 0, eEnemyType::Flaming}},
         [](SpecialKindsWorld& w) {
             Debuff(w, 1, 0, eDebuff::Flame);
             w.ViewAt(1, 0).GetDebuff(eDebuff::Flame)->Duration = 1;
         },
         {},
         [](SpecialKindsWorld& w) {
             EXPECT_EQ(Stack(w, 1, 0, eDebuff::Flame), 2);
             EXPECT_EQ(w.ViewAt(1, 0).GetDebuff(eDebuff::Flame)->Duration,
                       BlockBehaviour::CreateDebuff(eDebuff::Flame)->Duration);
             EXPECT_EQ(Stack(w, 0, 1, eDebuff::Flame), 1);
         }},
        {"a Flame in an empty corner burns nothing",
         {"......", "......", "......", "......", "......", ".....c"},
         {{5, 0, eEnemyType::Flaming}},
         nullptr,
         {},
         [](SpecialKindsWorld&) { EXPECT_TRUE(With(eDebuff::Flame).empty()); }},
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
             Debuff(w, 0, 1, eDebuff::Freeze);
             Debuff(w, 3, 3, eDebuff::Freeze);
         },
         {0, 0, 5},
         [](SpecialKindsWorld& w) {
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

} // namespace
} // namespace morvane::test
