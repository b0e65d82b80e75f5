#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "debug/UIDebugPopupAdmin.h"
#include "foundation/core/HeroEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class InputField;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class HomeMain;
class Home_UIJobCell;
struct UnlockedClassInfo;

// One message of the class editor with an OK button.
class UIDebugPopupModifyClassAlert : public platform::Component {
public:
    platform::ObjectHandle dimGo, mainGo;
    platform::Handle<platform::Label> messageText;
    platform::Handle<platform::Button> btnOK;

    void Start() override;
    void Open(const std::string& message);
    void Close();
    bool IsOpen() const;
};

// A summary of one unlocked class.
class UIDebugPopupModifyClassMoreInfo : public platform::Component {
public:
    platform::ObjectHandle dimGo, mainGo;
    platform::Handle<platform::Button> btnClose;
    platform::Handle<platform::Label> moreInfoText;

    void Start() override;
    void Open(const UnlockedClassInfo& unlockedClassInfo);
    void Close();
    bool IsOpen() const;
};

// The home screen's developer popup over the classes the player has unlocked: lock, unlock,
// set a level from 1 to 10 and show a summary. Every change is saved at once and the home
// screen's class cells follow.
class UIDebugPopupModifyClass : public platform::Component, public IClassEditorPopup {
public:
    platform::ObjectHandle dimGo, mainGo;
    platform::Handle<platform::Button> btnClose;
    std::vector<platform::Handle<Home_UIJobCell>> uiJobCells; // one per class row, in table order
    std::string classAtlas = "class";
    std::function<void(eClassType)> onClose;
    platform::Handle<platform::Button> btnLock, btnUnlock;
    platform::Handle<platform::InputField> levelInputField;
    platform::Handle<platform::Button> btnUpdateLevel;
    platform::Handle<UIDebugPopupModifyClassAlert> uiDebugPopupModifyClassAlert;
    platform::Handle<UIDebugPopupModifyClassMoreInfo> uiDebugPopupModifyClassMoreInfo;
    platform::Handle<platform::Button> btnMoreInfo;
    eClassType selectedClassType = eClassType::None;
    std::vector<platform::Handle<Home_UIJobCell>> homeUIJobCells;
    platform::Handle<HomeMain> homeMain;

    // The editor with its alert and summary laid out under `parent`, closed.
    static UIDebugPopupModifyClass& Build(platform::Object& parent);

    void Start() override;
    void OnEnable() override;

    void Init(std::span<const platform::Handle<Home_UIJobCell>> homeCells, HomeMain* home);
    void Open() override;
    void Close() override;
    bool IsOpen() const;
    void HideAllButtons();
    void ShowAllButtons();
    void UnSelectAllClasses();

    void OnClickJobCell(eClassType classType);
    void OnClickClose();
    void OnClickLock();
    void OnClickUnlock();
    void OnClickUpdateLevel();
    void OnClickMoreInfo();

private:
    Home_UIJobCell* EditorCell(eClassType classType) const;
    Home_UIJobCell* HomeCell(eClassType classType) const;
    void Alert(const std::string& message);
    void ShowLevelControls(bool shown);
    bool started = false;
};

} // namespace morvane
