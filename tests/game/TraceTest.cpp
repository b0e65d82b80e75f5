#include "TraceFixture.h"

#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "platform/render/LineRenderer.h"

namespace morvane::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

struct TraceCase {
    const char* name;
    std::array<std::string, 6> board;
    std::vector<std::pair<float, float>> path; // (row, col) under the pointer, frame by frame
    Cells traced;
};

// Five rows of swords above the row the cases draw in (row 0), unless a case needs row 1.
const std::string kSwords = "wwwwww";

const TraceCase kTraces[] = {
    {"swords and skulls mix",
     {kSwords, kSwords, kSwords, kSwords, "pppppp", "wewccc"},
     {{0, 0}, {0, 1}, {0, 2}},
     {{0, 0}, {0, 1}, {0, 2}}},
    {"a potion does not follow a coin",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "cpcccc"},
     {{0, 0}, {0, 1}},
     {{0, 0}}},
    {"after a chain a potion follows, then only potions",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "chpcpp"},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
     {{0, 0}, {0, 1}, {0, 2}}},
    {"after an arrow one coin follows, then swords again",
     {kSwords, kSwords, kSwords, kSwords, "ppwppp", "accppp"},
     {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
     {{0, 0}, {0, 1}, {1, 2}}},
    {"an arrow that is not traced lets nothing follow",
     {kSwords, kSwords, kSwords, kSwords, "pcpppp", "wpaccc"},
     {{0, 0}, {0, 2}, {1, 1}},
     {{0, 0}}},
    {"a diagonal neighbour is taken",
     {kSwords, kSwords, kSwords, kSwords, "pcpppp", "cppppp"},
     {{0, 0}, {1, 1}},
     {{0, 0}, {1, 1}}},
    {"a block two cells away is ignored",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "cwcwww"},
     {{0, 0}, {0, 2}},
     {{0, 0}}},
    {"a chain passed far away frees the next adjacent block",
     {kSwords, kSwords, kSwords, kSwords, "pwpppp", "cphppp"},
     {{0, 0}, {0, 2}, {1, 1}},
     {{0, 0}, {1, 1}}},
    {"a trophy does not follow a chain",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "chtwww"},
     {{0, 0}, {0, 1}, {0, 2}},
     {{0, 0}, {0, 1}}},
    {"a pumpkin does not follow a chain",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "chkwww"},
     {{0, 0}, {0, 1}, {0, 2}},
     {{0, 0}, {0, 1}}},
    {"back onto the second-to-last block drops the last",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "ccccww"},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2}},
     {{0, 0}, {0, 1}, {0, 2}}},
    {"back onto the first block drops all others",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "ccccww"},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {0, 1}},
     {{0, 0}, {0, 1}}},
    {"back-tracking over a chain forgets the kind it let in",
     {kSwords, kSwords, kSwords, kSwords, "pwwwww", "chpwww"},
     {{0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 0}, {1, 0}},
     {{0, 0}}},
    {"the gap between two blocks changes nothing",
     {kSwords, kSwords, kSwords, kSwords, kSwords, "cccwww"},
     {{0, 0}, {0, 0.5f}, {0, 1}},
     {{0, 0}, {0, 1}}},
};

class Tracing : public TraceWorld, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(Tracing, TakesOrRefusesEachBlockUnderTheFinger) {
    const TraceCase& c = GetParam();
    OpenBoard(c.board);
    ASSERT_TRUE(player->CanProcessInput());
    Press(int(c.path.front().first), int(c.path.front().second));
    for (size_t i = 1; i < c.path.size(); ++i)
        MoveTo(c.path[i].first, c.path[i].second);
    EXPECT_EQ(Traced(), c.traced);
    for (auto [row, col] : c.traced)
        EXPECT_TRUE(ViewAt(row, col).isSelected) << row << "," << col;
    // Two traced blocks: the release lets them go.
    Release();
    EXPECT_TRUE(Traced().empty());
    for (auto [row, col] : c.traced)
        EXPECT_FALSE(ViewAt(row, col).isSelected) << row << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Traces, Tracing, ::testing::ValuesIn(kTraces), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

class TraceRules : public TraceWorld {};

TEST_F(TraceRules, TheLineFollowsTheTraceWithTheArrowOnItsHeadAndTheDimmingShowsWhatMayFollow) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "cccppp"});
    Trace({{0, 0}, {0, 1}});
    platform::LineRenderer& drawn = *player->line.get();
    ASSERT_EQ(drawn.positionCount(), 2);
    EXPECT_EQ(drawn.getPosition(1), ViewAt(0, 1).transform().position());
    ASSERT_TRUE(player->arrowGo.get()->activeSelf());
    // A step to the right turns the arrow a quarter turn clockwise from up.
    EXPECT_FLOAT_EQ(player->arrowGo.get()->transform().eulerAngles().z, 270.0f);
    EXPECT_FALSE(ViewAt(0, 2).IsDimmed()); // a coin may follow
    EXPECT_TRUE(ViewAt(0, 3).IsDimmed());  // a potion may not
    EXPECT_TRUE(ViewAt(5, 0).IsDimmed());
    MoveTo(0, 0); // back: one point, no arrow
    EXPECT_EQ(drawn.positionCount(), 1);
    EXPECT_FALSE(player->arrowGo.get()->activeSelf());
    player->HandleEscapeKey();
    EXPECT_EQ(drawn.positionCount(), 0);
    EXPECT_FALSE(ViewAt(0, 3).IsDimmed());
}

TEST_F(TraceRules, CalculateAngleTurnsUpOntoTheSegment) {
    const platform::Vector3 o{0, 0, 0};
    EXPECT_FLOAT_EQ(PlayerManager::CalculateAngle(o, {0, 1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(PlayerManager::CalculateAngle(o, {-1, 0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(PlayerManager::CalculateAngle(o, {0, -1, 0}), 180.0f);
    EXPECT_FLOAT_EQ(PlayerManager::CalculateAngle(o, {1, 1, 0}), 315.0f);
}

TEST_F(TraceRules, ReleasingTwoBlocksLetsThemGoAndThePointerTracesNothingAfterwards) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "cccppp"});
    Trace({{0, 0}, {0, 1}});
    Release();
    EXPECT_TRUE(Traced().empty());
    EXPECT_FALSE(player->isDown);
    EXPECT_FALSE(player->isPressed);
    EXPECT_EQ(player->currentBlockBehaviour.get(), nullptr);
    EXPECT_TRUE(player->blockTypeStack.empty());
    EXPECT_GT(hud.gaugeClears, 0);
    // A pointer that moves after its release traces nothing.
    MoveTo(0, 1);
    MoveTo(0, 2);
    EXPECT_TRUE(Traced().empty());
}

TEST_F(TraceRules, EscapeOrALockedInputAbandonsTheTraceAndLockedFramesAreLost) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "cccppp"});
    Trace({{0, 0}, {0, 1}});
    // Escape is also the back button, which leaves for the menu (not built into this world).
    allowError("couldn't be loaded because it is not registered");
    platform::Input::QueueKeyDown(platform::KeyCode::Escape);
    step();
    EXPECT_TRUE(Traced().empty());
    EXPECT_FALSE(player->isDown);
    EXPECT_FALSE(ViewAt(0, 0).isSelected);

    Trace({{0, 0}, {0, 1}});
    player->SetIgnoreInput(true); // a popup opens
    EXPECT_FALSE(player->isDown);
    EXPECT_FALSE(player->CanProcessInput());
    MoveTo(0, 2);
    EXPECT_EQ(Traced(), (Cells{{0, 0}, {0, 1}}));
    player->SetIgnoreInput(false);
    MoveTo(0, 2); // the press no longer traces
    EXPECT_EQ(Traced(), (Cells{{0, 0}, {0, 1}}));
}

TEST_F(TraceRules, AHoldOfSevenTenthsOfASecondOverASpecialEnemyShowsItsDescriptionOnce) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "Sccppp"});
    Press(0, 0);
    stepSeconds(0.5);
    EXPECT_TRUE(hud.descriptions.empty());
    stepSeconds(0.3);
    ASSERT_EQ(hud.descriptions.size(), 1u);
    EXPECT_EQ(hud.descriptions[0], int(eEnemyType::Spiked));
    stepSeconds(1.0);
    EXPECT_EQ(hud.descriptions.size(), 1u);
    Release();
}

// Pressed on a coin and held over a Spiked for longer than a long press: the hold is not over
// the pressed block, so the Spiked's description does not show.
TEST_F(TraceRules, AHoldOverAnotherBlockThanThePressedOneDoesNotCount) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "Sccppp"});
    Press(0, 1);
    MoveTo(0, 0);
    stepSeconds(1.0);
    EXPECT_TRUE(hud.descriptions.empty());
    EXPECT_LT(player->pressDuration, 0.1f);
}

TEST_F(TraceRules, ATrophyTouchedFirstIsUsedAtOnceAndTheTurnGoesOn) {
    OpenBoard({kSwords, kSwords, kSwords, kSwords, "pppppp", "tccppp"});
    int trophies = 0;
    Events::Subscribe<eEventType::GET_TROPHY>(
        EventHandler<const TrophyBlock&>::Keyed(this, &kTag, [&](short, const TrophyBlock&) { ++trophies; }));
    Press(0, 0);
    EXPECT_EQ(trophies, 1);
    EXPECT_TRUE(Traced().empty());
    ASSERT_TRUE(stepUntil([this] { return !player->isDown; }, 600));
    EXPECT_NE(ViewAt(0, 0).BlockType(), eBlockType::trophy);
    Release();
    EXPECT_TRUE(player->CanProcessInput());
    EXPECT_EQ(turns.size(), 0u); // no turn passed
}

// A ring of eight coins round a shield, in rows 1 to 3 and columns 1 to 3.
const std::array<std::string, 6> kRing = {kSwords, kSwords, "wcccww", "wcscww", "wcccww", "wwwwww"};
const Cells kRingPath = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}};

TEST_F(TraceRules, WithTheRuneBackOntoTheFirstBlockClosesTheLoopAndEnclosesTheShield) {
    OpenBoard(kRing);
    Board::Instance().ReserveSkill(eSkill::RUNE, nullptr);
    Trace(kRingPath);
    EXPECT_EQ(Traced().size(), 8u) << "the trace is unchanged";
    ASSERT_TRUE(player->IsLoopClosed());
    const auto enclosed = player->EnclosedBlocks();
    ASSERT_EQ(enclosed.size(), 1u);
    EXPECT_EQ(enclosed[0], &ViewAt(2, 2));
    EXPECT_TRUE(player->line.get()->loop);
    EXPECT_EQ(player->line.get()->positionCount(), 8);
    EXPECT_FALSE(player->arrowGo.get()->activeSelf());
    // Any change of the trace opens the loop again: its enclosed blocks no longer count.
    MoveTo(1, 2);
    EXPECT_EQ(Traced(), (Cells{{1, 1}, {1, 2}}));
    EXPECT_FALSE(player->IsLoopClosed());
    EXPECT_TRUE(player->EnclosedBlocks().empty());
}

TEST_F(TraceRules, WithoutTheRuneOrWithoutAClosingStepBackOntoTheFirstBlockBackTracks) {
    OpenBoard(kRing);
    Trace(kRingPath);
    EXPECT_EQ(Traced(), (Cells{{1, 1}}));
    EXPECT_FALSE(player->IsLoopClosed());
    player->HandleEscapeKey();

    // Straight steps that end far from the first block close nothing.
    Board::Instance().ReserveSkill(eSkill::RUNE, nullptr);
    Trace({{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {4, 1}, {1, 1}});
    EXPECT_FALSE(player->IsLoopClosed());
    EXPECT_TRUE(player->EnclosedBlocks().empty());
}

TEST_F(TraceRules, ARefusedBlockTheFingerCrossedIsStillEnclosed) {
    OpenBoard(kRing);
    Board::Instance().ReserveSkill(eSkill::RUNE, nullptr);
    // On the way round the finger brushes the shield in the middle, straight up from a coin, and
    // comes onto the next coin diagonally.
    Trace({{1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}});
    ASSERT_EQ(Traced().size(), 8u);
    ASSERT_TRUE(player->IsLoopClosed());
    ASSERT_EQ(player->EnclosedBlocks().size(), 1u);
    EXPECT_EQ(player->EnclosedBlocks()[0], &ViewAt(2, 2));
}

} // namespace
} // namespace morvane::test
