/*
 * Runs a two-button prompt that blocks player input while it is open. Show takes input away and,
 * in auto play, starts a timed Continue; either answer schedules the return of input and hides the
 * prompt, and Escape then also loads the menu.
 */
#include "ui/popups/UIEscapeFromBeginner.h"

#include "board/Board.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/PlayerManager.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
void UIEscapeFromBeginner::Awake() {
    const platform::Object& o = object();
    btnEscape = FindPartComponent<platform::Button>(o, "BtnEscape");
    btnContinue = FindPartComponent<platform::Button>(o, "BtnContinue");
    textTitle = FindPartComponent<platform::Label>(o, "TextTitle");
    textDesc = FindPartComponent<platform::Label>(o, "TextDesc");
    textEscape = FindPartComponent<platform::Label>(o, "TextEscape");
    textContinue = FindPartComponent<platform::Label>(o, "TextContinue");
    SetText(textTitle, Localized("ingame_esacpe_for_beginner_title"));
    SetText(textDesc, Localized("ingame_esacpe_for_beginner"));
    SetText(textEscape, Localized("ingame_escape_text"));
    SetText(textContinue, Localized("ingame_continue_text"));
    // The taps hold a handle instead of a raw pointer, so a tap after the prompt is destroyed
    // finds null and does nothing.
    auto self = handle<UIEscapeFromBeginner>();
    OnTap(btnEscape, [self] {
        if (UIEscapeFromBeginner* prompt = self.get())
            prompt->OnEscape();
    });
    OnTap(btnContinue, [self] {
        if (UIEscapeFromBeginner* prompt = self.get())
            prompt->OnContinue();
    });
    object().setActive(false);
}

bool UIEscapeFromBeginner::IsShown() const {
    return object().activeSelf();
}

void UIEscapeFromBeginner::Show() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(true);
    object().setActive(true);
    if (GameManager::Instance().isAuto)
        autoAnswer = StartRoutine(CoAutoContinue());
}

void UIEscapeFromBeginner::Hide() {
    // Cancels a pending automatic answer, so it cannot close a prompt shown again within the
    // second.
    autoAnswer.stop();
    object().setActive(false);
}

void UIEscapeFromBeginner::OnEscape() {
    // The first answer hides the prompt, so a second tap on either button stops here and cannot
    // load the scene twice.
    if (!IsShown())
        return;
    GiveInputBackAfter(kInputWait);
    Hide();
    Board::SetMoverCount(0);
    SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

void UIEscapeFromBeginner::OnContinue() {
    if (!IsShown())
        return;
    GiveInputBackAfter(kInputWait);
    Hide();
}

platform::Co UIEscapeFromBeginner::CoAutoContinue() {
    // Real time keeps this wait independent of the game clock; only the 0.1 s input delay that
    // follows uses game time.
    co_await platform::realSeconds(kAutoAnswerSeconds);
    OnContinue();
}

} // namespace morvane
