/*
 * Works the debug popups that change a running game, for health and armour, the special enemy's
 * countdown and the turn counter, through their fields and buttons. Each test calls Open first,
 * which fills the balance curves and continues a run on a fixed board. It then opens a popup
 * through Tools(), types with Enter, confirms with Click, and reads the effect from the hero, the
 * run, the turn manager or the saved file. Where a fade or the pause matters, time is stepped
 * before the popup and the time scale are checked.
 */
#include <climits>

#include "DebugPopupsFixture.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/SavedFile.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kBoard = {"wwwwww", "wwwwww", "wwwwww", "wwwwww", "pppppp", "pppccc"};

// Every turn curve of Normal covers turns 0 to 49.
constexpr int kCurveLength = 50;

class RunStatePopupsTest : public DebugPopupsTest {
protected:
    void Open() {
        BalanceManager& balance = BalanceManager::Instance();
        // Each known key gets a curve of the same length before the run is continued, so the last
        // covered turn is 49 whatever data was loaded.
        for (const std::string& key : balance.dataDictionaryKey)
            balance.difficultyDataDictionary[eDifficulty::Normal][key] =
                std::vector<double>(kCurveLength, 1.0);
        ContinueWithWindows(kBoard);
    }
    UIDebugPopupChangeHealthAndArmor& Health() { return R(Tools().uiDebugPopupChangeHealthAndArmor); }
    UIDebugPopupChangeSpecialAppearanceCountdown& Countdown() {
        return R(Tools().uiDebugPopupChangeSpecialAppearanceCountdown);
    }
    UIDebugPopupMoveTurn& MoveTurn() { return R(Tools().uiDebugPopupMoveTurn); }
    // Reads the countdown back from the file, not from memory, so it shows what was really saved.
    // A record without dungeon info gives -1, which no case expects, as a countdown stops at 0.
    // The check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    int SavedCountdown() {
        GameInfo saved;
        EXPECT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, saved),
                  platform::SavedFile::Read::Parsed);
        return saved.dungeonInfo ? saved.dungeonInfo->specialEnemyAppearenceCountDown : -1;
    }
};

// Positive heals up to the maximum, negative hurts down to 0 (the smallest int included, which
// would overflow as an int), 0 and text change nothing.
TEST_F(RunStatePopupsTest, TheHealthConfirmHealsHurtsOrLeavesHealthAsItsNumberSays) {
    Open();
    struct Case {
        const char* name;
        int before;
        const char* typed;
        int after;
    };
    // Taken from the hero so that the cases follow his real maximum; the plain heal needs it to be
    // at least 10 + 5 = 15.
    const int max = Hero().GetMaxHealth();
    // 10 + 2147483647 does not fit an int, so the sum has to be limited to the maximum before it
    // is stored. A number too long even for 64 bits counts as text and changes nothing.
    const Case kCases[] = {
        {"heal", 10, "5", 15},
        {"heal past the maximum", 10, "100000", max},
        {"hurt", 10, "-3", 7},
        {"zero", 10, "0", 10},
        {"text", 10, "abc", 10},
        {"a number past 64 bits", 10, "99999999999999999999", 10},
        {"the largest int", 10, "2147483647", max},
    };
    Tools().OpenChangeHealthAndArmor();
    ASSERT_TRUE(Health().IsOpen());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The popup stays open through all cases, so each one starts by putting the health back
        // itself.
        Hero().characterInfo->health = c.before;
        Enter(Health().healthInputField, c.typed);
        Click(Health().btnOkHealth);
        EXPECT_EQ(Hero().characterInfo->health, c.after);
        EXPECT_TRUE(Health().IsOpen()) << "a confirm keeps it open";
    }
    EXPECT_TRUE(Run().usedDebugHooks);
}

// Kept apart from the table above because it ends the run, and later cases would then act on a
// finished game.
TEST_F(RunStatePopupsTest, TheSmallestIntTakesAllHealthAndEndsTheRun) {
    Open();
    Tools().OpenChangeHealthAndArmor();
    Enter(Health().healthInputField, std::to_string(INT_MIN));
    Click(Health().btnOkHealth);
    EXPECT_EQ(Hero().characterInfo->health, 0);
    EXPECT_TRUE(GameManager::Instance().isGameOver);
}

// The maxima are offsets that replace each other, shown when the popup opens.
TEST_F(RunStatePopupsTest, TheMaximaReplaceTheirOffsetAndTheArmourFollowsItsSign) {
    Open();
    const int baseMax = Hero().GetMaxHealth();
    Tools().OpenChangeHealthAndArmor();
    EXPECT_EQ(R(Health().maxHealthInputField).text(), "0");
    // The same 10 is entered twice: replacing gives base + 10, while adding up would give base +
    // 20.
    for (const char* typed : {"10", "10"}) {
        Enter(Health().maxHealthInputField, typed);
        Click(Health().btnOkMaxHealth);
    }
    EXPECT_EQ(Hero().MaxHealthForTest, 10);
    EXPECT_EQ(Hero().GetMaxHealth(), baseMax + 10);
    Click(Health().btnClose);
    Tools().OpenChangeHealthAndArmor();
    EXPECT_EQ(R(Health().maxHealthInputField).text(), "10");
    Enter(Health().maxHealthInputField, "0");
    Click(Health().btnOkMaxHealth);
    EXPECT_EQ(Hero().GetMaxHealth(), baseMax);

    // The raised maximum leaves room for the next step, where 2 + 2 = 4 must not be cut off.
    Enter(Health().maxArmorInputField, "5");
    Click(Health().btnOkMaxArmor);
    EXPECT_EQ(Hero().MaxArmorForTest, 5);
    Hero().characterInfo->armor = 2;
    Enter(Health().armorInputField, "2");
    Click(Health().btnOkArmor);
    EXPECT_EQ(Hero().characterInfo->armor, 4);
    Enter(Health().armorInputField, std::to_string(INT_MIN));
    Click(Health().btnOkArmor);
    EXPECT_EQ(Hero().characterInfo->armor, 0);
}

// The countdown loses the number (a negative one lengthens it), never below 0 and never past
// the int range; the label follows and the run is saved; a text does nothing.
TEST_F(RunStatePopupsTest, TheCountdownTakesTheNumberOffAndSavesTheRun) {
    Open();
    struct Case {
        const char* name;
        int before;
        std::string typed;
        int after;
        // Whether the number is accepted; a refused text leaves the popup open.
        bool closes;
    };
    // 3 minus the smallest int is 2147483651, four past the largest int, so the countdown stops at
    // INT_MAX.
    const Case kCases[] = {
        {"3 - 5", 3, "5", 0, true},    {"3 - -4", 3, "-4", 7, true},
        {"3 - 0", 3, "0", 3, true},    {"the smallest int", 3, std::to_string(INT_MIN), INT_MAX, true},
        {"text", 3, "soon", 3, false}, {"empty", 3, "", 3, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Run().specialEnemyAppearenceCountDown = c.before;
        Tools().OpenChangeSpecialAppearanceCountdown();
        Enter(Countdown().inputField, c.typed);
        Click(Countdown().btnMove);
        EXPECT_EQ(Run().specialEnemyAppearenceCountDown, c.after);
        EXPECT_EQ(Countdown().IsOpen(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(main->nextSpecialAppearTurnText,
                      "스페셜 몬스터 생성까지 " + std::to_string(c.after) + "턴 남았습니다.");
            // The label comes from memory and this from the file, so a change that was shown but
            // not saved fails here.
            EXPECT_EQ(SavedCountdown(), c.after);
        } else {
            // After a refused text the popup is still open; confirming 0 closes it without
            // changing the countdown, so the next case starts from a closed one.
            Enter(Countdown().inputField, "0");
            Click(Countdown().btnMove);
        }
    }
}

// A turn ahead moves the counter; one not ahead only plays the fade, which closes the popup
// after a second of real time though game time stands still; the turn stops at the curves' end.
TEST_F(RunStatePopupsTest, TheTurnMovesOnlyForwardAndNeverPastTheCurves) {
    Open();
    TurnManager& turns = TurnManager::Instance();
    const int last = kCurveLength - 1;
    // The curves are indexed from turn 0, so 50 entries end at turn 49; the cases past the end
    // rely on this.
    ASSERT_EQ(UIDebugPopupMoveTurn::LastCoveredTurn(), last);
    struct Case {
        const char* name;
        std::string typed;
        int before, after;
    };
    // Typing 10 at turn 10 is not ahead, so the counter stays. The two huge numbers are not
    // refused but stop at 49.
    const Case kCases[] = {
        {"ahead", "10", 3, 10},
        {"behind", "2", 10, 10},
        {"the same", "10", 10, 10},
        {"past the curves", "2147483647", 10, last},
        {"past 32 bits", "9000000000", 10, last},
        {"a negative one", std::to_string(INT_MIN), 10, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        turns.SetTurnCount(c.before);
        Tools().OpenMoveTurn();
        Enter(MoveTurn().inputField, c.typed);
        Click(MoveTurn().btnMove);
        // The counter has moved as soon as the button is clicked; the fade that follows only
        // delays the closing.
        EXPECT_EQ(turns.GetTurnCount(), c.after);
        EXPECT_TRUE(MoveTurn().IsOpen()) << "the fade is still playing";
        EXPECT_EQ(TimeScale(), 0.0f);
        // Two fade lengths and a tenth of a second to spare, so the check does not fall on the
        // very last frame.
        stepSeconds(2 * UIDebugPopupMoveTurn::kFadeSeconds + 0.1);
        EXPECT_FALSE(MoveTurn().IsOpen());
        EXPECT_EQ(R(MoveTurn().inputField).text(), "");
        EXPECT_EQ(TimeScale(), GameManager::timeScale);
    }
}

TEST_F(RunStatePopupsTest, ATextTurnDoesNothingAndTheCountdownKeepsTheShopPaused) {
    Open();
    Tools().OpenMoveTurn();
    Enter(MoveTurn().inputField, "next");
    Click(MoveTurn().btnMove);
    // Longer than the whole fade, so a popup that is still open shows that the text never started
    // one.
    stepSeconds(2);
    EXPECT_TRUE(MoveTurn().IsOpen());
    // A valid number closes the popup, so that only the shop can hold the pause in the second
    // half.
    Enter(MoveTurn().inputField, "1");
    Click(MoveTurn().btnMove);
    stepSeconds(2);

    // The shop is marked open in its model without showing its window; that state alone has to
    // keep the game paused.
    Models().uiItemShop.state = ChoicePopup::eState::open;
    Tools().OpenChangeSpecialAppearanceCountdown();
    Enter(Countdown().inputField, "1");
    Click(Countdown().btnMove);
    // One frame after the countdown popup closed, in which the game would resume if the shop were
    // not counted as open.
    step();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(player->IgnoreInput());
}

} // namespace
} // namespace morvane::test
