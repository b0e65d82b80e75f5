#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "scenes/MenuMain.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// The menu's about text, with one button per team member: a tap shakes it and types one of
// that member's messages, each character popping as it appears; meanwhile the member buttons
// and Close do not react. The community button opens its link.
class UIPopupAbout : public platform::Component, public IMenuPopup {
public:
    static constexpr const char* kNoMessages = "No messages available.";
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kCharacterPause = 0.01f;
    static constexpr float kAfterMessage = 0.3f;

    platform::Handle<platform::Button> btnClose, btnBRAM, btnQD, btnHL, btnDiscord;
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::Label> aboutMessageText;
    std::string discordUrl;
    float shakeDuration = 0.3f;
    float shakeStrength = 20.0f;

    void Start() override;
    void Open() override;
    void Close() override;
    void ShowDefaultMessage();
    void HideMessage();
    void OnButtonClicked(platform::Button& button);
    void ShowMessage(const std::string& name);
    void SetButtonsInteractable(bool interactable);

    // The message drawn for a member, between double quotes.
    static std::string DrawMessage(const std::string& name);

private:
    platform::Co ShowMessageCoroutine(std::string name);
    platform::Co TypeText(std::string message);
    platform::Co AnimateCharacter(int sourceIndex);
    platform::Routine messageRoutine;
};

// The about popup under the menu's canvas, hidden until opened.
UIPopupAbout& BuildAboutPopup(platform::Object& parent);

} // namespace morvane
