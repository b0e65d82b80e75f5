/*
 * Plays whole moves with the pointer on a restored board and checks what the release commits to
 * the hero's record, the enemies and the turn count. Each test opens a picture board, moves the
 * goals out of reach, draws a trace and mostly waits for input to open again before it reads
 * totals.
 */
#include <gtest/gtest.h>

#include "TraceFixture.h"
#include "foundation/core/SkillEnums.h"

namespace morvane::test {
namespace {

const char* const kSwords = "wwwwww";

// Moves made with the finger, from the press to the next player turn.
class TracedMoveTest : public TraceWorld {
protected:
    void SetUp() override {
        TraceWorld::SetUp();
        // Pushes the bonus chances far below zero, so that a collected block yields its plain
        // amount and the totals can be compared exactly.
        StatOffsets::optionalBonusCoinChance = StatOffsets::optionalBonusXpChance = -1000;
        StatOffsets::optionalBonusShieldChance = StatOffsets::optionalBonusPotionChance = -1000;
    }
    CharacterInfo& Record() {
        CharacterInfo& record = HeroRecord();
        return record;
    }
    // Starts the points at zero under goals that one move cannot reach, so the points read
    // afterwards are just what the move earned. Call it after OpenBoard, which saves the run
    // holding this record.
    void FarGoals() {
        Record().goldGoal = Record().upgradeGoal = Record().expGoal = 1000000;
        Record().goldPoint = Record().upgradePoint = Record().expPoint = 0;
    }
};

TEST_F(TracedMoveTest, AFightCommitsTheHitLastPreviewedAfterBackTracking) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, kSwords, "weewwc"});
    FarGoals();
    SetHeroDamage(1, 0);
    // Three swords would kill the skulls of 3; back-tracking leaves two, and 2 is what lands.
    Trace({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    ASSERT_EQ(Traced().size(), 5u);
    EXPECT_EQ(player->Damage(), 3);
    MoveTo(0, 3);
    ASSERT_EQ(Traced().size(), 4u);
    // One point per sword and no base damage: dropping the sword at column 4 leaves two, so each
    // skull goes from 3 health to 1.
    EXPECT_EQ(player->Damage(), 2);
    BlockRef first(&ViewAt(0, 1)), second(&ViewAt(0, 2));
    Release();
    EXPECT_TRUE(player->didPlayerAction);
    for (const BlockRef& skull : {first, second}) {
        ASSERT_TRUE(skull.get());
        EXPECT_EQ(skull.get()->GetHealth(), 1);
    }
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->killedEnemyCount, 0);
    EXPECT_FLOAT_EQ(Record().expPoint, 0.0f);
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 4) << "the turn passed";
}

TEST_F(TracedMoveTest, WithTheRuneAClosedLoopCollectsWhatItEncloses) {
    const std::array<std::string, 6> ring = {kSwords, kSwords, "wcccww", "wcscww", "wcccww", "wwwwww"};
    OpenBoard(ring);
    FarGoals();
    // From zero, the final armour must equal exactly one shield's worth.
    Record().armor = 0;
    Board::Instance().ReserveSkill(eSkill::RUNE, nullptr);
    BlockRef corner(&ViewAt(1, 1));
    Trace({{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}}, true);
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_FLOAT_EQ(Record().goldPoint, 0.0f) << "the ring's coins stay";
    // Same block object as before the move, so the coin was not collected and replaced by a new
    // one.
    EXPECT_EQ(Board::Instance().GetBlockBehaviour(1, 1), corner.get());
    EXPECT_FLOAT_EQ(Record().armor, main->GetCharacter()->GetArmorPerShield()) << "the enclosed shield";
}

TEST_F(TracedMoveTest, WithTheRuneATraceThatClosedNoLoopIsAnOrdinaryMove) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, kSwords, "cccwww"});
    FarGoals();
    Board::Instance().ReserveSkill(eSkill::RUNE, nullptr);
    Trace({{0, 0}, {0, 1}, {0, 2}}, true);
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_FLOAT_EQ(Record().goldPoint, 3 * main->GetCharacter()->GetGoldPerCoin());
}

} // namespace
} // namespace morvane::test
