/*
 * Checks the menu screen against files placed in the data folder: which buttons respond, where
 * each press leads, what becomes of a damaged save and what the back key does. A test places its
 * files first and then calls OpenMenu, because the menu takes its state from them while opening.
 * SettleScreens then runs the frames a screen change needs, and the fixture's callback fills
 * loaded and params for the checks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/records/BlockInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"

using namespace morvane;

namespace {

// A file that can't be opened gives an empty string here, not an error, so a wrong fixture name
// shows up only where the text is used.
std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(MORVANE_TEST_FIXTURES) + "/" + name + "/game_info.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture's saved game with its hero's health set, and its run dropped when asked.
std::string savedGame(int health, bool withRun) {
    auto read = GameInfo::FromJson(fixtureText("SavedRun"));
    EXPECT_TRUE(read.hasValue());
    GameInfo& info = read.value();
    info.characterInfo->health = health;
    // Only the run goes; the hero and its health stay in the record, so a test can tell a missing
    // run from a dead hero.
    if (!withRun)
        info.dungeonInfo.reset();
    return info.ToJson();
}

class MenuTest : public test::MenuWorld {
protected:
    void PlaceSavedRun(const std::string& text) { dataFolder().Place(GameConstants::GAME_INFO_PATH, text); }
    static std::string OneScore() {
        return R"({"version": "0.1.0", "scoreInfos": [{"classType": 100, "raceType": 100, "turnCount": 3,
            "gp": 1, "xp": 1, "up": 1, "score": 30, "skillIds": [], "difficulty": 1,
            "currentTime": "2024-03-05 12:00:00"}]})";
    }
    static std::string NoScores() { return R"({"version": "0.1.0", "scoreInfos": []})"; }
};

TEST_F(MenuTest, AFirstLaunchWritesOneUnlockedClassAndAnEmptyScoreTable) {
    MenuMain& menu = OpenMenu();
    GameInfo saved;
    // Read back from the file, not from GameManager, so this shows that the first launch really
    // saved its new game.
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, saved),
              platform::SavedFile::Read::Parsed);
    ASSERT_EQ(saved.unlockedClassInfos.size(), 1u);
    EXPECT_EQ(saved.unlockedClassInfos[0]->classType, eClassType::Adventurer);
    EXPECT_EQ(saved.dungeonInfo, nullptr);
    HighScoreInfo scores;
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::HIGHSCORE_INFO_PATH, scores),
              platform::SavedFile::Read::Parsed);
    EXPECT_TRUE(scores.scoreInfos.empty());
    EXPECT_FALSE(Interactable(menu.btnContinue));
    EXPECT_FALSE(Interactable(menu.btnScores));
    EXPECT_TRUE(Interactable(menu.btnNewGame));
    EXPECT_EQ(Text(menu.continueText), "Continue");
    EXPECT_FALSE(Shown(menu.btnSteamGame)) << "no screen of this game answers it";
    // New game goes straight to the home screen.
    Click(menu.btnNewGame);
    // loaded is filled only when a change completes, some frames after the press, so it can't be
    // checked before this.
    SettleScreens();
    ASSERT_EQ(loaded, (std::vector<std::string>{"HomeScene"}));
    auto home = std::dynamic_pointer_cast<HomeSceneParam>(params[0]);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->prevSceneName, "MenuScene");
}

// A player whose saved game went missing keeps the scores already won.
TEST_F(MenuTest, ANewSavedGameLeavesAScoreFileAlone) {
    dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH, OneScore());
    MenuMain& menu = OpenMenu();
    HighScoreInfo scores;
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::HIGHSCORE_INFO_PATH, scores),
              platform::SavedFile::Read::Parsed);
    EXPECT_EQ(scores.scoreInfos.size(), 1u);
    EXPECT_TRUE(Interactable(menu.btnScores));
}

TEST_F(MenuTest, ContinueNeedsARunWithALivingHeroAndScoresNeedAScore) {
    struct Case {
        const char* name;
        bool withRun;
        int health;
        const char* scores; // nullptr: no file
        bool continueOn, scoresOn;
    };
    // The first and last rows both have health 17, so in the last only the missing run can turn
    // Continue off; the middle row keeps the run without the health.
    const Case cases[] = {
        {"a run and a score", true, 17, "one", true, true},
        {"a run whose hero has no health", true, 0, "none", false, false},
        {"no run, no score file", false, 17, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceSavedRun(savedGame(c.health, c.withRun));
        // The turns share one data folder. Without this the last case, which wants no score file,
        // would find the empty table of the second. Removing an absent file is no error.
        std::filesystem::remove(dataFolder() / GameConstants::HIGHSCORE_INFO_PATH);
        if (c.scores)
            dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH,
                               std::string(c.scores) == "one" ? OneScore() : NoScores());
        MenuMain& menu = OpenMenu();
        EXPECT_EQ(Interactable(menu.btnContinue), c.continueOn);
        EXPECT_EQ(Interactable(menu.btnScores), c.scoresOn);
    }
}

TEST_F(MenuTest, ContinueOpensTheSavedRunAndANewGameAsksFirst) {
    PlaceSavedRun(fixtureText("SavedRun"));
    MenuMain& menu = OpenMenu();
    // With a saved run, New game and Tutorial ask before the home screen.
    Click(menu.btnTutorial);
    UIPopupNewGame& popup = *menu.uiPopupNewGame.get();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(Text(popup.messageText).substr(0, 16), "Start a new game");
    Click(popup.btnNo);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(menu._selectedMenu, MenuMain::SelectedMenu::None);
    EXPECT_TRUE(loaded.empty());
    Click(menu.btnContinue);
    SettleScreens();
    // One entry only: had the refused Tutorial started a change, HomeScene would be listed here
    // too.
    ASSERT_EQ(loaded, (std::vector<std::string>{"GameScene"}));
    auto param = std::dynamic_pointer_cast<GameSceneParam>(params[0]);
    ASSERT_NE(param, nullptr);
    EXPECT_FALSE(param->isNewGame);
}

TEST_F(MenuTest, TutorialClearsTheSeenTutorialsAndNewGameKeepsThem) {
    struct Case {
        const char* name;
        bool withRun;
        bool tutorial;
    };
    for (const Case& c : {Case{"tutorial, no run", false, true}, Case{"new game, no run", false, false},
                          Case{"tutorial after Yes", true, true}, Case{"new game after Yes", true, false}}) {
        SCOPED_TRACE(c.name);
        loaded.clear();
        PlaceSavedRun(savedGame(17, c.withRun));
        MenuMain& menu = OpenMenu();
        // Taken after OpenMenu so that it is the record this turn's menu works on. The checks
        // below read the same object, so the choice has to alter it in place.
        GameInfo& game = *GameManager::Instance().GetGameInfo();
        // One entry is put in so that an empty map later can only mean it was cleared.
        game.dicTutorial["seen"] = true;
        Click(c.tutorial ? menu.btnTutorial : menu.btnNewGame);
        // With a run the first press only opens the popup, and Yes carries out the choice; without
        // one the press has already led on.
        if (c.withRun)
            Click(menu.uiPopupNewGame.get()->btnYes);
        SettleScreens();
        ASSERT_EQ(loaded, (std::vector<std::string>{"HomeScene"}));
        EXPECT_EQ(game.isTutorial, c.tutorial);
        EXPECT_EQ(game.dicTutorial.empty(), c.tutorial);
        // The run must be absent exactly when the case has none: with a run the comparison gives
        // false, which differs from true.
        EXPECT_NE(GameManager::Instance().GetDungeonInfo() == nullptr, c.withRun) << "the run stays saved";
    }
}

// A saved game that cannot be read is kept aside; the menu comes up with a fresh one.
TEST_F(MenuTest, AnUnreadableSavedGameIsKeptAsideAndTheMenuComesUp) {
    expectError("game_info.json");
    PlaceSavedRun("{\"version\": \"0.1.0\", \"unlockedClassInfos\": [");
    MenuMain& menu = OpenMenu();
    // The dot at the end matters: the plain game_info.json must not match, only a name that goes
    // on after it, which is the old file.
    EXPECT_NE(dataFolder().ListNames().find("game_info.json."), std::string::npos)
        << dataFolder().ListNames();
    ASSERT_EQ(toast.posted.size(), 1u);
    EXPECT_NE(toast.posted[0].first.find("could not be read"), std::string::npos);
    EXPECT_EQ(GameManager::Instance().GetGameInfo()->unlockedClassInfos.size(), 1u);
    EXPECT_FALSE(Interactable(menu.btnContinue));
    EXPECT_TRUE(Interactable(menu.btnNewGame));
}

// A board that is not 6 x 6 drops the run only: the classes stay.
TEST_F(MenuTest, ASavedBoardThatIsNotSixBySixDropsTheRunOnly) {
    expectError("not 6 x 6");
    std::string text = fixtureText("SavedRun");
    const size_t board = text.find("\"boardInfos\"");
    const size_t open = text.find('[', board);
    // Puts an empty row in front, so six rows become seven while the text stays valid JSON and
    // only the board's shape is wrong. If the key were missing, both searches would give npos and
    // replace would throw std::out_of_range.
    text.replace(open, 1, "[[],");
    PlaceSavedRun(text);
    MenuMain& menu = OpenMenu();
    GameManager& game = GameManager::Instance();
    EXPECT_EQ(game.GetDungeonInfo(), nullptr);
    // Ranger comes from the fixture, while a fresh save starts with Adventurer, so the old record
    // was kept and not replaced.
    EXPECT_EQ(game.GetGameInfo()->unlockedClassInfos[0]->classType, eClassType::Ranger);
    EXPECT_FALSE(Interactable(menu.btnContinue));
    EXPECT_EQ(toast.posted.size(), 1u);
    GameInfo saved;
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, saved),
              platform::SavedFile::Read::Parsed);
    EXPECT_EQ(saved.dungeonInfo, nullptr);
    EXPECT_FALSE(saved.unlockedClassInfos.empty());
}

TEST_F(MenuTest, SavedCellsComeBackAsTheRecordOfTheirKind) {
    // Changes the record it is given and returns the same pointer. Row 2, column 3 matches the
    // slot the case is put in.
    auto cell = [](std::shared_ptr<BlockInfo> info, eBlockType type) {
        info->blockType = int(type);
        info->row = 2;
        info->col = 3;
        info->isReliquary = true;
        info->buffInfos.push_back(std::make_shared<BuffInfo>());
        return info;
    };
    struct Case {
        const char* name;
        std::shared_ptr<BlockInfo> stored;
        bool replaced;
        const char* typeAfter;
    };
    auto plainCoin = cell(std::make_shared<BlockInfo>(), eBlockType::coin);
    // This count is not carried over: the converted record is expected to hold 0, which the 4
    // makes visible.
    plainCoin->countOfReliquary = 4;
    // Here replaced means a different object, judged by pointer. A plain coin or shield is
    // exchanged for its own record type; plain enemies and chains, and cells already of the right
    // type, come back as the same object.
    const Case cases[] = {
        {"a coin as a plain record", plainCoin, true, "CoinBlockInfo"},
        {"a shield as a plain record", cell(std::make_shared<BlockInfo>(), eBlockType::shield), true,
         "ShieldBlockInfo"},
        {"a coin already a coin", cell(std::make_shared<CoinBlockInfo>(), eBlockType::coin), false,
         "CoinBlockInfo"},
        {"an enemy as a plain record", cell(std::make_shared<BlockInfo>(), eBlockType::enemy), false,
         "BlockInfo"},
        {"a sword as a sword", cell(std::make_shared<SwordBlockInfo>(), eBlockType::sword), false,
         "SwordBlockInfo"},
        {"a chain", cell(std::make_shared<BlockInfo>(), eBlockType::chain), false, "BlockInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuMain::Rows rows(6, std::vector<std::shared_ptr<BlockInfo>>(6));
        for (auto& row : rows)
            for (auto& each : row)
                each = cell(std::make_shared<SwordBlockInfo>(), eBlockType::sword);
        rows[2][3] = c.stored;
        const MenuMain::Rows after = MenuMain::NormalizeBoard(rows);
        ASSERT_EQ(after.size(), 6u);
        const std::shared_ptr<BlockInfo>& out = after[2][3];
        EXPECT_EQ(out != c.stored, c.replaced);
        EXPECT_EQ(out->JsonTypeName(), c.typeAfter);
        EXPECT_EQ(out->row, 2);
        EXPECT_EQ(out->col, 3);
        EXPECT_TRUE(out->isReliquary);
        // The stored record must keep its own list: moving it into the new one would make the two
        // differ.
        EXPECT_EQ(out->buffInfos, c.stored->buffInfos) << "the same effect records";
        if (c.replaced) {
            EXPECT_EQ(out->countOfReliquary, 0);
        }
    }
    EXPECT_THROW(MenuMain::ConvertTo2DArray({}), std::invalid_argument);
}

TEST_F(MenuTest, BackTwiceWithinTwoSecondsQuitsAndThreeSecondsApartToastsTwice) {
    // The turn that must not quit comes first, because nothing in the loop takes back a quit
    // request.
    for (double apart : {3.0, 1.0}) {
        SCOPED_TRACE(apart);
        toast.posted.clear();
        MenuMain& menu = OpenMenu();
        // The settings or new-game popup open changes nothing.
        menu.uiPopupNewGame.get()->Open();
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        step();
        stepSeconds(apart);
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        step();
        EXPECT_EQ(platform::Application::quitRequested(), apart < 2.0);
        // After 1 second the second press quits without a toast of its own; after 3 seconds it
        // counts as a first press again and posts another.
        EXPECT_EQ(toast.posted.size(), apart < 2.0 ? 1u : 2u);
        EXPECT_EQ(toast.posted[0],
                  std::make_pair(std::string("Pressing it again will close the app."), 1.5f));
    }
}

} // namespace
