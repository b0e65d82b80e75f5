#include <regex>

#include "PopupWindowsFixture.h"
#include "board/Block.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/records/EventParams.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kCoins = {"pppppp", "ssssss", "wwwwww", "pppppp", "ssssss", "pppccc"};

std::string readSaved() {
    auto text = platform::Storage::Instance().ReadAllText(GameConstants::GAME_INFO_PATH);
    return text ? *text : std::string();
}

class PromptWindowsTest : public PopupWindowsTest {
protected:
    UIPopupUnlockClass& Unlock() { return R(windows->uiPopupUnlockClass); }
    UIEscapeFromBeginner& Escape() { return R(windows->uiEscapeFromBeginner); }
    UIGameOver& GameOver() { return R(windows->uiGameOver); }
    void SendTrophy() {
        TrophyBlock trophy(std::make_shared<BlockInfo>());
        Events::Send<eEventType::GET_TROPHY>(trophy);
    }
    // The screens the overlay and the prompt lead to, each counting its loads.
    void RegisterTargets() {
        for (const char* name : {"MenuScene", "ResultScene", "LoadingScene"})
            platform::SceneManager::Instance().RegisterScene(name, [this, name] {
                ++loads[name];
                platform::Object::Create(name);
            });
    }
    std::map<std::string, int> loads;
};

// A trophy tapped on the board: the Ranger's class gains a level, the saved game says so at
// once, and input stays shut until a tenth of a second after the close.
TEST_F(PromptWindowsTest, ATappedTrophyShowsTheClassLevelUpAndInputReturnsATenthOfASecondAfterTheClose) {
    std::array<std::string, 6> board = kCoins;
    board[5][0] = 't';
    ContinueWithWindows(board);
    ASSERT_TRUE(UntilInputOpen());
    const int level = HeroRecord().classInfo->level;
    Press(0, 0);
    Release();
    ASSERT_TRUE(Unlock().IsShown());
    EXPECT_EQ(HeroRecord().classInfo->level, level + 1);
    EXPECT_EQ(Text(Unlock().textDesc), "Class101 reached level " + std::to_string(level + 1));
    EXPECT_EQ(Text(Unlock().textTitle), "Class101 grows");
    // The saved class record, written at once.
    const std::string saved = readSaved();
    EXPECT_TRUE(std::regex_search(
        saved, std::regex("\"classInfo\": ?\\{[^}]*\"level\": ?" + std::to_string(level + 1))))
        << saved;
    stepSeconds(3.0);
    EXPECT_FALSE(player->IsInputOpen()) << "the board waits under the popup";
    Ui().click(R(Unlock().btnClose).object());
    EXPECT_FALSE(Unlock().IsShown());
    stepSeconds(0.05);
    EXPECT_FALSE(player->IsInputOpen());
    stepSeconds(0.1);
    EXPECT_TRUE(player->IsInputOpen());
}

TEST_F(PromptWindowsTest, TheTrophyUnlocksALockedClassForAnAdventurerAndLevelsAnyOtherClassUpToTen) {
    ContinueWithWindows(kCoins);
    GameManager& game = GameManager::Instance();
    auto& unlocked = game.GetGameInfo()->unlockedClassInfos;
    auto unlockAllBut = [&](int keptLocked) {
        unlocked.clear();
        for (int id = 100; id <= 109; ++id)
            if (id != keptLocked)
                game.UnlockClass(eClassType(id));
    };

    // Nine unlocked: the last locked one is the one chosen, whatever the draw.
    HeroRecord().classInfo->classType = eClassType::Adventurer;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        platform::Random::SetMasterSeed(seed);
        unlockAllBut(107);
        SendTrophy();
        ASSERT_TRUE(Unlock().IsShown());
        EXPECT_TRUE(game.GetUnlockedClassInfo(eClassType(107)));
        EXPECT_EQ(Text(Unlock().textDesc), "You can play Class107");
        EXPECT_EQ(R(Unlock().imgClassIcon).spriteName(),
                  DataManager::Instance().TryGetClassData(107)->sprite_name);
        Unlock().Close();
        stepSeconds(0.2);
    }

    // Every class unlocked (a debug-made trophy): the Adventurer's row, nothing unlocked.
    unlockAllBut(0);
    SendTrophy();
    ASSERT_TRUE(Unlock().IsShown());
    EXPECT_EQ(unlocked.size(), 10u);
    EXPECT_EQ(R(Unlock().imgClassIcon).spriteName(),
              DataManager::Instance().TryGetClassData(100)->sprite_name);
    Unlock().Close();
    EXPECT_FALSE(Unlock().IsShown());
    stepSeconds(0.2);

    // A class at level 10 stays there; the texts say 10.
    HeroRecord().classInfo->classType = eClassType::Ranger;
    HeroRecord().classInfo->level = 10;
    game.GetUnlockedClassInfo(eClassType::Ranger)->level = 10;
    SendTrophy();
    EXPECT_EQ(HeroRecord().classInfo->level, 10);
    EXPECT_EQ(Text(Unlock().textDesc), "Class101 reached level 10");
    Unlock().Close();
    stepSeconds(0.2);
}

// Full-auto play uses the trophy, waits 3.5 s of game time and closes the popup itself.
TEST_F(PromptWindowsTest, FullAutoPlayClosesTheClassUnlockByItself) {
    std::array<std::string, 6> board = kCoins;
    board[5][0] = 't';
    GameManager::Instance().isAuto = true;
    ContinueWithWindows(board);
    ASSERT_TRUE(stepUntil([this] { return Unlock().IsShown(); }, 2000));
    const double shown = platform::Runtime::Instance().time();
    ASSERT_TRUE(stepUntil([this] { return !Unlock().IsShown(); }, 2000));
    EXPECT_NEAR(platform::Runtime::Instance().time() - shown, 3.5, 0.1);
    // The turn goes on: the auto player makes its move.
    EXPECT_TRUE(stepUntil([this] { return !turns.empty(); }, 3000));
}

// An Easy run reaching turn 150 at a player turn's upkeep: the prompt keeps input shut even
// after the turn has settled and opened input; Continue gives it back 0.1 s of game time later.
TEST_F(PromptWindowsTest, TheEscapePromptHoldsInputUntilContinueAndATenthOfASecondMore) {
    HeroRecord().difficulty = eDifficulty::Easy;
    GameManager::Instance().Difficulty = eDifficulty::Easy;
    ContinueWithWindows(kCoins, 149);
    ASSERT_TRUE(UntilInputOpen());
    ASSERT_FALSE(Escape().IsShown());
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(stepUntil([this] { return Escape().IsShown(); }, 3000));
    stepSeconds(3.0);
    EXPECT_FALSE(player->IsInputOpen()) << "the settled turn must not open input under the prompt";
    EXPECT_EQ(Text(Escape().textContinue),
              LocalizationManager::Instance().GetLocalizedText("ingame_continue_text"));
    Ui().click(R(Escape().btnContinue).object());
    EXPECT_FALSE(Escape().IsShown());
    stepSeconds(0.05);
    EXPECT_FALSE(player->IsInputOpen());
    stepSeconds(0.1);
    EXPECT_TRUE(player->IsInputOpen());
}

TEST_F(PromptWindowsTest, EscapeLeavesForTheMenuWithoutASave) {
    RegisterTargets();
    ContinueWithWindows(kCoins);
    ASSERT_TRUE(UntilInputOpen());
    Escape().Show();
    const std::string before = readSaved();
    Ui().click(R(Escape().btnEscape).object());
    EXPECT_EQ(SceneTransitionManager::Instance().sceneName, "MenuScene");
    stepSeconds(1.0);
    EXPECT_EQ(loads["MenuScene"], 1);
    EXPECT_EQ(readSaved(), before);
}

TEST_F(PromptWindowsTest, FullAutoPlayAnswersContinueAfterASecondOfRealTime) {
    ContinueWithWindows(kCoins);
    ASSERT_TRUE(UntilInputOpen());
    GameManager::Instance().isAuto = true;
    Escape().Show();
    stepSeconds(0.9);
    EXPECT_TRUE(Escape().IsShown());
    stepSeconds(0.2);
    EXPECT_FALSE(Escape().IsShown());
}

// The overlay shows the damage log; Next leads to the result screen with the summary, or to
// the menu without one, and works once either way.
TEST_F(PromptWindowsTest, TheGameOverOverlayShowsTheLogAndNextLeadsOnOnce) {
    RegisterTargets();
    ContinueWithWindows(kCoins);
    struct Case {
        bool summary;
        const char* target;
    };
    for (const Case c : {Case{false, "MenuScene"}, Case{true, "ResultScene"}}) {
        SCOPED_TRACE(c.target);
        main->GetCharacter()->DecreaseHealth(3, GameLogType::DAMAGE_FROM_ENEMY_ATTACK);
        GameOver().Show();
        EXPECT_TRUE(Shown(GameOver().mainGo));
        EXPECT_NE(Text(GameOver().logText).find("Took 3 damage."), std::string::npos)
            << "the run's hits: " << Text(GameOver().logText);
        EXPECT_FALSE(Shown(GameOver().btnNext)) << "Next waits for the settlement";
        GameOver().ShowNextButton();
        GameOver().SetParam(c.summary ? std::make_shared<GameResultParam>(short(eEventType::GAME_RESULT))
                                      : nullptr);
        ASSERT_TRUE(Shown(GameOver().btnNext));
        Ui().click(R(GameOver().btnNext).object());
        EXPECT_FALSE(Shown(GameOver().btnNext));
        GameOver().OnNext(); // a second press, as a quick double tap would make it
        EXPECT_EQ(SceneTransitionManager::Instance().sceneName, c.target);
        stepSeconds(1.0);
        EXPECT_EQ(loads[c.target], 1);
        if (c.summary) {
            EXPECT_NE(SceneTransitionManager::Instance().parameters, nullptr);
        }
        // The next visit of the game screen: the log was emptied by Next.
        ContinueWithWindows(kCoins);
        EXPECT_EQ(GameLogger::Instance().PrintLogs(), "");
    }
}

} // namespace
} // namespace morvane::test
