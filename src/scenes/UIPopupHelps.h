#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "scenes/MenuMain.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// The menu's help: thirteen pages ("help_1" .. "help_13") paged with two arrows and a counter.
class UIPopupHelps : public platform::Component, public IMenuPopup {
public:
    platform::Handle<platform::Button> btnClose, btnLeft, btnRight;
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::Label> tmpText, currentText;
    int current = 1;
    int total = 13;

    void Start() override;
    void Open() override;
    void Close() override;
    void UpdateContent();
    void UpdateNavigationButtons();
    void ShowPrev();
    void ShowNext();
    void OnLeft();
    void OnRight();
};

// The help popup under the menu's canvas, hidden until opened.
UIPopupHelps& BuildHelpPopup(platform::Object& parent);

} // namespace morvane
