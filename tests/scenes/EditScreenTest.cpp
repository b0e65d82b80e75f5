/*
 * Plays whole visits to the edit screen: it opens the scene for a class, switches tabs, sends edit
 * events, leaves by Back or the back key and checks the summary, the saved file and the parameters
 * handed to the home scene. Classes have to be unlocked before OpenEdit, otherwise the screen
 * falls back to the Adventurer. The screen works on the live class entry, so the pointer returned
 * by Unlock and the one from Working() meet in the same record. Tabs are recognised by their
 * controllers, as a single one should exist at a time.
 */
#include <gtest/gtest.h>

#include "SetUpFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/records/EventParams.h"
#include "platform/ui/RectTransform.h"
#include "scenes/edit/EditMain.h"
#include "scenes/edit/UIClassTabController.h"
#include "scenes/edit/UIRaceTabController.h"
#include "ui/edit/UIFlaskTabController.h"
#include "ui/edit/UISkillTabController.h"
#include "ui/screens/EditCells.h"
#include "ui/screens/HomeCells.h"

using namespace morvane;

namespace {

using Tab = EditMain::eTabMenuType;

class EditScreenTest : public test::SetUpWorld {
protected:
    // Hands the scene parameters straight to Init, as no other scene has run before to pass them
    // on. The frame stepped afterwards lets the new tab settle before a test looks at it.
    EditMain& OpenEdit(eClassType type, const std::string& nickname = "Ann",
                       eDifficulty difficulty = eDifficulty::Hard) {
        Open("EditScene", BuildEditScene);
        EditMain* main = runtime().findObjectOfType<EditMain>();
        if (!main)
            throw std::runtime_error("no EditMain");
        auto param = std::make_shared<EditSceneParam>();
        param->nickname = nickname;
        param->difficulty = difficulty;
        param->classType = type;
        main->Init(param);
        step();
        return *main;
    }
    // The tabs that exist (and are not on their way out), by template name.
    std::vector<std::string> TabsShown() {
        // The names come out in the fixed order class, race, flask, skill, so comparing with a
        // one-element vector also proves that no second tab is alive.
        std::vector<std::string> names;
        // A generic lambda, because the four controllers are different types that share only
        // object().
        auto add = [&names](auto* controller, const char* name) {
            if (controller && !controller->object().markedForDestroy())
                names.push_back(name);
        };
        for (auto* c : runtime().findObjectsOfType<UIClassTabController>())
            add(c, "UIClassTab");
        for (auto* c : runtime().findObjectsOfType<UIRaceTabController>())
            add(c, "UIRaceTab");
        for (auto* c : runtime().findObjectsOfType<UIFlaskTabController>())
            add(c, "UIFlaskTab");
        for (auto* c : runtime().findObjectsOfType<UISkillTabController>())
            add(c, "UISkillTab");
        return names;
    }
    // The enum value is the index into uiTabButtons, so the buttons must stand in the order of
    // eTabMenuType.
    void ClickTab(EditMain& main, Tab tab) { Ui().click(R(R(main.uiTabButtons[size_t(tab)]).btn).object()); }
    static bool TabMarked(EditMain& main, Tab tab) {
        return Shown(R(main.uiTabButtons[size_t(tab)]).focusGo);
    }
    // A hidden image gives an empty string whatever sprite it still carries, so one comparison
    // covers both visibility and picture.
    static std::string HalfShown(const platform::Handle<platform::Image>& image) {
        return Shown(image) ? Sprite(image) : "";
    }
};

TEST_F(EditScreenTest, TheSummaryShowsTheWorkingClassAndOneTabIsBuiltAtATime) {
    auto warrior = Unlock(eClassType::Warrior, 3);
    EditMain& main = OpenEdit(eClassType::Warrior);
    EXPECT_EQ(Working(), warrior.get()) << "the live entry, not a copy";
    EXPECT_EQ(Sprite(main.imgJob), "job_warrior");
    EXPECT_EQ(Sprite(main.imgRace), "race_108");
    EXPECT_EQ(Sprite(main.imgSkill), "skill_2037") << "the class's own first skill";
    // Slot 0 holds the class's own pair, slot 1 opened at level 3 is empty, 2 and 3 are locked.
    const Home_UIFlaskCell& open = R(main.uIFlaskCells[0]);
    EXPECT_EQ(HalfShown(open.imgPerk), "flask_1009");
    EXPECT_EQ(HalfShown(open.imgFlaw), "flask_1015");
    EXPECT_FALSE(Shown(open.lockPerk));
    const Home_UIFlaskCell& empty = R(main.uIFlaskCells[1]);
    // Joining the two halves lets one comparison require that both are hidden.
    EXPECT_EQ(HalfShown(empty.imgPerk) + HalfShown(empty.imgFlaw), "");
    EXPECT_FALSE(Shown(empty.lockPerk) || Shown(empty.lockFlaw));
    EXPECT_TRUE(Shown(R(main.uIFlaskCells[2]).lockPerk) && Shown(R(main.uIFlaskCells[3]).lockFlaw));
    EXPECT_EQ(Text(main.editStaticRaceText), Key("edit_static_race"));
    EXPECT_EQ(Text(main.editBackText), Key("edit_static_back"));

    // The class tab is there without a click, as the screen opens on it.
    EXPECT_EQ(TabsShown(), std::vector<std::string>{"UIClassTab"});
    EXPECT_TRUE(TabMarked(main, Tab::Job));
    struct Case {
        Tab chosen;
        const char* shown;
        // Whether the click should put a new tab object in place of the old one.
        bool rebuilt;
    };
    // The rows are one continuing visit, so their order matters: the second Race row expects no
    // rebuild because the row before it has just opened that tab, and so does the second Job row.
    const Case kCases[] = {
        {Tab::Race, "UIRaceTab", true},   {Tab::Race, "UIRaceTab", false}, {Tab::Flask, "UIFlaskTab", true},
        {Tab::Skill, "UISkillTab", true}, {Tab::Job, "UIClassTab", true},  {Tab::Job, "UIClassTab", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        // Only the address is kept, for the comparison after the click; the object behind it may
        // be gone by then.
        const platform::Object* before = main.prevTabGo.get();
        const int clicks = Clicks();
        ClickTab(main, c.chosen);
        // Counted for each row, including those where the chosen tab is already open.
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(TabsShown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(main.prevTabGo.get() != before, c.rebuilt);
        EXPECT_EQ(main.menuType, c.chosen);
        // Checking all four buttons makes sure that the mark left the previous tab.
        for (Tab tab : {Tab::Job, Tab::Race, Tab::Flask, Tab::Skill})
            EXPECT_EQ(TabMarked(main, tab), tab == c.chosen);
    }
}

TEST_F(EditScreenTest, TheEditEventsKeepTheSummaryOnEveryVisitOfATab) {
    auto warrior = Unlock(eClassType::Warrior, 3);
    EditMain& main = OpenEdit(eClassType::Warrior);
    ClickTab(main, Tab::Flask);
    // After the first argument come the slot, the half and the flask. Slot 1 gains perk 1002 and
    // flaw 1012, and slot 0 loses its perk 1009 while its flaw 1015 stays.
    Events::Send<eUIEventType::MOUNT_FLASK>(UIMountFlaskEventParam(0, 1, eFlaskCellType::Perk, 1002));
    Events::Send<eUIEventType::MOUNT_FLASK>(UIMountFlaskEventParam(0, 1, eFlaskCellType::Flaw, 1012));
    Events::Send<eUIEventType::UNMOUNT_FLASK>(UIMountFlaskEventParam(1, 0, eFlaskCellType::Perk, -1));
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[1]).imgPerk), "flask_1002");
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[1]).imgFlaw), "flask_1012");
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[0]).imgPerk), "");
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[0]).imgFlaw), "flask_1015");
    // The flask tab is left and opened again before the second round, in which slot 0 gains 1003
    // and slot 1 loses its flaw. A summary that followed the events on the first visit only would
    // fail here.
    ClickTab(main, Tab::Skill);
    ClickTab(main, Tab::Flask);
    Events::Send<eUIEventType::MOUNT_FLASK>(UIMountFlaskEventParam(0, 0, eFlaskCellType::Perk, 1003));
    Events::Send<eUIEventType::UNMOUNT_FLASK>(UIMountFlaskEventParam(1, 1, eFlaskCellType::Flaw, -1));
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[0]).imgPerk), "flask_1003");
    EXPECT_EQ(HalfShown(R(main.uIFlaskCells[1]).imgFlaw), "");
    // The race picture is read from the working class, whatever the payload says.
    warrior->overrideRaceType = eRaceType(101);
    Events::Send<eUIEventType::SELECT_RACE>(eRaceType(105));
    EXPECT_EQ(Sprite(main.imgRace), "race_101");

    // Loading another scene tears the edit screen down without going through Back.
    platform::SceneManager::Instance().LoadScene("MenuScene");
    step();
    // The dispatcher outlives the scene, so a handler left behind would be called on a destroyed
    // screen. The count must be zero for each event the summary follows.
    EventDispatcher& bus = EventDispatcher::Instance();
    for (eUIEventType id :
         {eUIEventType::MOUNT_FLASK, eUIEventType::UNMOUNT_FLASK, eUIEventType::SELECT_RACE})
        EXPECT_EQ(bus.GetEventHandlerCount(id), 0) << int(id);
    EXPECT_EQ(runtime().timeScale(), GameManager::timeScale);
}

// A slot keeps a flask only as a full pair, in every class shown during the visit.
TEST_F(EditScreenTest, BackTidiesTheHalfSlotsOfEveryClassShownSavesAndReturnsHome) {
    auto warrior = Unlock(eClassType::Warrior, 9);
    auto priest = Unlock(eClassType::Priest, 3);
    // Writes both halves of a slot at once, with -1 for an empty half.
    auto slot = [](const std::shared_ptr<UnlockedClassInfo>& info, int i, int perk, int flaw) {
        info->flaskInfos[size_t(i)]->perkId = perk;
        info->flaskInfos[size_t(i)]->flawId = flaw;
    };
    // Slots 1 and 2 of the Warrior lack one half each and slot 3 is a full pair; the Priest has a
    // lone perk in slot 1. These are set before the screen opens, so the tidying cannot depend on
    // events sent during the visit.
    slot(warrior, 1, 1002, -1);
    slot(warrior, 2, -1, 1012);
    slot(warrior, 3, 1003, 1013);
    slot(priest, 1, 1004, -1);
    EditMain& main = OpenEdit(eClassType::Warrior, "Ann", eDifficulty::VeryHard);
    auto* classTab = runtime().findObjectOfType<UIClassTabController>();
    ASSERT_NE(classTab, nullptr);
    // Choosing the Priest leaves the Warrior's half slots behind in a class that is no longer
    // selected, and they have to be tidied as well.
    Ui().click(R(classTab->uiJobCells[3]).object());
    EXPECT_EQ(main.selectedClassType, eClassType::Priest);
    EXPECT_EQ(Sprite(main.imgJob), "job_priest") << "the summary follows the class tab";
    Ui().click(R(main.btnBack).object());
    ASSERT_TRUE(Reached("HomeScene"));

    // Read back from the saved file and not from memory, which proves that the slots were tidied
    // before the save.
    const GameInfo saved = SavedFile();
    struct Expect {
        eClassType type;
        int slot, perk, flaw;
    };
    // A lone perk or flaw is emptied to -1 on both sides: Warrior slot 1 goes from 1002 and -1 to
    // -1 and -1. The full pair 1003 and 1013 and the classes' own pairs in slot 0 survive.
    const Expect kSlots[] = {
        {eClassType::Warrior, 0, 1009, 1015}, {eClassType::Warrior, 1, -1, -1},
        {eClassType::Warrior, 2, -1, -1},     {eClassType::Warrior, 3, 1003, 1013},
        {eClassType::Priest, 0, 1004, 1019},  {eClassType::Priest, 1, -1, -1},
    };
    for (const Expect& e : kSlots) {
        SCOPED_TRACE(std::to_string(int(e.type)) + " slot " + std::to_string(e.slot));
        auto info = ClassIn(saved, e.type);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->flaskInfos[size_t(e.slot)]->perkId, e.perk);
        EXPECT_EQ(info->flaskInfos[size_t(e.slot)]->flawId, e.flaw);
    }
    EXPECT_TRUE(ClassIn(saved, eClassType::Priest)->flaskInfos[2]->isLock) << "a locked slot stays locked";
    auto home = ParamTo<HomeSceneParam>("HomeScene");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->prevSceneName, "EditScene");
    EXPECT_EQ(home->nickname, "Ann");
    EXPECT_EQ(home->difficulty, eDifficulty::VeryHard);
    // The class handed back is the one chosen during the visit, not the Warrior the screen was
    // opened with.
    EXPECT_EQ(home->classType, eClassType::Priest);
}

// A class that is no longer unlocked (the class editor locked it) is set up as the Adventurer;
// the back key leaves as Back does.
TEST_F(EditScreenTest, AClassWithoutItsEntryFallsBackToTheAdventurerAndEscapeGoesHome) {
    // No Unlock comes before this, so the save has no entry for the Mage.
    EditMain& main = OpenEdit(eClassType::Mage, "Bo", eDifficulty::Easy);
    ASSERT_NE(Working(), nullptr);
    EXPECT_EQ(Working()->classType, eClassType::Adventurer);
    EXPECT_EQ(main.selectedClassType, eClassType::Adventurer);
    EXPECT_EQ(Sprite(main.imgJob), "job_adventurer");
    PressBackKey();
    ASSERT_TRUE(Reached("HomeScene"));
    auto home = ParamTo<HomeSceneParam>("HomeScene");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->classType, eClassType::Adventurer);
    EXPECT_EQ(home->nickname, "Bo");
}

// The class list made anew under the screen (as the class editor may) leaves the working class
// whole: the tabs still read and edit it.
TEST_F(EditScreenTest, TheWorkingClassOutlivesTheClassListItCameFrom) {
    auto ranger = Unlock(eClassType::Ranger, 5);
    EditMain& main = OpenEdit(eClassType::Ranger);
    // The list and then the test's own pointer let go of the entry, so from here on it lives only
    // if the screen holds a share of it.
    Saved().unlockedClassInfos.clear();
    ranger.reset();
    ClickTab(main, Tab::Race);
    auto* tab = runtime().findObjectOfType<UIRaceTabController>();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(Working(), nullptr);
    EXPECT_EQ(Working()->classType, eClassType::Ranger);
    Ui().click(R(R(tab->uiRaceCells[0]).btn).object());
    // Checked on the record and then on the summary, so both the edit and the event that follows
    // it still work on the detached entry.
    EXPECT_EQ(Working()->overrideRaceType, eRaceType::Human);
    EXPECT_EQ(Sprite(main.imgRace), "race_100");
    // Leaving has to work as well, although the working class is no longer found in the list.
    Ui().click(R(main.btnBack).object());
    ASSERT_TRUE(Reached("HomeScene"));
}

TEST_F(EditScreenTest, TutorialChainsRunOnEachChoiceOfATabAndOnceForTheTabShown) {
    // Set before the screen opens, because the chain of the class tab starts with the opening
    // itself.
    Saved().isTutorial = true;
    EditMain& main = OpenEdit(eClassType::Adventurer);
    UIBubblePicker& bubble = R(main.uiBubblePicker);
    // Clicks through a chain from its first step and requires the bubble to close after exactly
    // the given number. Steps count from 1, so the second class step reads edit_class_tutorial_02;
    // the fixed 0 in the key suits chains of up to nine steps.
    auto closeAll = [&](const std::string& chain, int steps) {
        for (int i = 1; i <= steps; ++i) {
            SCOPED_TRACE(chain + " step " + std::to_string(i));
            EXPECT_TRUE(bubble.IsShown());
            EXPECT_EQ(Text(bubble.text), Key("edit_" + chain + "_tutorial_0" + std::to_string(i)));
            Ui().click(R(bubble.bg).object());
        }
        EXPECT_FALSE(bubble.IsShown()) << chain;
    };
    closeAll("class", 5);
    ClickTab(main, Tab::Race);
    // This click lands on the tab already shown and must neither restart nor advance the chain:
    // the bubble still stands at step 1 and closes after four clicks.
    ClickTab(main, Tab::Race);
    closeAll("race", 4);
    ClickTab(main, Tab::Skill);
    // Two clicks bring the skill chain from its first step to its third.
    Ui().click(R(bubble.bg).object());
    Ui().click(R(bubble.bg).object());
    step();
    // The third skill step's anchor lies far below the screen: its pointer is kept on the canvas.
    const platform::Vector2 at =
        R(bubble.picker).object().getComponent<platform::RectTransform>()->anchoredPosition();
    EXPECT_EQ(Text(bubble.text), Key("edit_skill_tutorial_03"));
    EXPECT_GT(at.y, -960.0f);
    EXPECT_LT(at.y, 0.0f);
    // The skill chain is still open at step 3. Choosing another tab replaces it, and the race
    // chain starts from its first step although it has already run to its end once.
    ClickTab(main, Tab::Race);
    EXPECT_EQ(Text(bubble.text), Key("edit_race_tutorial_01")) << "chosen again after another tab";
}

} // namespace
