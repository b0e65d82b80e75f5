#pragma once
#include <utility>
#include <vector>

#include "GameScreenFixture.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane::test {

// A continued run on a picture, with the goals out of reach (no level-up during a test) and
// the hero's bonus chances switched off unless a test sets them. A trace is made as the
// tracing leaves it: the blocks in the work list and every traced enemy previewed with the
// given hit.
class MoveWorld : public GameScreenWorld {
protected:
    void Open(const std::array<std::string, 6>& lines, const std::vector<Special>& specials = {},
              int turn = 10) {
        SaveRunWithBoard(lines, turn, eEnemyState::stand_by, specials);
        Continue();
        ASSERT_NE(player, nullptr);
        CharacterInfo& record = HeroRecord();
        record.goldGoal = record.upgradeGoal = record.expGoal = 1000000;
        record.goldPoint = record.upgradePoint = record.expPoint = 0;
        NoBonus();
    }

    // A new world for the next case of a table.
    void Fresh() {
        TearDown();
        turns.clear();
        tutorials = {};
        popups = {};
        SetUp();
    }

    static void NoBonus() {
        StatOffsets::optionalBonusCoinChance = StatOffsets::optionalBonusPotionChance = -1000;
        StatOffsets::optionalBonusShieldChance = StatOffsets::optionalBonusXpChance = -1000;
    }

    Character& Hero() { return *main->GetCharacter(); }

    void Trace(const std::vector<std::pair<int, int>>& cells, int hit = 3) {
        for (auto [row, col] : cells)
            player->AddList(ViewAt(row, col));
        for (auto [row, col] : cells)
            if (ViewAt(row, col).BlockType() == eBlockType::enemy)
                EnemyBlockView::ExpectedHitDamage(ViewAt(row, col), hit);
    }

    // Cells of one row, from one column to another.
    static std::vector<std::pair<int, int>> Cells(int row, int from, int to) {
        std::vector<std::pair<int, int>> out;
        for (int col = from; col <= to; ++col)
            out.emplace_back(row, col);
        return out;
    }

    EnemyBlock& EnemyAt(int row, int col) { return *EnemyBlockView::Enemy(ViewAt(row, col)); }

    void SetFlask(eFlask flask) {
        auto& slot = *HeroRecord().classInfo->flaskInfos[0];
        if (int(flask) < 1010)
            slot.perkId = int(flask);
        else
            slot.flawId = int(flask);
    }

    // Every mover landed and every block in its cell.
    bool Landed() {
        return stepUntil([] { return Board::MoverCount() == 0 && !Board::Instance().IsBlocksMoving(); },
                         4000);
    }
};

} // namespace morvane::test
