#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class InputField;
class Object;
} // namespace morvane::platform

namespace morvane {

class UICheckbox;
class UILongPressButton;

// The home screen's class editor as the administrator gate opens and closes it.
class IClassEditorPopup {
public:
    virtual ~IClassEditorPopup() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// The administrator gate: the developer tools of a screen are switched on or off by the check
// box, which only shows while the field holds the access code (the setting "admin_code"; with
// none set it never shows). On the game screen it pauses the game while open; closing it shows
// or hides the debug set and enables the health gauge's long press; on the home screen it opens
// or closes the class editor. Nothing of it is saved.
class UIDebugPopupAdmin : public platform::Component {
public:
    static constexpr const char* kAccessCodeSetting = "admin_code";

    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::InputField> inputField;
    platform::Handle<platform::Button> btnClose;
    platform::Handle<UICheckbox> uiCheckbox; // hidden while the field lacks the code
    platform::Handle<UILongPressButton> uiLongPressButton;
    platform::ObjectHandle btnDebug, btnDebugGo, btnDebugStatsGo;
    // The home screen's class editor: a component that is an IClassEditorPopup, set by its owner.
    platform::Handle<platform::Component> uiDebugPopupModifyClass;

    // The gate laid out under `parent`, closed, unchecked.
    static UIDebugPopupAdmin& Build(platform::Object& parent);

    void Start() override;

    // The access code, or empty when none is configured.
    static std::string AccessCode();

    void Open();
    void Close();
    void OnInputFieldValueChanged(const std::string& input);
    // The check box's button.
    void Toggle();
    // The close button: the tools follow the check mark, then the gate closes.
    void OnClickClose();

    bool IsOpen() const;
    bool IsChecked() const;
    bool IsCheckboxShown() const;

private:
    bool started = false;
};

} // namespace morvane
