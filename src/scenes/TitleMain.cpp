/*
 * Runs the title screen, from its layout to the touch that opens the menu. BuildTitleScene
 * instantiates the layout, adds the controller and connects the online update check to a popup.
 * Awake hides the touch button and its hint, Init shows them again, and OnTouch then loads the
 * menu.
 */
#include "scenes/TitleMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/screen/BackgroundManager.h"
#include "online/TitleOnlineServices.h"
#include "online/UpdateManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/BackKey.h"
#include "scenes/UIPopupCredit.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

void TitleMain::Awake() {
    const platform::Object& o = object();
    if (!btn) {
        btn = FindPartComponent<platform::Button>(o, "Btn");
        gameNameText = FindPartComponent<platform::Label>(o, "GameNameText");
        touchToScreenText = FindPartComponent<platform::Label>(o, "TouchToScreenText");
        versionText = FindPartComponent<platform::Label>(o, "VersionText");
    }
    // Hidden until Init, so no touch can open the menu earlier. Awake has to run before Init, or
    // it would hide the button again.
    SetShown(btn, false);
    SetShown(touchToScreenText, false);
    SetText(gameNameText, Localized("title_game_name"));
    SetText(touchToScreenText, Localized("title_touch_to_screen"));
}

void TitleMain::Init() {
    platform::Audio::Instance().FadeInMusic(int(GameSceneLibraryMusic::TitleMusic), 0.3f);
    // The background is looked up in the running scene and may be absent; the title then goes on
    // without it.
    if (BackgroundManager* background = platform::Runtime::Instance().findObjectOfType<BackgroundManager>())
        background->Init();
    SetShown(btn, true);
    SetShown(touchToScreenText, true);
    Debug::Log("TitleMain.Init");
}

void TitleMain::Start() {
    // A plain click: the touch plays its own sound once it is taken.
    if (platform::Button* b = btn.get())
        b->onClick().add(
            [self = handle<TitleMain>()] { self.with([](TitleMain& title) { title.OnTouch(); }); });
    SetText(versionText, platform::version());
}

void TitleMain::OnTouch() {
    platform::Button* b = btn.get();
    // The button's own interactable state is the once-only flag, so no separate field is needed;
    // enabling the button again would allow another touch.
    if (!b || !b->interactable())
        return;
    // One touch opens the menu: a second one before the screen changes does nothing.
    b->setInteractable(false);
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
    SceneTransitionManager::Instance().LoadScene("MenuScene", true, nullptr, true);
}

void BuildTitleScene() {
    platform::Object* root = platform::Templates::Instance().instantiate("TitleScene");
    // Everything below needs the root, so a missing layout ends the build here, without the back
    // key or online services.
    if (!root) {
        Debug::LogError("the layout TitleScene is missing");
        return;
    }
    TitleMain& title = root->addComponent<TitleMain>();
    AddBackKeyHandler(*root);
    title.uiPopupUpdateMessage = AddPopupPart<UIPopupUpdateMessage>(*root, "UIPopupUpdateMessage");
    // The balance mirror and the update check run while the title is up.
    UpdateManager& update = TitleOnlineServices::Add(*root);
    // The callback keeps its own copy of the popup's handle, so it does not depend on the
    // controller, and it does nothing once the popup is gone.
    update.openPopup = [popup = title.uiPopupUpdateMessage](const std::string& caption,
                                                            const std::string& message, bool showUrl) {
        // The inner lambda takes the texts by reference, which holds because with calls it before
        // this callback returns.
        popup.with([&](UIPopupUpdateMessage& p) { p.Open(caption, message, showUrl); });
    };
}

} // namespace morvane
