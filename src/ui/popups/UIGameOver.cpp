#include "ui/popups/UIGameOver.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameLogger.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

void UIGameOver::Awake() {
    const platform::Object& o = object();
    mainGo = platform::ObjectHandle(FindPart(o, "Main"));
    staticNextText = FindPartComponent<platform::Label>(o, "StaticNextText");
    logText = FindPartComponent<platform::Label>(o, "LogText");
    img0 = FindPartComponent<platform::Image>(o, "Img0");
    img1 = FindPartComponent<platform::Image>(o, "Img1");
    btnNext = FindPartComponent<platform::Button>(o, "BtnNext");
    btnLog = FindPartComponent<platform::Button>(o, "BtnLog");
    SetText(staticNextText, LocalizationManager::Instance().GetLocalizedText("result_scene_next"));
    OnTap(btnLog, [] {});
    OnTap(btnNext, [self = handle<UIGameOver>()] {
        if (UIGameOver* overlay = self.get())
            overlay->OnNext();
    });
    SetShown(btnNext, false);
    SetActive(mainGo, false);
    token = GameServices::Slots().gameOverScreen.Install(*this);
    // The damage log the overlay shows is kept from the run's first hit on: its keeper must
    // exist before the hits, not be made by the overlay's first look at it.
    GameLogger::Instance();
}

void UIGameOver::OnDestroy() {
    token.Reset();
}

void UIGameOver::Show() {
    SetActive(mainGo, true);
    SetText(logText, GameLogger::Instance().PrintLogs());
}

void UIGameOver::Hide() {
    SetActive(mainGo, false);
}

void UIGameOver::HideImmediately() {
    SetShown(img0, false);
}

void UIGameOver::ShowNextButton() {
    nextPressed = false;
    SetShown(btnNext, true);
    Debug::Log("UIGameOver.ShowNextButton");
}

void UIGameOver::SetParam(std::shared_ptr<GameResultParam> gameResultParam) {
    param = std::move(gameResultParam);
}

void UIGameOver::OnNext() {
    // One press leads on: the button goes at once, with or without a summary, so a second
    // press never loads a second screen.
    if (nextPressed)
        return;
    nextPressed = true;
    SetShown(btnNext, false);
    GameLogger::Instance().ClearLogs();
    if (param)
        SceneTransitionManager::Instance().LoadScene("ResultScene", true, param);
    else
        SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

} // namespace morvane
