/*
 * Shows a small dialog whose check mark decides whether a screen's developer tools are available.
 * Build lays it out hidden, Start connects the controls, and Open and Close show or hide it and
 * pause or resume a running game. Typing the configured code reveals the check box, Toggle flips
 * its mark, and nothing else changes until OnClickClose applies the mark to the active screen. The
 * mark and the box's visibility are separate states: hiding the box leaves its mark as it was.
 */
#include "debug/UIDebugPopupAdmin.h"

#include "debug/DebugWidgets.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/UICheckbox.h"
#include "game/PlayerManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "ui/UILongPressButton.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

UIDebugPopupAdmin& UIDebugPopupAdmin::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupAdmin", parent);
    UIDebugPopupAdmin& gate = root.addComponent<UIDebugPopupAdmin>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 200}, {760, 520});
    debugui::Caption("Title", panel, {0, 190}, {700, 70}, "관리자", 44);
    platform::InputField& field = debugui::Field("InputField", panel, {0, 80}, {620, 90}, false);
    // The check box: its frame, the mark inside and its caption.
    platform::Button& box = debugui::Button("Checkbox", panel, {-170, -60}, {110, 110}, "");
    platform::Image& mark = kit::Tint("Checked", box.object(), {0, 0}, {70, 70}, {0.30f, 0.80f, 0.45f, 1.0f});
    debugui::Caption("CheckboxText", box.object(), {230, 0}, {320, 80}, "디버그", 38);
    platform::Button& close = debugui::Button("BtnClose", panel, {0, -190}, {300, 100}, "닫기");
    gate.mainGo = panel.handle();
    gate.dimGo = dim.handle();
    gate.inputField = field.handle<platform::InputField>();
    gate.btnClose = close.handle<platform::Button>();
    // The check box component shares the button's object, and the mark and caption are children of
    // it, so deactivating that one object hides the whole control.
    UICheckbox& checkbox = box.object().addComponent<UICheckbox>();
    checkbox.btn = box.handle<platform::Button>();
    checkbox.checkedGo = mark.object().handle();
    // Never checked from the start: a layout shipped checked would open the tools without the code.
    checkbox.SetChecked(false);
    gate.uiCheckbox = checkbox.handle<UICheckbox>();
    // The dim layer and the panel are hidden, but the root carrying the gate is left active. Open
    // later shows these same two objects.
    dim.setActive(false);
    panel.setActive(false);
    return gate;
}

std::string UIDebugPopupAdmin::AccessCode() {
    return platform::Settings::Instance().GetOr(kAccessCodeSetting);
}

void UIDebugPopupAdmin::Start() {
    // Open calls Start as well, so it can run more than once. Without the flag the listeners would
    // be added twice, and one click would toggle the mark on and straight off again.
    if (started)
        return;
    started = true;
    // The box stays hidden until the field's text changes to the code, even if the dialog is
    // opened first.
    uiCheckbox.with([](UICheckbox& box) { box.object().setActive(false); });
    auto self = handle<UIDebugPopupAdmin>();
    debugui::BindTo(btnClose, *this, &UIDebugPopupAdmin::OnClickClose);
    uiCheckbox.with([this](UICheckbox& box) { debugui::BindTo(box.btn, *this, &UIDebugPopupAdmin::Toggle); });
    inputField.with([self](platform::InputField& f) {
        f.onValueChanged().add([self](const std::string& text) {
            self.with([&](UIDebugPopupAdmin& gate) { gate.OnInputFieldValueChanged(text); });
        });
    });
}

void UIDebugPopupAdmin::Open() {
    // Makes sure the controls are connected even when the gate is opened before its regular Start.
    Start();
    // A player manager exists while a game is running; without one there is nothing to pause.
    // Close makes the same test before it resumes.
    if (PlayerManager::Instance())
        debugui::PauseGame();
    debugui::SetShown(mainGo, true);
    debugui::SetShown(dimGo, true);
    Debug::Log("UIDebugPopupAdmin.Open");
}

// Hides the dialog without touching the text or the mark, so the next Open shows them as they were
// left.
void UIDebugPopupAdmin::Close() {
    if (PlayerManager::Instance())
        debugui::ResumeGameUnlessChoiceOpen();
    debugui::SetShown(mainGo, false);
    debugui::SetShown(dimGo, false);
}

void UIDebugPopupAdmin::OnInputFieldValueChanged(const std::string& input) {
    // The code is read again at each change of the text, so a changed setting counts from the next
    // edit. The whole text must match exactly: one character more or less hides the box again.
    const std::string code = AccessCode();
    // With no code configured nothing opens the tools.
    uiCheckbox.with([&](UICheckbox& box) { box.object().setActive(!code.empty() && input == code); });
}

void UIDebugPopupAdmin::Toggle() {
    uiCheckbox.with([](UICheckbox& box) { box.SetChecked(!box.IsChecked()); });
}

void UIDebugPopupAdmin::OnClickClose() {
    debugui::ResetPlayerAction();
    const std::string screen = platform::SceneManager::Instance().activeSceneName();
    // The mark's own flag: it counts even while the box is hidden because the code was erased.
    const bool show = IsChecked();
    if (screen == "HomeScene") {
        // The handle holds a plain component, so the cast finds its editor interface. An empty
        // handle or a component of another kind gives null, and the editor step is skipped.
        if (auto* editor = dynamic_cast<IClassEditorPopup*>(uiDebugPopupModifyClass.get())) {
            if (show)
                editor->Open();
            else
                editor->Close();
        }
        Close();
        return;
    }
    if (screen == "GameScene") {
        // The three objects and the long press follow the same flag, so closing with the mark
        // cleared switches off what an earlier close switched on.
        for (const platform::ObjectHandle* go : {&btnDebug, &btnDebugGo, &btnDebugStatsGo})
            debugui::SetShown(*go, show);
        uiLongPressButton.with([show](UILongPressButton& press) { press.setEnabled(show); });
    }
    // Screens other than the home and game scenes also end here: no tool is switched, and the gate
    // just closes and logs the mark.
    Close();
    Debug::Log(show ? "UIDebugPopupAdmin.Closed tools shown" : "UIDebugPopupAdmin.Closed tools hidden");
}

bool UIDebugPopupAdmin::IsOpen() const {
    return debugui::IsShown(mainGo);
}

bool UIDebugPopupAdmin::IsChecked() const {
    // A missing check box counts as unchecked, so the tools are then treated as switched off.
    const UICheckbox* box = uiCheckbox.get();
    return box && box->IsChecked();
}

bool UIDebugPopupAdmin::IsCheckboxShown() const {
    const UICheckbox* box = uiCheckbox.get();
    // Reads the box's own active flag, so it can still answer true after Close has hidden the
    // panel around it.
    return box && box->object().activeSelf();
}

} // namespace morvane
