/*
 * Plays the class editor through clicks and typed text on a home screen built as in a development
 * run, then checks the visible controls, the home cells behind the popup and the saved file. SetUp
 * unlocks two classes, loads the scene and leaves pointers to the home screen and the editor,
 * which the helpers and tests share. A test usually opens the editor with the home screen's test
 * button, picks a cell and presses one of the buttons that the choice reveals. The order matters:
 * a control must be showing before a test can use it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/UIDebugPopupAdmin.h"
#include "debug/classeditor/HomeDeveloperTools.h"
#include "debug/classeditor/UIDebugPopupModifyClass.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "platform/ui/InputField.h"
#include "scenes/HomeMain.h"
#include "scenes/SetUpFixture.h"
#include "ui/screens/HomeCells.h"

using namespace morvane;

namespace {

// The home screen as the game builds it in a development run, with its class editor.
class ClassEditorPopupTest : public test::SetUpWorld {
protected:
    // The classes are unlocked before the scene is built and Init runs, so the Ranger at level 3
    // and the Mage at level 1 are already in the save when the cells are filled.
    // HomeMain::instance is read after the step that follows LoadScene, because the registered
    // builder creates the home screen.
    void SetUp() override {
        SetUpWorld::SetUp();
        Unlock(eClassType::Ranger, 3);
        Unlock(eClassType::Mage, 1);
        platform::SceneManager::Instance().RegisterScene("HomeScene", [] {
            BuildHomeScene();
            BuildHomeDeveloperTools();
        });
        platform::SceneManager::Instance().LoadScene("HomeScene");
        step();
        home = HomeMain::instance;
        ASSERT_NE(home, nullptr);
        auto param = std::make_shared<HomeSceneParam>();
        param->prevSceneName = "MenuScene";
        home->Init(param);
        step();
        editor = runtime().findObjectOfType<UIDebugPopupModifyClass>(true);
        ASSERT_NE(editor, nullptr);
    }
    void Click(const platform::Handle<platform::Button>& button) { Ui().click(R(button).object()); }
    void ClickEditorCell(eClassType type) { Ui().click(EditorCell(type).object()); }
    // Cells are indexed by the enum value minus 100: the Ranger, saved as 101, is cell 1 and the
    // Mage, 105, is cell 5. A type below 100 would give a negative number that size_t turns into a
    // huge index.
    Home_UIJobCell& EditorCell(eClassType type) { return R(editor->uiJobCells[size_t(int(type) - 100)]); }
    Home_UIJobCell& HomeCell(eClassType type) { return R(home->uiJobCells[size_t(int(type) - 100)]); }
    static bool Locked(const Home_UIJobCell& cell) { return Shown(cell.lockGo); }
    // Joins the names of the visible controls with spaces in a fixed order, so one string
    // comparison checks both what is shown and what is hidden. With nothing shown the result is
    // empty.
    std::string Buttons() {
        std::string shown;
        auto add = [&](const char* name, bool on) {
            if (on)
                shown += (shown.empty() ? "" : " ") + std::string(name);
        };
        add("lock", Shown(editor->btnLock));
        add("unlock", Shown(editor->btnUnlock));
        add("info", Shown(editor->btnMoreInfo));
        add("field", Shown(editor->levelInputField));
        add("level", Shown(editor->btnUpdateLevel));
        return shown;
    }
    // A closed alert reads as an empty string, so comparing with "" checks that the alert has
    // gone.
    std::string Alert() {
        UIDebugPopupModifyClassAlert& alert = R(editor->uiDebugPopupModifyClassAlert);
        return alert.IsOpen() ? R(alert.messageText).text() : std::string();
    }
    // Typing alone changes no level; the click on the update button submits the text.
    void SetLevelThroughTheField(const std::string& text) {
        Ui().type(R(editor->levelInputField), text);
        Click(editor->btnUpdateLevel);
    }
    HomeMain* home = nullptr;
    UIDebugPopupModifyClass* editor = nullptr;
};

TEST_F(ClassEditorPopupTest, TheTestButtonOpensTheEditorWhoseButtonsFollowTheSelection) {
    EXPECT_FALSE(editor->IsOpen());
    Click(home->btnForTest);
    ASSERT_TRUE(editor->IsOpen());
    // No class is selected right after opening, so there is nothing to act on.
    EXPECT_EQ(Buttons(), "");
    // Unlocked classes show their levels; the others their locks.
    EXPECT_EQ(EditorCell(eClassType::Ranger).level, 3);
    EXPECT_FALSE(Locked(EditorCell(eClassType::Ranger)));
    EXPECT_TRUE(Locked(EditorCell(eClassType::Priest)));
    ClickEditorCell(eClassType::Priest);
    EXPECT_EQ(Buttons(), "unlock");
    ClickEditorCell(eClassType::Ranger);
    EXPECT_EQ(Buttons(), "lock info field level");
    EXPECT_EQ(editor->selectedClassType, eClassType::Ranger);
    EXPECT_TRUE(Shown(EditorCell(eClassType::Ranger).focusGo));
    EXPECT_FALSE(Shown(EditorCell(eClassType::Priest).focusGo));
    // The first class's cell takes no tap in the editor.
    ClickEditorCell(eClassType::Adventurer);
    EXPECT_EQ(editor->selectedClassType, eClassType::Ranger);
}

TEST_F(ClassEditorPopupTest, LevelTenTypedOnTheRangerShowsOnBothCellsAndTheAlertNamesTheOldLevel) {
    Click(home->btnForTest);
    ClickEditorCell(eClassType::Ranger);
    // 11 is the first value above the allowed range, so the saved level must still be 3 after the
    // alert is closed.
    SetLevelThroughTheField("11");
    EXPECT_EQ(Alert(), "입력된 레벨이 유효하지 않습니다.<br>레벨은 1에서 10 사이여야 합니다.");
    Click(R(editor->uiDebugPopupModifyClassAlert).btnOK);
    EXPECT_EQ(Alert(), "");
    EXPECT_EQ(ClassIn(Saved(), eClassType::Ranger)->level, 3);

    // Choosing the class again empties the field.
    ClickEditorCell(eClassType::Ranger);
    EXPECT_EQ(R(editor->levelInputField).text(), "");
    SetLevelThroughTheField("10");
    // Looks for the levels alone; the full wording is compared in the rules tests.
    EXPECT_NE(Alert().find("from Lv.3 to Lv.10."), std::string::npos) << Alert();
    EXPECT_EQ(EditorCell(eClassType::Ranger).level, 10);
    // Read from the file while the editor is still open: the level is saved on update, not on
    // close.
    EXPECT_EQ(ClassIn(SavedFile(), eClassType::Ranger)->level, 10);
    // Level 10 grants 10 skill changes, while the lower levels in the rules tests grant one less
    // than the level.
    EXPECT_EQ(ClassIn(SavedFile(), eClassType::Ranger)->availableSkillChanges, 10);
    // The home cell follows once the editor is closed, which makes the Ranger the working class.
    EXPECT_EQ(HomeCell(eClassType::Ranger).level, 3);
    Click(R(editor->uiDebugPopupModifyClassAlert).btnOK);
    Click(editor->btnClose);
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_EQ(HomeCell(eClassType::Ranger).level, 10);
    ASSERT_NE(Working(), nullptr);
    EXPECT_EQ(Working()->classType, eClassType::Ranger);
}

TEST_F(ClassEditorPopupTest, LockingTheWorkingClassMovesTheHomeScreenToTheFirstClass) {
    Ui().click(HomeCell(eClassType::Mage).object());
    ASSERT_EQ(Working()->classType, eClassType::Mage);
    Click(home->btnForTest);
    ClickEditorCell(eClassType::Mage);
    Click(editor->btnLock);
    EXPECT_TRUE(Locked(EditorCell(eClassType::Mage)));
    // Unlike a new level, a lock reaches the home cell while the editor is still open.
    EXPECT_TRUE(Locked(HomeCell(eClassType::Mage)));
    EXPECT_EQ(Working()->classType, eClassType::Adventurer);
    EXPECT_EQ(ClassIn(SavedFile(), eClassType::Mage), nullptr);
    // Locking also clears the selection, which hides the controls until a cell is chosen again.
    EXPECT_EQ(editor->selectedClassType, eClassType::None);
    EXPECT_EQ(Buttons(), "");
    // A locked class selected when the editor closes: the home screen keeps the first class.
    ClickEditorCell(eClassType::Mage);
    Click(editor->btnClose);
    EXPECT_EQ(Working()->classType, eClassType::Adventurer);
}

TEST_F(ClassEditorPopupTest, UnlockingAClassClosesTheEditorAndOpensItsHomeCell) {
    Click(home->btnForTest);
    ClickEditorCell(eClassType::Priest);
    Click(editor->btnUnlock);
    // Nothing clicked the close button: unlocking closes the editor by itself.
    EXPECT_FALSE(editor->IsOpen());
    ASSERT_NE(ClassIn(SavedFile(), eClassType::Priest), nullptr);
    EXPECT_FALSE(Locked(HomeCell(eClassType::Priest)));
    // The editor's own cell is refreshed too, although the popup is already closed.
    EXPECT_FALSE(Locked(EditorCell(eClassType::Priest)));
    EXPECT_EQ(EditorCell(eClassType::Priest).level, 1);
}

TEST_F(ClassEditorPopupTest, TheSummaryShowsTheSelectedClass) {
    Click(home->btnForTest);
    ClickEditorCell(eClassType::Ranger);
    Click(editor->btnMoreInfo);
    UIDebugPopupModifyClassMoreInfo& info = R(editor->uiDebugPopupModifyClassMoreInfo);
    ASSERT_TRUE(info.IsOpen());
    // The names appear as bracketed keys here. Below them come level 3 and its 2 skill changes,
    // and further down the race change flag, then the play and kill counts, both still 0.
    EXPECT_EQ(R(info.moreInfoText).text(), "[class_type_101]\n[race_type_101]\n3\n2\n2\n1\n1\nFalse\n0\n0\n");
    Click(info.btnClose);
    EXPECT_FALSE(info.IsOpen());
    // Closing empties the text, so the summary of one class does not linger for the next.
    EXPECT_EQ(R(info.moreInfoText).text(), "");
}

} // namespace
