/*
 * Shows the class editor and turns its clicks into calls on ClassEditorRules, then brings the
 * cells of the editor and of the home screen into line with the result. Build creates the widgets
 * hidden, Init connects the cells and the home screen, and Open fills the cells from the class
 * table and the unlocked classes. A clicked cell sets selectedClassType, on which the lock,
 * unlock, level and information buttons act. Messages and the class summary appear in two smaller
 * popups placed over the editor.
 */
#include "debug/classeditor/UIDebugPopupModifyClass.h"

#include "debug/DebugWidgets.h"
#include "debug/classeditor/ClassEditorRules.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/HomeMain.h"
#include "ui/screens/HomeCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

// The click keeps a handle to the owner instead of a reference, and fn is given the owner found
// through it at the time of the click.
template <class T, class Fn>
void bindClick(const platform::Handle<platform::Button>& button, T& owner, Fn fn) {
    platform::Handle<T> self = owner.template handle<T>();
    button.with([&](platform::Button& b) { debugui::OnClick(b, [self, fn] { self.with(fn); }); });
}

void setText(const platform::Handle<platform::Label>& label, const std::string& text) {
    label.with([&](platform::Label& l) { l.setText(text); });
}

} // namespace

// ---- the alert and the summary ------------------------------------------------------------

void UIDebugPopupModifyClassAlert::Start() {
    bindClick(btnOK, *this, [](UIDebugPopupModifyClassAlert& a) { a.Close(); });
}

void UIDebugPopupModifyClassAlert::Open(const std::string& message) {
    setText(messageText, message);
    debugui::SetShown(dimGo, true);
    debugui::SetShown(mainGo, true);
    Debug::Log("UIDebugPopupModifyClassAlert.Open: " + message);
}

void UIDebugPopupModifyClassAlert::Close() {
    // Read before the panel is hidden, so that closing an alert that is not open leaves no line in
    // the log.
    const bool wasOpen = IsOpen();
    setText(messageText, "");
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
    if (wasOpen)
        Debug::Log("UIDebugPopupModifyClassAlert.Close");
}

bool UIDebugPopupModifyClassAlert::IsOpen() const {
    return debugui::IsShown(mainGo);
}

void UIDebugPopupModifyClassMoreInfo::Start() {
    bindClick(btnClose, *this, [](UIDebugPopupModifyClassMoreInfo& m) { m.Close(); });
}

void UIDebugPopupModifyClassMoreInfo::Open(const UnlockedClassInfo& info) {
    // The summary is turned into text once, at opening. No reference to the entry is kept, and
    // later changes to the class do not show until it is opened again.
    setText(moreInfoText, ClassEditorRules::Summary(info));
    debugui::SetShown(dimGo, true);
    debugui::SetShown(mainGo, true);
}

void UIDebugPopupModifyClassMoreInfo::Close() {
    setText(moreInfoText, "");
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
}

bool UIDebugPopupModifyClassMoreInfo::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// ---- the editor ---------------------------------------------------------------------------

UIDebugPopupModifyClass& UIDebugPopupModifyClass::Build(platform::Object& parent) {
    // The root holds the component and stays active. The dim and the panel below it are what Open
    // and Close switch.
    platform::Object& root = kit::Fill("UIDebugPopupModifyClass", parent);
    auto& editor = root.addComponent<UIDebugPopupModifyClass>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 100}, {1000, 1180});
    debugui::Caption("Title", panel, {0, 520}, {900, 80}, "직업 편집", 46);
    // One cell per class row, five to a line.
    size_t i = 0;
    for (const ClassData& row : DataManager::Instance().classDatas) {
        const platform::Vector2 at{-360.0f + 180.0f * float(i % 5), 340.0f - 200.0f * float(i / 5)};
        Home_UIJobCell& cell = Home_UIJobCell::Create(panel, eClassType(row.id), at, 160);
        cell.isDebugEditor = true;
        // The cells are stored in the order of the class table. Open relies on this when it pairs
        // rows with cells by index.
        editor.uiJobCells.push_back(cell.handle<Home_UIJobCell>());
        ++i;
    }
    editor.btnLock =
        debugui::Button("BtnLock", panel, {-300, -20}, {260, 100}, "잠금").handle<platform::Button>();
    editor.btnUnlock =
        debugui::Button("BtnUnlock", panel, {0, -20}, {260, 100}, "잠금 해제").handle<platform::Button>();
    editor.btnMoreInfo =
        debugui::Button("BtnMoreInfo", panel, {300, -20}, {260, 100}, "정보").handle<platform::Button>();
    editor.levelInputField = debugui::Field("LevelInputField", panel, {-170, -170}, {320, 100}, true)
                                 .handle<platform::InputField>();
    editor.btnUpdateLevel = debugui::Button("BtnUpdateLevel", panel, {200, -170}, {360, 100}, "레벨 변경")
                                .handle<platform::Button>();
    editor.btnClose =
        debugui::Button("BtnClose", panel, {0, -460}, {300, 100}, "닫기").handle<platform::Button>();
    editor.dimGo = dim.handle();
    editor.mainGo = panel.handle();

    // The alert and the summary lie over the editor.
    platform::Object& alertRoot = kit::Fill("UIDebugPopupModifyClassAlert", root);
    auto& alert = alertRoot.addComponent<UIDebugPopupModifyClassAlert>();
    platform::Object& alertDim = debugui::Dim(alertRoot);
    platform::Object& alertPanel = debugui::Panel("Main", alertRoot, {0, 100}, {900, 520});
    platform::Label& message = debugui::Caption("MessageText", alertPanel, {0, 60}, {820, 320}, "", 36);
    // Messages come in different lengths, and some are long sentences that need more than one line
    // of this label.
    message.setWordWrap(true);
    alert.messageText = message.handle<platform::Label>();
    alert.btnOK =
        debugui::Button("BtnOK", alertPanel, {0, -180}, {260, 100}, "OK").handle<platform::Button>();
    alert.dimGo = alertDim.handle();
    alert.mainGo = alertPanel.handle();
    editor.uiDebugPopupModifyClassAlert = alert.handle<UIDebugPopupModifyClassAlert>();

    platform::Object& infoRoot = kit::Fill("UIDebugPopupModifyClassMoreInfo", root);
    auto& info = infoRoot.addComponent<UIDebugPopupModifyClassMoreInfo>();
    platform::Object& infoDim = debugui::Dim(infoRoot);
    platform::Object& infoPanel = debugui::Panel("Main", infoRoot, {0, 100}, {800, 900});
    info.moreInfoText =
        debugui::Caption("MoreInfoText", infoPanel, {0, 60}, {720, 700}, "", 38).handle<platform::Label>();
    info.btnClose =
        debugui::Button("BtnClose", infoPanel, {0, -370}, {260, 100}, "닫기").handle<platform::Button>();
    info.dimGo = infoDim.handle();
    info.mainGo = infoPanel.handle();
    editor.uiDebugPopupModifyClassMoreInfo = info.handle<UIDebugPopupModifyClassMoreInfo>();

    // The three dims and three panels are hidden one by one, while their roots stay active.
    // Showing the editor later therefore does not bring up the alert or the summary with it.
    for (platform::Object* hidden : {&dim, &panel, &alertDim, &alertPanel, &infoDim, &infoPanel})
        hidden->setActive(false);
    return editor;
}

void UIDebugPopupModifyClass::Start() {
    // Open calls this as well as the platform, in whichever order they come, so the flag keeps the
    // buttons from being bound twice.
    if (started)
        return;
    started = true;
    bindClick(btnClose, *this, [](UIDebugPopupModifyClass& e) { e.OnClickClose(); });
    bindClick(btnMoreInfo, *this, [](UIDebugPopupModifyClass& e) { e.OnClickMoreInfo(); });
    bindClick(btnLock, *this, [](UIDebugPopupModifyClass& e) { e.OnClickLock(); });
    bindClick(btnUnlock, *this, [](UIDebugPopupModifyClass& e) { e.OnClickUnlock(); });
    bindClick(btnUpdateLevel, *this, [](UIDebugPopupModifyClass& e) { e.OnClickUpdateLevel(); });
}

// Puts the editor back to no selection: a level typed earlier is cleared, and the level controls
// stay hidden until an unlocked class is clicked.
void UIDebugPopupModifyClass::OnEnable() {
    selectedClassType = eClassType::None;
    levelInputField.with([](platform::InputField& f) { f.setText(""); });
    ShowLevelControls(false);
    UnSelectAllClasses();
}

void UIDebugPopupModifyClass::Init(std::span<const platform::Handle<Home_UIJobCell>> homeCells,
                                   HomeMain* home) {
    // The handles are copied, so the caller's span need not outlive this call. Without a home
    // screen homeMain stays empty, and the editor still works on its own cells.
    homeUIJobCells.assign(homeCells.begin(), homeCells.end());
    homeMain = home ? home->handle<HomeMain>() : platform::Handle<HomeMain>();
    platform::Handle<UIDebugPopupModifyClass> self = handle<UIDebugPopupModifyClass>();
    for (const auto& cell : uiJobCells)
        cell.with([&](Home_UIJobCell& c) {
            // Cells start locked; Open looks up which classes are unlocked and sets each one
            // accordingly.
            c.Lock();
            c.onClickJobCell = [self](eClassType type) {
                self.with([type](UIDebugPopupModifyClass& e) { e.OnClickJobCell(type); });
            };
        });
}

void UIDebugPopupModifyClass::Open() {
    // Makes sure the buttons are bound even if the popup is opened before the platform has called
    // Start.
    Start();
    debugui::SetShown(dimGo, true);
    debugui::SetShown(mainGo, true);
    size_t i = 0;
    for (const ClassData& row : DataManager::Instance().classDatas) {
        // Ends the pairing if the table has more rows than cells were built for. With fewer rows,
        // the remaining cells are left as they are.
        if (i >= uiJobCells.size())
            break;
        uiJobCells[i++].with([&](Home_UIJobCell& cell) {
            const eClassType type = eClassType(row.id);
            ShowIcon(cell.thumb, classAtlas, row.sprite_name);
            // The state is read from the game at every opening, so classes locked, unlocked or
            // levelled elsewhere since the last time show correctly. A class without an entry is
            // shown at level 1 and locked.
            if (std::shared_ptr<UnlockedClassInfo> entry =
                    GameManager::Instance().GetUnlockedClassInfo(type)) {
                cell.Init(type, entry->level);
                cell.UnLock();
            } else {
                cell.Init(type, 1);
                cell.Lock(); // the picture stays under the lock
            }
        });
    }
    // With a class still selected, as when Open is called on an open editor, the buttons keep the
    // state that its click gave them.
    if (selectedClassType == eClassType::None)
        HideAllButtons();
    Debug::Log("UIDebugPopupModifyClass.Open");
}

void UIDebugPopupModifyClass::Close() {
    // Taken before hiding, since IsOpen looks at the panel itself. Close also runs when the editor
    // is not open, and then logs nothing.
    const bool wasOpen = IsOpen();
    selectedClassType = eClassType::None;
    UnSelectAllClasses();
    debugui::SetShown(dimGo, false);
    debugui::SetShown(mainGo, false);
    if (wasOpen)
        Debug::Log("UIDebugPopupModifyClass.Close");
}

bool UIDebugPopupModifyClass::IsOpen() const {
    return debugui::IsShown(mainGo);
}

void UIDebugPopupModifyClass::ShowLevelControls(bool shown) {
    levelInputField.with([shown](platform::InputField& f) { f.object().setActive(shown); });
    btnUpdateLevel.with([shown](platform::Button& b) { b.object().setActive(shown); });
}

// The field and its button go together through ShowLevelControls; the other three are switched
// here. The close button is left out so that the editor can be left at any time.
void UIDebugPopupModifyClass::HideAllButtons() {
    ShowLevelControls(false);
    for (const auto* button : {&btnMoreInfo, &btnUnlock, &btnLock})
        button->with([](platform::Button& b) { b.object().setActive(false); });
}

void UIDebugPopupModifyClass::ShowAllButtons() {
    // A level typed for one class must not be applied to the next, so the field is emptied
    // whenever the buttons appear.
    levelInputField.with([](platform::InputField& f) { f.setText(""); });
    ShowLevelControls(true);
    for (const auto* button : {&btnMoreInfo, &btnUnlock, &btnLock})
        button->with([](platform::Button& b) { b.object().setActive(true); });
}

void UIDebugPopupModifyClass::UnSelectAllClasses() {
    for (const auto& cell : uiJobCells)
        cell.with([](Home_UIJobCell& c) { c.UnSelect(); });
}

// Cells are matched by the class they hold, not by position, so callers have to allow for null
// when no live cell has that class.
Home_UIJobCell* UIDebugPopupModifyClass::EditorCell(eClassType classType) const {
    for (const auto& cell : uiJobCells)
        if (Home_UIJobCell* c = cell.get(); c && c->classType == classType)
            return c;
    return nullptr;
}

// The same search over the home screen's cells, which are a separate set from the editor's and are
// updated alongside them.
Home_UIJobCell* UIDebugPopupModifyClass::HomeCell(eClassType classType) const {
    for (const auto& cell : homeUIJobCells)
        if (Home_UIJobCell* c = cell.get(); c && c->classType == classType)
            return c;
    return nullptr;
}

void UIDebugPopupModifyClass::Alert(const std::string& message) {
    uiDebugPopupModifyClassAlert.with([&](UIDebugPopupModifyClassAlert& a) { a.Open(message); });
}

void UIDebugPopupModifyClass::OnClickJobCell(eClassType classType) {
    kit::PlayClick();
    selectedClassType = classType;
    // An unlocked class gets every action but unlock, and a locked one gets unlock alone. Showing
    // or hiding the whole group first means the result does not depend on the class clicked
    // before.
    if (ClassEditorRules::IsUnlocked(classType)) {
        ShowAllButtons();
        btnUnlock.with([](platform::Button& b) { b.object().setActive(false); });
    } else {
        HideAllButtons();
        btnUnlock.with([](platform::Button& b) { b.object().setActive(true); });
    }
    UnSelectAllClasses();
    if (Home_UIJobCell* cell = EditorCell(classType))
        cell->Select();
}

void UIDebugPopupModifyClass::OnClickClose() {
    // A level change updates the editor's cell at once but not the one on the home screen. The
    // selected class's level is written to both here, before the home screen is told. A class that
    // is not unlocked has no entry and is skipped.
    if (selectedClassType != eClassType::None)
        if (std::shared_ptr<UnlockedClassInfo> entry =
                GameManager::Instance().GetUnlockedClassInfo(selectedClassType)) {
            if (Home_UIJobCell* cell = EditorCell(selectedClassType))
                cell->UpdateLevel(entry->level);
            if (Home_UIJobCell* cell = HomeCell(selectedClassType))
                cell->UpdateLevel(entry->level);
        }
    // The popup is not hidden here; that is left to the handler, which receives None if no class
    // is selected.
    if (onClose)
        onClose(selectedClassType);
}

void UIDebugPopupModifyClass::OnClickLock() {
    // The class is kept in a local, because the selection is cleared further down and the home
    // screen's code is called in between.
    const eClassType k = selectedClassType;
    if (k == eClassType::None)
        return;
    const ClassEditorRules::Outcome outcome = ClassEditorRules::Lock(k);
    // For Lock an alert means refusal, with nothing changed, so the cells are left alone. SetLevel
    // differs: its alert can come with a change.
    if (!outcome.alert.empty()) {
        Alert(outcome.alert);
        return;
    }
    if (Home_UIJobCell* cell = EditorCell(k))
        cell->Lock();
    if (Home_UIJobCell* cell = HomeCell(k))
        cell->Lock();
    // The home screen was showing the class that has just been locked. It is moved to the first
    // class before its class, race, flask and skill panels are refreshed, so that they do not
    // describe the lost one.
    if (outcome.workingClassMoved)
        homeMain.with([](HomeMain& home) {
            home.SelectClass(eClassType::Adventurer);
            home.UpdatePropertyClassUI();
            home.UpdatePropertyRaceUI();
            home.UpdatePropertyFlaskUI();
            home.UpdatePropertySkillUI();
        });
    // The locked class does not stay selected, so its cell has to be clicked again before it can
    // be unlocked.
    selectedClassType = eClassType::None;
    UnSelectAllClasses();
    HideAllButtons();
}

void UIDebugPopupModifyClass::OnClickUnlock() {
    const eClassType k = selectedClassType;
    // Nothing further happens when no class is selected or when Unlock reports no change, as for a
    // class that already has an entry.
    if (k == eClassType::None || !ClassEditorRules::Unlock(k).changed)
        return;
    if (Home_UIJobCell* cell = EditorCell(k)) {
        cell->UnLock();
        // A new entry begins at level 1, and the cell may still show the level it had before the
        // class was locked.
        cell->UpdateLevel(1);
    }
    ShowAllButtons();
    btnUnlock.with([](platform::Button& b) { b.object().setActive(false); });
    if (Home_UIJobCell* cell = HomeCell(k))
        cell->UnLock();
    // Closes directly instead of through OnClickClose, so onClose is not called and the home
    // screen gets no class from here. The next Open starts without a selection.
    Close();
}

void UIDebugPopupModifyClass::OnClickUpdateLevel() {
    const eClassType k = selectedClassType;
    if (k == eClassType::None)
        return;
    std::string text;
    // The text goes to SetLevel as typed, which checks it. If the field is gone, the text stays
    // empty.
    levelInputField.with([&](platform::InputField& f) { text = f.text(); });
    const ClassEditorRules::Outcome outcome = ClassEditorRules::SetLevel(k, text);
    // The alert is shown for a refusal and for a success alike, so changed alone decides whether
    // the cell is updated.
    if (!outcome.alert.empty())
        Alert(outcome.alert);
    if (!outcome.changed)
        return;
    // The level is read back from the entry, not from the typed text, so the cell shows what the
    // game really holds.
    if (std::shared_ptr<UnlockedClassInfo> entry = GameManager::Instance().GetUnlockedClassInfo(k))
        if (Home_UIJobCell* cell = EditorCell(k))
            cell->UpdateLevel(entry->level);
}

void UIDebugPopupModifyClass::OnClickMoreInfo() {
    const eClassType k = selectedClassType;
    if (k == eClassType::None)
        return;
    std::shared_ptr<UnlockedClassInfo> entry = GameManager::Instance().GetUnlockedClassInfo(k);
    // The button is hidden for locked classes, so this covers an entry that went away after the
    // class was selected.
    if (!entry) {
        Alert(ClassEditorRules::NotUnlockedAlert(k));
        return;
    }
    uiDebugPopupModifyClassMoreInfo.with([&](UIDebugPopupModifyClassMoreInfo& m) { m.Open(*entry); });
}

} // namespace morvane
