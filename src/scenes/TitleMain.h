#pragma once
#include "foundation/app/ScreenControllers.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Label;
} // namespace morvane::platform

namespace morvane {

class UIPopupUpdateMessage;

// The title: the game's name and, once the application has applied the preferences, a touch
// anywhere that opens the menu (once).
class TitleMain : public platform::Component, public ITitleMain {
public:
    platform::Handle<platform::Button> btn;
    platform::Handle<platform::Label> gameNameText, touchToScreenText, versionText;
    // The update check's notice, over the title.
    platform::Handle<UIPopupUpdateMessage> uiPopupUpdateMessage;

    void Awake() override;
    void Init() override;
    void Start() override;
    void OnTouch();
};

// Builds "TitleScene" from its packaged layout.
void BuildTitleScene();

} // namespace morvane
