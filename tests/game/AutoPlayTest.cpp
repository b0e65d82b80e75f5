#include <map>
#include <vector>

#include "TraceFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/screen/UICheckbox.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Runtime.h"
#include "platform/services/ScreenSleep.h"
#include "platform/ui/Selectable.h"

namespace morvane::test {
namespace {

// A skill that notes the order in which skills were used, then completes at once.
class OrderedSkill : public Skill {
public:
    using Skill::Skill;
    static inline std::vector<int> used;
    void Execute() override {
        used.push_back(Id());
        Events::Send<eEventType::COMPLETED_SKILL>(*this);
    }
};

// Boards in four kinds that never touch one another (2 x 2 tiles), so the only path is what
// a test draws in: here five coins along the bottom row.
const std::array<std::string, 6> kFiveCoins = {
    "pwpwpw", "cscscs", "pwpwpw", "cscscs", "pwpwpw", "cccccs",
};
const std::array<std::string, 6> kNoPath = {
    "pwpwpw", "cscscs", "pwpwpw", "cscscs", "pwpwpw", "cscscs",
};

class AutoPlayTest : public TraceWorld {
protected:
    void SetUp() override {
        TraceWorld::SetUp();
        OrderedSkill::used.clear();
        SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};
        for (int id : {int(eSkill::BANISH), int(eSkill::TELEPORT), 2010})
            SkillRegistry::RegisterSkillFromId(id, [](int i) { return std::make_shared<OrderedSkill>(i); });
    }
    void TearDown() override {
        GameManager::Instance().isAuto = false;
        TraceWorld::TearDown();
    }

    // The board with the special enemies at their cells, continued with full-auto play on or off.
    void Open(const std::array<std::string, 6>& lines, bool autoOn,
              const std::vector<Special>& specials = {}) {
        GameManager::Instance().isAuto = autoOn;
        SaveRunWithBoard(lines, 3, eEnemyState::stand_by, specials);
        auto& rows = GameManager::Instance().GetDungeonInfo()->boardInfos;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                if (auto record = Extra(lines[size_t(5 - row)][size_t(col)], row, col))
                    rows[size_t(row)][size_t(col)] = record;
        Continue();
    }

    void SlotSkill(int slot, int id) {
        SkillSlotManager::Instance().AssignSkill(SkillRegistry::CreateSkill(id), slot);
    }

    size_t Traced() { return player->TracedBlocks().size(); }
    double GameTime() { return platform::Runtime::Instance().time(); }
    int CountOnBoard(eBlockType type) {
        int n = 0;
        for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard())
            n += view && view->GetBlock() && view->BlockType() == type;
        return n;
    }
};

// The first frame of a visit plays when AUTO is on: the longest path is traced one block every
// 0.1 s of game time and then resolved as a move.
TEST_F(AutoPlayTest, TheFirstFrameTracesTheLongestPathBlockByBlockAndResolvesIt) {
    Open(kFiveCoins, true);
    std::map<size_t, double> reached;
    ASSERT_TRUE(stepUntil(
        [&] {
            reached.emplace(Traced(), GameTime());
            return player->didPlayerAction;
        },
        2000));
    // The first two blocks go in together; each further one 0.1 s after the one before.
    EXPECT_FALSE(reached.count(1));
    for (size_t n = 2; n <= 5; ++n)
        ASSERT_TRUE(reached.count(n)) << n;
    for (size_t n = 3; n <= 5; ++n)
        EXPECT_NEAR(reached[n] - reached[n - 1], 0.1, 0.03) << n;
    EXPECT_TRUE(UntilInputOpen());
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 4);
}

// Without a path of three and with nothing to use, no move is made: the turn stays with the
// player, and the auto player says it is stuck.
TEST_F(AutoPlayTest, ABoardWithoutAPathOfThreeMakesNoMoveAndLeavesTheTurnOpen) {
    Open(kNoPath, true);
    stepSeconds(3.0);
    EXPECT_FALSE(player->didPlayerAction);
    EXPECT_TRUE(player->autoStuck);
    EXPECT_EQ(Traced(), 0u);
    EXPECT_TRUE(player->IsInputOpen());
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), 3);
}

// A Spiked enemy on the board: a ready Banish is used before the skill of an earlier slot; a
// Sealer on the board keeps every skill unused.
TEST_F(AutoPlayTest, WithASpikedOnTheBoardAReadyBanishIsUsedFirst) {
    Open(kNoPath, false, {{3, 3, eEnemyType::Spiked}});
    SlotSkill(0, 2010);
    SlotSkill(1, int(eSkill::BANISH));
    player->StartAutoTurn();
    stepSeconds(2.0);
    EXPECT_EQ(OrderedSkill::used, (std::vector<int>{int(eSkill::BANISH), 2010}));
}

TEST_F(AutoPlayTest, ASealerOnTheBoardKeepsEverySkillUnused) {
    Open(kNoPath, false, {{3, 3, eEnemyType::Spiked}, {5, 5, eEnemyType::Sealer}});
    SlotSkill(0, 2010);
    SlotSkill(1, int(eSkill::BANISH));
    player->StartAutoTurn();
    stepSeconds(2.0);
    EXPECT_TRUE(OrderedSkill::used.empty());
    EXPECT_TRUE(player->autoStuck);
}

// Two trophies: each is used, 3.5 s of game time apart.
TEST_F(AutoPlayTest, TrophiesAreUsedOneAfterAnotherThreeAndAHalfSecondsApart) {
    std::array<std::string, 6> board = kNoPath;
    board[5][0] = 't';
    board[0][5] = 't';
    Open(board, false);
    ASSERT_EQ(CountOnBoard(eBlockType::trophy), 2);
    player->StartAutoTurn();
    std::map<int, double> left; // trophies on the board -> when that count was first seen
    ASSERT_TRUE(stepUntil(
        [&] {
            left.emplace(CountOnBoard(eBlockType::trophy), GameTime());
            return left.count(0) != 0;
        },
        1000));
    ASSERT_TRUE(left.count(1));
    EXPECT_NEAR(left[0] - left[1], 3.5, 0.05);
}

// AUTO switched on with its checkbox while the player's turn is open plays that turn; the
// marker shows the switch, and the screen never sleeps while it is on.
TEST_F(AutoPlayTest, SwitchingAutoOnDuringTheOpenTurnPlaysIt) {
    Open(kFiveCoins, false);
    platform::Object& boxObject = platform::Object::Create("AutoCheckbox");
    UICheckbox& box = boxObject.addComponent<UICheckbox>();
    platform::Button& button = boxObject.addComponent<platform::Button>();
    box.btn = button.handle<platform::Button>();
    box.checkedGo = platform::Object::Create("Checked", &boxObject).handle();
    player->uiCheckboxAuto = box.handle<UICheckbox>();
    player->InitializeUICheckboxAuto();
    player->UpdateUICheckboxAUTO(0);
    ASSERT_TRUE(UntilInputOpen());
    stepSeconds(1.0);
    EXPECT_EQ(Traced(), 0u);
    EXPECT_FALSE(box.IsChecked());
    button.click();
    EXPECT_TRUE(GameManager::Instance().isAuto);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(platform::ScreenSleep::Instance().Timeout(), platform::SleepTimeout::NeverSleep);
    EXPECT_TRUE(stepUntil([&] { return player->didPlayerAction; }, 1000));
    button.click();
    EXPECT_FALSE(GameManager::Instance().isAuto);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(platform::ScreenSleep::Instance().Timeout(), platform::SleepTimeout::SystemSetting);
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// Semi-auto: holding still on the pressed block for 0.4 s traces the longest path from it, one
// block at a time; sliding onto another block stops it at once.
TEST_F(AutoPlayTest, SemiAutoStartsAfterHoldingStillAndStopsWhenTheFingerMoves) {
    Open(kFiveCoins, false);
    ASSERT_TRUE(UntilInputOpen());
    player->isSemiAutoEnabled = true;
    stepFrames(3);
    Press(0, 0);
    step();
    stepSeconds(0.3);
    EXPECT_EQ(Traced(), 1u) << "not yet at 0.3 s";
    ASSERT_TRUE(stepUntil([&] { return Traced() >= 3; }, 60));
    MoveTo(5, 5);
    step();
    const size_t stopped = Traced();
    stepSeconds(1.0);
    EXPECT_EQ(Traced(), stopped);
    EXPECT_LT(stopped, 5u);
}

} // namespace
} // namespace morvane::test
