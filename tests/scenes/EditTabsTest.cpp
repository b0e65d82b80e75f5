/*
 * Opens the edit scene, taps cells of its class and race tabs, and compares labels, sprites and
 * records with what the taps should have led to. Unlocked classes and scores are put in place
 * before the scene opens, since the tabs show them. The chosen class is held as a shared working
 * record that the tabs and the screen's summary both follow, so the tests read all three. Tab
 * controllers are looked up by type in the running scene, and a lookup is repeated after a switch
 * between tabs.
 */
#include <gtest/gtest.h>

#include "SetUpFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/records/HighScoreInfo.h"
#include "scenes/edit/EditMain.h"
#include "scenes/edit/UIClassTabController.h"
#include "scenes/edit/UIRaceTabController.h"
#include "ui/screens/EditCells.h"
#include "ui/screens/HomeCells.h"

using namespace morvane;

namespace {

using Tab = EditMain::eTabMenuType;

class EditTabsTest : public test::SetUpWorld {
protected:
    // Throws instead of using a fatal gtest assertion, because those work only in functions that
    // return void. Init gets the parameters after the scene is built, and one step runs before the
    // caller reads the screen.
    EditMain& OpenEdit(eClassType type) {
        Open("EditScene", BuildEditScene);
        EditMain* main = runtime().findObjectOfType<EditMain>();
        if (!main)
            throw std::runtime_error("no EditMain");
        auto param = std::make_shared<EditSceneParam>();
        param->nickname = "Ann";
        param->classType = type;
        main->Init(param);
        step();
        return *main;
    }
    // Finds the tab without selecting it, so it works right after OpenEdit, where the class tab is
    // the one that is open. Call it again after a tab switch instead of keeping the old reference.
    UIClassTabController& ClassTab() {
        auto* tab = runtime().findObjectOfType<UIClassTabController>();
        if (!tab)
            throw std::runtime_error("no class tab");
        return *tab;
    }
    // Selects the tab before looking for it, with a step in between; without the selection there
    // may be no race tab controller to find.
    UIRaceTabController& RaceTab(EditMain& main) {
        main.SelectTabMenu(Tab::Race);
        step();
        auto* tab = runtime().findObjectOfType<UIRaceTabController>();
        if (!tab)
            throw std::runtime_error("no race tab");
        return *tab;
    }
    void Tap(const platform::Handle<platform::Button>& button) { Ui().click(R(button).object()); }
    // Writes one character per level cell in cell order, 'o' where the lock object is hidden and
    // '-' where it shows, so "o---------" means that only level 1 of ten is open.
    static std::string OpenLevels(const UIClassTabController& tab) {
        std::string open;
        for (const auto& cell : tab.uiLevelCells)
            open += Shown(R(cell).lockGo) ? '-' : 'o';
        return open;
    }
    // Same notation as OpenLevels, but taken from the cell's isLock flag and not from what is
    // visible.
    static std::string OpenRaces(const UIRaceTabController& tab) {
        std::string open;
        for (const auto& cell : tab.uiRaceCells)
            open += R(cell).isLock ? '-' : 'o';
        return open;
    }
    // Gives the race of the first cell whose selection mark is visible, or None when no cell is
    // marked. A second marked cell would go unnoticed here.
    static eRaceType SelectedRace(const UIRaceTabController& tab) {
        for (const auto& cell : tab.uiRaceCells)
            if (Shown(R(cell).selectGo))
                return R(cell).raceType;
        return eRaceType::None;
    }
    // The race is the same for every score, so entries differ only in class, difficulty and
    // points.
    static void Score(eClassType type, eDifficulty difficulty, int score) {
        auto entry = std::make_shared<ScoreInfo>();
        entry->classType = type;
        entry->raceType = eRaceType::Human;
        entry->difficulty = difficulty;
        entry->score = score;
        ScoreManager::Instance().AddScore(entry);
    }
};

TEST_F(EditTabsTest, TheClassTabShowsTheRecordsAndWhatEachOpenLevelGives) {
    // Only the texts of levels 1 and 5 are given, with placeholders, so the values filled in can
    // be seen. Levels 7 and 10 have no text and therefore show their key in brackets.
    Texts({{"edit_level_1_desc", "perk {0}, flaw {1}"}, {"edit_level_5_desc", "race {0}"}});
    auto warrior = Unlock(eClassType::Warrior, 10);
    warrior->playCount = 12;
    warrior->killedEnemyCount = 345;
    // The lower Hard score comes first and the higher second, and the Mage's run must not count
    // for the Warrior.
    Score(eClassType::Warrior, eDifficulty::Hard, 900);
    Score(eClassType::Warrior, eDifficulty::Hard, 1500);
    Score(eClassType::Warrior, eDifficulty::Normal, 70);
    Score(eClassType::Mage, eDifficulty::VeryHard, 5000);
    EditMain& main = OpenEdit(eClassType::Adventurer);
    UIClassTabController& tab = ClassTab();
    EXPECT_EQ(Text(tab.edit_static_kill_enemy_count), Key("edit_static_kill_enemy_count"));
    EXPECT_EQ(Text(tab.txtLevelDesc), Key("edit_static_init_unlock_desc"));
    EXPECT_EQ(OpenLevels(tab), "o---------");
    // Levels of the Adventurer: its own perk and flaw name the first; the rest are locked.
    struct Case {
        int level;
        const char* desc;
    };
    const Case kAdventurer[] = {{1, "perk [flask_name_1000], flaw [flask_name_1017]"},
                                {2, "[ingame_locked]"},
                                {10, "[ingame_locked]"}};
    for (const Case& c : kAdventurer) {
        SCOPED_TRACE(c.level);
        // Levels count from 1 and cells from 0, so level 10 is cell 9.
        Tap(R(tab.uiLevelCells[size_t(c.level - 1)]).btn);
        EXPECT_EQ(Text(tab.txtLevelDesc), c.desc);
    }
    // A locked class is refused; another unlocked one shows its records and levels, and the
    // summary above follows it.
    const int clicks = Clicks();
    // Clicks() goes up by one although the class stays the Adventurer, which tells a refused tap
    // from one that hit nothing.
    Tap(R(tab.uiJobCells[5]).btn);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Working()->classType, eClassType::Adventurer);
    Tap(R(tab.uiJobCells[8]).btn);
    // Compares addresses: the working record is the unlocked record itself, not a copy, so edits
    // land in it directly.
    EXPECT_EQ(Working(), warrior.get());
    EXPECT_EQ(main.selectedClassType, eClassType::Warrior);
    EXPECT_EQ(Sprite(main.imgJob), "job_warrior");
    EXPECT_EQ(Text(tab.txtJob), Key("class_type_108"));
    EXPECT_EQ(Text(tab.txtLevel) + " " + Text(tab.txtPlayCount) + " " + Text(tab.txtKillEnemies),
              "10 12 345");
    // Each label holds the best run of its difficulty: 70 is the only Normal one, 1500 beats 900
    // on Hard, and 0 stands where the Warrior has no run.
    EXPECT_EQ(Text(tab.txtNormalHighScore) + " " + Text(tab.txtHardHighScore) + " " +
                  Text(tab.txtHarderHighScore),
              "70 1500 0");
    // After a change of class the description is the default one, not the text the tab opened
    // with.
    EXPECT_EQ(Text(tab.txtLevelDesc), Key("edit_default_desc"));
    EXPECT_EQ(OpenLevels(tab), "oooooooooo");
    EXPECT_TRUE(Shown(R(tab.uiJobCells[8]).focusGo));
    EXPECT_FALSE(Shown(R(tab.uiJobCells[0]).focusGo));
    EXPECT_EQ(Text(R(tab.uiJobCells[8]).txtLevel), "10");
    const Case kWarrior[] = {{1, "perk [flask_name_1009], flaw [flask_name_1015]"},
                             {5, "race Demon"},
                             {7, "[edit_level_7_desc]"},
                             {10, "[edit_level_10_desc]"}};
    for (const Case& c : kWarrior) {
        SCOPED_TRACE(c.level);
        Tap(R(tab.uiLevelCells[size_t(c.level - 1)]).btn);
        EXPECT_EQ(Text(tab.txtLevelDesc), c.desc);
    }
    // Made again when chosen again, from the description it opens with.
    main.SelectTabMenu(Tab::Race);
    main.SelectTabMenu(Tab::Job);
    step();
    EXPECT_EQ(Text(ClassTab().txtLevelDesc), Key("edit_static_init_unlock_desc"));
    // The Warrior stays chosen across the switch, although the scene was opened for the
    // Adventurer.
    EXPECT_EQ(Text(ClassTab().txtJob), Key("class_type_108"));
}

// Human and the class's own race are always open; another race opens once some class of that
// race has reached level 5; only a class of level 5 or more (not the Adventurer) may change.
TEST_F(EditTabsTest, TheRaceTabOpensRacesAndRefusesChangesBelowLevelFive) {
    struct Case {
        const char* name;
        eClassType shown;
        int level;
        const char* open;
        const char* guide;
    };
    // Level 4 is one short of the limit. The Ranger's own race is open beside Human, yet neither
    // can be taken, and the guide text differs from the Adventurer's.
    const Case kCases[] = {
        {"adventurer only", eClassType::Adventurer, 1, "o---------", "edit_race_select_desc_init"},
        {"level 4 ranger", eClassType::Ranger, 4, "oo--------", "edit_guide_select_other_race"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto shown = Unlock(c.shown, c.level);
        EditMain& main = OpenEdit(c.shown);
        UIRaceTabController& tab = RaceTab(main);
        EXPECT_EQ(OpenRaces(tab), c.open);
        EXPECT_EQ(Text(tab.txtGuide), Key(c.guide));
        EXPECT_EQ(SelectedRace(tab), shown->raceType);
        // For the Ranger, cells 0 and 1 are open and 5 is locked, so the refusal is checked on
        // both kinds of cell.
        for (int i : {0, 1, 5}) {
            Tap(R(tab.uiRaceCells[size_t(i)]).btn);
            EXPECT_EQ(shown->overrideRaceType, eRaceType::None) << "race " << i;
        }
    }
}

TEST_F(EditTabsTest, ChoosingAnOpenRaceSetsTheOverrideAndTellsTheScreen) {
    // Level 5 is the lowest that may change race. The Raider at level 6 is what opens the third
    // cell.
    auto ranger = Unlock(eClassType::Ranger, 5);
    Unlock(eClassType::Raider, 6);
    std::vector<eRaceType> sent;
    static const char tag = 0;
    // Notes the races in the order they are sent. The list is compared whole further down, so a
    // missing, extra or swapped event fails the test.
    Events::Subscribe<eUIEventType::SELECT_RACE>(EventHandler<eRaceType>::Keyed(
        static_cast<const void*>(nullptr), &tag, [&sent](short, eRaceType race) { sent.push_back(race); }));
    EditMain& main = OpenEdit(eClassType::Ranger);
    UIRaceTabController& tab = RaceTab(main);
    EXPECT_EQ(OpenRaces(tab), "ooo-------");
    EXPECT_EQ(Text(tab.txtMortalEnemyName), Key("edit_mortal_enemy") + " : " + Key("special_enemy_name_108"));
    // The first three cells stand for races 100, 101 and 102, so cell 2 sets 102.
    Tap(R(tab.uiRaceCells[2]).btn);
    EXPECT_EQ(ranger->overrideRaceType, eRaceType(102));
    EXPECT_EQ(Sprite(main.imgRace), "race_102");
    EXPECT_EQ(SelectedRace(tab), eRaceType(102));
    EXPECT_EQ(Text(tab.txtSelectedRaceName), Key("race_type_102"));
    EXPECT_EQ(Text(tab.txtSelectedRaceRacialBonus),
              Key("edit_racial_bonus") + " : " + Key("racial_bonus_name_102"));
    // The mortal enemy follows the chosen race: 108 for the Ranger's own race, 113 once 102 is
    // taken.
    EXPECT_EQ(Text(tab.txtMortalEnemyName), Key("edit_mortal_enemy") + " : " + Key("special_enemy_name_113"));
    EXPECT_EQ(Text(tab.txtMortalEnemyDetail), Key("special_enemy_desc_113") + "\n<color=#FF0000>" +
                                                  Key("mortal_enemy_effect_102") + "</color>");
    Tap(R(tab.uiRaceCells[0]).btn);
    // Human has no racial bonus, and its enemy detail is the effect text alone, without the
    // enemy's description or the red colouring seen for race 102.
    EXPECT_EQ(Text(tab.txtSelectedRaceRacialBonus), Key("edit_racial_bonus") + " : " + Key("None"));
    EXPECT_EQ(Text(tab.txtMortalEnemyDetail), Key("mortal_enemy_effect_100"));
    EXPECT_EQ(Sprite(tab.mortalEnemyIcon), "enemy");
    // The base race again is an override too, not a return to none.
    Tap(R(tab.uiRaceCells[1]).btn);
    EXPECT_EQ(ranger->overrideRaceType, eRaceType(101));
    EXPECT_EQ(sent, (std::vector<eRaceType>{eRaceType(102), eRaceType(100), eRaceType(101)}));

    // A class with an override shows it chosen when the tab opens.
    ranger->overrideRaceType = eRaceType(102);
    // The override was written straight into the record, without a tap. Leaving for the other tab
    // and coming back makes the race tab open again and read it from there.
    main.SelectTabMenu(Tab::Job);
    UIRaceTabController& again = RaceTab(main);
    EXPECT_EQ(SelectedRace(again), eRaceType(102));
    EXPECT_EQ(Text(again.txtSelectedRaceName), Key("race_type_102"));
    EXPECT_EQ(Sprite(again.raceIconDetail), "race_102");
}

} // namespace
