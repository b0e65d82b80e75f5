/*
 * Opens the item shop while no move is running and checks that neither a finger trace nor the
 * full-auto player can move until it closes. Each case provokes the popup in its own way, then
 * shares the same steps: wait, try a trace, close the popup and see the turn count rise.
 */
#include <functional>

#include "TraceFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/InterfaceEnums.h"

namespace morvane::test {
namespace {

// Five coins along the bottom row are the board's only path.
const std::array<std::string, 6> kFiveCoins = {
    "pwpwpw", "cscscs", "pwpwpw", "cscscs", "pwpwpw", "cccccs",
};

// A choice popup opened where no move runs (a gain landing while the turn settles, a pumpkin's
// hand-out) holds input shut until it closes: the finger traces nothing and the full-auto
// player waits.
class InputRuleTest : public TraceWorld {
protected:
    // The flag sits on the game manager singleton, so it is cleared here or full-auto could play
    // in the next case.
    void TearDown() override {
        GameManager::Instance().isAuto = false;
        TraceWorld::TearDown();
    }
    void OpenShopOnTheNextTurn() {
        // A tag of its own keeps this handler's key apart from the fixture's handler for the same
        // event and object.
        Events::Subscribe<eEventType::PLAYER_TURN_STATE>(
            EventHandler<const std::string&>::Keyed(this, &kShopTag, [](short, const std::string&) {
                Events::Send<eEventType::OPEN_ITEM_SHOP_POPUP>();
            }));
    }
    int Turn() { return TurnManager::Instance().GetTurnCount(); }
    static constexpr char kShopTag = 0;
};

TEST_F(InputRuleTest, AChoicePopupOpenedOutsideAMoveKeepsInputShutUntilItCloses) {
    struct Case {
        const char* name;
        bool automatic;
        std::function<void()> provoke;
    };
    const Case cases[] = {
        {"a gain during the turn's settle, by hand", false,
         [this] {
             OpenShopOnTheNextTurn();
             // Taking cells from the top row leaves the five coins at the bottom where they are.
             ASSERT_TRUE(PlayMove({{5, 0}, {5, 1}, {5, 2}}));
             ASSERT_TRUE(stepUntil([this] { return !turns.empty(); }));
         }},
        {"a gain during the turn's settle, full-auto", true,
         [this] {
             OpenShopOnTheNextTurn();
             ASSERT_TRUE(PlayMove({{5, 0}, {5, 1}, {5, 2}}));
             GameManager::Instance().isAuto = true;
             ASSERT_TRUE(stepUntil([this] { return !turns.empty(); }));
         }},
        {"a pumpkin's hand-out", false,
         [this] {
             Press(0, 5);
             Events::Send<eEventType::OPEN_ITEM_SHOP_POPUP>();
             Release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the world the test framework has set up; later ones rebuild it by
        // hand.
        if (&c != cases) {
            TearDown();
            turns.clear();
            popups = {};
            SetUp();
        }
        std::array<std::string, 6> board = kFiveCoins;
        // This is cell (0, 5), the one the pumpkin case presses.
        board[5][5] = 'k';
        OpenBoard(board);
        c.provoke();
        ASSERT_TRUE(popups.IsOpen(ePopupType::ITEM_SHOP));
        stepSeconds(3.0);
        const int turn = Turn();
        EXPECT_TRUE(player->IgnoreInput());
        Trace({{0, 0}, {0, 1}, {0, 2}});
        EXPECT_TRUE(Traced().empty()) << "no trace starts under the popup";
        Release();
        stepSeconds(3.0);
        EXPECT_FALSE(player->didPlayerAction) << "no move under the popup";
        EXPECT_EQ(Turn(), turn);

        popups.Close(ePopupType::ITEM_SHOP);
        // Full-auto may start its move before input is seen open, so either state ends the wait.
        ASSERT_TRUE(stepUntil([&] { return player->IsInputOpen() || player->didPlayerAction; }, 600));
        if (!c.automatic) {
            Trace({{0, 0}, {0, 1}, {0, 2}}, true);
            EXPECT_TRUE(player->didPlayerAction) << "the move is played once the popup has closed";
        }
        EXPECT_TRUE(stepUntil([&] { return Turn() > turn; }, 3000));
    }
}

} // namespace
} // namespace morvane::test
