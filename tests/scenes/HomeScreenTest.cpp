/*
 * Drives the home scene with real clicks, typing and the back key, and checks what it shows, saves
 * and hands to the next scene. OpenHome loads the scene and calls Init with the parameters a
 * previous screen would pass; the tests arrange unlocked classes and the saved game before that
 * call, because Init settles the name, difficulty and class from them. The small readers turn the
 * widgets into plain values to compare. Leaving the scene is checked through the scene reached,
 * its parameter object, the working class and the game file in the data folder.
 */
#include <gtest/gtest.h>

#include "SetUpFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "platform/Random.h"
#include "platform/ui/InputField.h"
#include "scenes/HomeMain.h"
#include "ui/UIBubblePicker.h"
#include "ui/screens/HomeCells.h"

using namespace morvane;

namespace {

// The readers below are static and look only at the HomeMain they are given, so they can be called
// again after every click; what has to be arranged goes through the fixture's Unlock and Saved.
class HomeScreenTest : public test::SetUpWorld {
protected:
    // Loaded, then Init, then a frame.
    HomeMain& OpenHome(std::shared_ptr<HomeSceneParam> param = nullptr) {
        // Null stands for arriving from the menu, so table rows that return nullptr and tests that
        // pass nothing take the same way in.
        if (!param) {
            param = std::make_shared<HomeSceneParam>();
            param->prevSceneName = "MenuScene";
        }
        // The scene must be registered before it is loaded by name, and a frame must pass before
        // HomeMain::instance is read.
        platform::SceneManager::Instance().RegisterScene("HomeScene", BuildHomeScene);
        platform::SceneManager::Instance().LoadScene("HomeScene");
        step();
        HomeMain* home = HomeMain::instance;
        // gtest's fatal assertions need a function returning void and this one returns a
        // reference, so a missing scene is reported by an exception, which fails the running test.
        if (!home)
            throw std::runtime_error("no HomeMain");
        home->Init(param);
        step();
        return *home;
    }
    static std::shared_ptr<CharacterInfo> Hero(const std::string& name, eDifficulty difficulty,
                                               eClassType type) {
        auto hero = std::make_shared<CharacterInfo>();
        hero->CreateNew(name, difficulty);
        // The hero gets a class object of its own with just the type set, not the one Unlock
        // returns, so the screen has to match the two by type.
        hero->classInfo = std::make_shared<ClassInfo>();
        hero->classInfo->classType = type;
        return hero;
    }
    static std::string Field(const HomeMain& home) { return R(home.inputNickName).text(); }
    // Gives the index of the single highlighted button, -1 if there is none, -2 if there are
    // several and -3 as soon as a button has neither of the two known sprites. With buttons 1 and
    // 3 highlighted, found goes from -1 to 1 to -2, and -2 stays for any further one.
    static int Highlighted(const HomeMain& home) {
        int found = -1;
        for (size_t i = 0; i < home.btnDifficulties.size(); ++i) {
            const std::string sprite =
                R(home.btnDifficulties[i]).object().getComponent<platform::Image>()->spriteName();
            if (sprite == "icon_frame_bg")
                found = found == -1 ? int(i) : -2;
            else if (sprite != "Button_little")
                return -3;
        }
        return found;
    }
    // Same scheme as Highlighted: the index of the one focused cell, -1 for none, -2 for more than
    // one. A focus mark left behind on the old cell therefore fails the comparison.
    static int Focused(const HomeMain& home) {
        int found = -1;
        for (size_t i = 0; i < home.uiJobCells.size(); ++i)
            if (Shown(R(home.uiJobCells[i]).focusGo))
                found = found == -1 ? int(i) : -2;
        return found;
    }
};

TEST_F(HomeScreenTest, InitSettlesNameDifficultyAndClassByWhereThePlayerCameFrom) {
    struct Case {
        const char* name;
        // Called inside the loop, after the row's game info has been created, so the heroes it
        // places land in that fresh game. It returns the parameter for OpenHome.
        std::function<std::shared_ptr<HomeSceneParam>(HomeScreenTest&)> arrange;
        eClassType shown;
        const char* nickname;
        eDifficulty difficulty;
    };
    const Case kCases[] = {
        {"nobody played yet", [](HomeScreenTest&) { return nullptr; }, eClassType::Adventurer,
         "[random_nickname_42]", eDifficulty::Easy},
        {"the current hero wins over the last played",
         [](HomeScreenTest& t) {
             // Both classes are unlocked, so the result depends on which hero is preferred and not
             // on a lock.
             t.Unlock(eClassType::Warrior, 2);
             t.Unlock(eClassType::Mage, 2);
             t.Saved().characterInfo = Hero("Kim", eDifficulty::Hard, eClassType::Warrior);
             t.Saved().lastPlayedCharacterInfo = Hero("Lee", eDifficulty::Normal, eClassType::Mage);
             return nullptr;
         },
         eClassType::Warrior, "Kim", eDifficulty::Hard},
        {"the last played hero",
         [](HomeScreenTest& t) {
             t.Unlock(eClassType::Mage, 2);
             t.Saved().lastPlayedCharacterInfo = Hero("Lee", eDifficulty::Normal, eClassType::Mage);
             return nullptr;
         },
         eClassType::Mage, "Lee", eDifficulty::Normal},
        {"back from the edit screen",
         [](HomeScreenTest& t) {
             t.Unlock(eClassType::Priest, 3);
             // A current hero exists here too, yet name, difficulty and class are all expected
             // from the parameter, which therefore ranks above the saved game.
             t.Saved().characterInfo = Hero("Kim", eDifficulty::Hard, eClassType::Adventurer);
             auto param = std::make_shared<HomeSceneParam>();
             param->prevSceneName = "EditScene";
             param->nickname = "Zed";
             param->difficulty = eDifficulty::VeryHard;
             param->classType = eClassType::Priest;
             return param;
         },
         eClassType::Priest, "Zed", eDifficulty::VeryHard},
        {"a hero of a class locked since",
         [](HomeScreenTest& t) {
             // Nothing unlocks this class in the row. Only the class falls back to the Adventurer;
             // the hero's name and difficulty are kept.
             t.Saved().characterInfo = Hero("Kim", eDifficulty::Hard, eClassType::Rouge);
             return nullptr;
         },
         eClassType::Adventurer, "Kim", eDifficulty::Hard},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rows share one test body, so each needs a new game info. Otherwise the current hero
        // of the second row would still win in the third, which is about the last played one.
        GameManager::Instance().CreateGameInfo();
        Unlock(eClassType::Adventurer, 1);
        auto scripted = std::make_shared<platform::ScriptedRandom>();
        // The draw from 0 to 100 is fixed to 42, which is where the 42 in the first row's nickname
        // comes from.
        scripted->expectRange(0, 100, 42);
        platform::Random::Script("global", scripted);
        HomeMain& home = OpenHome(c.arrange(*this));
        ASSERT_NE(Working(), nullptr);
        EXPECT_EQ(Working()->classType, c.shown);
        EXPECT_EQ(Field(home), c.nickname);
        EXPECT_EQ(home.nickname, c.nickname);
        EXPECT_EQ(home.difficulty, c.difficulty);
        EXPECT_EQ(Highlighted(home), int(c.difficulty));
        // Cells lie in class order and class values start at 100, so a class of value 106 must
        // focus cell 6.
        EXPECT_EQ(Focused(home), int(c.shown) - 100);
        EXPECT_EQ(Sprite(home.imgJob), DataManager::Instance().TryGetClassData(int(c.shown))->sprite_name);
        EXPECT_EQ(Text(home.characterClassText), Key("home_static_character_class") + " / " +
                                                     Key("class_type_" + std::to_string(int(c.shown))));
        // Takes the script away before the next row installs a new one, and before other tests
        // draw numbers.
        platform::Random::Reset();
    }
}

TEST_F(HomeScreenTest, TheAdventurerShowsFourLockedSlotsAndAClassItsOwn) {
    auto warrior = Unlock(eClassType::Warrior, 3);
    // Set before the scene opens, and different from the Adventurer's race 100, so the picture
    // shows whether the override is used.
    warrior->overrideRaceType = eRaceType(102);
    HomeMain& home = OpenHome();
    for (const auto& cell : home.uIFlaskCells)
        EXPECT_TRUE(Shown(R(cell).lockPerk) && Shown(R(cell).lockFlaw) && !Shown(R(cell).imgPerk));
    EXPECT_EQ(Sprite(home.imgRace), "race_100");
    EXPECT_EQ(Sprite(home.imgSkill), "skill_2018");
    EXPECT_FALSE(Shown(R(home.uiJobCells[5]).thumb)) << "a class not unlocked is locked";
    EXPECT_TRUE(Shown(R(home.uiJobCells[5]).lockGo));
    // The level shown is the second argument given to Unlock.
    EXPECT_EQ(Text(R(home.uiJobCells[8]).txtLevel), "3");

    // Taps: a locked class and the class shown change nothing; another unlocked one is shown.
    Ui().click(R(home.uiJobCells[5]).object());
    Ui().click(R(home.uiJobCells[0]).object());
    EXPECT_EQ(Working()->classType, eClassType::Adventurer);
    Ui().click(R(home.uiJobCells[8]).object());
    // Compares pointers: the working class is the unlocked object itself, not a copy. Copies are
    // made only for the hero, as the next test shows.
    EXPECT_EQ(Working(), warrior.get());
    EXPECT_EQ(Focused(home), 8);
    EXPECT_EQ(Sprite(home.imgRace), "race_102") << "the override race";
    EXPECT_EQ(Sprite(home.imgSkill), "skill_2037");
    // A flask cell has three states: filled (picture, no lock), open but empty (neither) and
    // locked (lock only). The level 3 Warrior shows them in cells 0, 1 and 2.
    const Home_UIFlaskCell& first = R(home.uIFlaskCells[0]);
    EXPECT_EQ(Sprite(first.imgPerk) + " " + Sprite(first.imgFlaw), "flask_1009 flask_1015");
    EXPECT_TRUE(Shown(first.imgPerk) && !Shown(first.lockPerk));
    EXPECT_FALSE(Shown(R(home.uIFlaskCells[1]).lockPerk) || Shown(R(home.uIFlaskCells[1]).imgPerk))
        << "open, empty";
    EXPECT_TRUE(Shown(R(home.uIFlaskCells[2]).lockPerk));
    // Difficulty buttons by real clicks.
    Ui().click(R(home.btnDifficulties[3]).object());
    EXPECT_EQ(home.difficulty, eDifficulty::VeryHard);
    EXPECT_EQ(Highlighted(home), 3);
}

TEST_F(HomeScreenTest, AnEmptyNameSavesNothingAndEnteringSavesAHeroOfTheEffectiveRace) {
    auto rogue = Unlock(eClassType::Rouge, 9);
    rogue->overrideRaceType = eRaceType(103);
    // The second flask gets known ids, so the saved hero can be told from a class with default
    // flasks.
    rogue->flaskInfos[1]->perkId = 1002;
    rogue->flaskInfos[1]->flawId = 1012;
    // A run in progress, whose hero the new one replaces.
    Saved().characterInfo = Hero("Old", eDifficulty::Easy, eClassType::Adventurer);
    Saved().dungeonInfo = std::make_shared<DungeonInfo>();
    // Marks the old run as one in progress; after the start the saved dungeon info must be null.
    Saved().dungeonInfo->turnCount = 77;
    HomeMain& home = OpenHome();
    Ui().click(R(home.uiJobCells[6]).object());
    Ui().click(R(home.btnDifficulties[2]).object());
    // The field already holds a name when the scene opens, so it has to be emptied to reach the
    // refusal.
    R(home.inputNickName).setText("");
    Ui().click(R(home.btnStart).object());
    EXPECT_EQ(toasts->posted, (std::vector<std::pair<std::string, float>>{
                                  {Key("system_message_enter_your_nickname"), 1.5f}}));
    // Has to be checked before the valid start below, which writes this file.
    EXPECT_FALSE(dataFolder().Exists(GameManager::GAME_INFO_FILE)) << "nothing saved";
    EXPECT_EQ(Saved().characterInfo->nickname, "Old");

    // The blanks on both sides show that the name is neither trimmed in the field nor on saving.
    Ui().type(R(home.inputNickName), " Ann ");
    EXPECT_EQ(home.nickname, " Ann ");
    Ui().click(R(home.btnStart).object());
    ASSERT_TRUE(Reached("StoryScene"));
    auto story = ParamTo<GameSceneParam>("StoryScene");
    ASSERT_TRUE(story);
    EXPECT_TRUE(story->isNewGame);
    EXPECT_EQ(Working(), nullptr);
    EXPECT_EQ(GameManager::Instance().Difficulty, eDifficulty::Hard);

    // Read back from the file, so the checks cover what was written and not just the objects in
    // memory.
    const GameInfo saved = SavedFile();
    ASSERT_TRUE(saved.characterInfo && saved.characterInfo->classInfo);
    EXPECT_EQ(saved.characterInfo->nickname, " Ann ") << "as typed";
    EXPECT_EQ(saved.characterInfo->difficulty, eDifficulty::Hard);
    EXPECT_EQ(saved.characterInfo->classInfo->classType, eClassType::Rouge);
    // The class's override race is written as the hero's plain race type.
    EXPECT_EQ(saved.characterInfo->classInfo->raceType, eRaceType(103));
    EXPECT_EQ(saved.characterInfo->classInfo->flaskInfos[1]->perkId, 1002);
    EXPECT_EQ(saved.characterInfo->classInfo->skillPool.size(), rogue->skillPool.size());
    EXPECT_EQ(saved.dungeonInfo, nullptr) << "the old run goes with its hero";
    // The hero holds copies: later edits of the class leave it alone.
    rogue->flaskInfos[1]->perkId = 1004;
    rogue->skillPool.clear();
    // Looks at the hero in memory, because the file could not change with the edits above and
    // would prove nothing about shared objects.
    const auto& hero = GameManager::Instance().GetGameInfo()->characterInfo;
    EXPECT_EQ(hero->classInfo->flaskInfos[1]->perkId, 1002);
    EXPECT_FALSE(hero->classInfo->skillPool.empty());
}

TEST_F(HomeScreenTest, EditAndBackLeaveWithoutSaving) {
    Unlock(eClassType::Paladin, 2);
    HomeMain& home = OpenHome();
    Ui().click(R(home.uiJobCells[7]).object());
    Ui().type(R(home.inputNickName), "x");
    // Typing goes into a field that already holds a name, so the expected text is read back from
    // the field instead of being taken as "x".
    const std::string typed = Field(home);
    Ui().click(R(home.btnEdit).object());
    ASSERT_TRUE(Reached("EditScene"));
    auto edit = ParamTo<EditSceneParam>("EditScene");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->nickname, typed);
    EXPECT_EQ(edit->difficulty, eDifficulty::Easy);
    EXPECT_EQ(edit->classType, eClassType::Paladin);
    EXPECT_NE(Working(), nullptr) << "kept for the edit screen";

    // A second visit, since the first ended in the edit screen. Unlike Edit, the back key passes
    // no parameters on and clears the working class.
    HomeMain& again = OpenHome();
    PressBackKey();
    ASSERT_TRUE(Reached("MenuScene"));
    EXPECT_EQ(SceneTransitionManager::Instance().parameters, nullptr);
    EXPECT_EQ(Working(), nullptr);
    EXPECT_FALSE(dataFolder().Exists(GameManager::GAME_INFO_FILE));
    (void)again;
}

TEST_F(HomeScreenTest, TheTutorialShowsEachOfItsFiveBubblesOnce) {
    // Must be set before the scene opens, as the first bubble is expected right after OpenHome.
    Saved().isTutorial = true;
    HomeMain& home = OpenHome();
    UIBubblePicker& bubble = R(home.uiBubblePicker);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(bubble.IsShown());
        EXPECT_EQ(Text(bubble.text), Key("home_tutorial_0" + std::to_string(i)));
        // The bubble counts as seen while it is still on screen, before the click that moves on.
        EXPECT_FALSE(GameManager::Instance().DidNotTutorial("home_tutorial_0" + std::to_string(i)));
        // A click on the background brings the next bubble; after the fifth it closes the picker.
        Ui().click(R(bubble.bg).object());
    }
    EXPECT_FALSE(bubble.IsShown());
    // The same game opened again: all five keys are marked, so no bubble appears.
    HomeMain& later = OpenHome();
    EXPECT_FALSE(R(later.uiBubblePicker).IsShown());
}

} // namespace
