/*
 * Puts the game screen's popup windows behind two service slots, so the game loop can open a
 * choice and ask about the prompts through interfaces. BuildGamePopups creates the canvas and the
 * windows and stores their handles in the UIGamePopups component. To open a choice, the model is
 * asked first and the matching window follows; LateUpdate then watches the model and starts the
 * slide-out once it is no longer open. Whether a choice is open is decided by the model, and the
 * windows trail behind it.
 */
#include "ui/popups/UIGamePopups.h"

#include "foundation/core/Debug.h"
#include "foundation/core/InterfaceEnums.h"
#include "game/ChoicePopups.h"
#include "game/GameMain.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/services/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIGame.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/popups/UIEscapeFromBeginner.h"
#include "ui/popups/UIGameOver.h"
#include "ui/popups/UIItemShop.h"
#include "ui/popups/UILevelUp.h"
#include "ui/popups/UIPopupUnlockClass.h"
#include "ui/popups/UIUpgrade.h"
#include "ui/stats/StatsPanels.h"

namespace morvane {
namespace {

// Over the display's own canvas.
constexpr int kPopupSortingOrder = 50;

// A window from its template; it binds its parts when it wakes and hides until it opens.
template <class Window> platform::Handle<Window> makeWindow(const char* name, platform::Object& canvas) {
    platform::Object* root = platform::Templates::Instance().instantiate(name, &canvas);
    // A missing template is logged and gives an empty handle instead of stopping the build. The
    // methods above therefore test a handle before using its window, and the remaining popups keep
    // working.
    if (!root) {
        Debug::LogError(std::string("the popup template ") + name + " is missing");
        return {};
    }
    return root->addComponent<Window>().template handle<Window>();
}

} // namespace

// The tokens stand for the two registrations. They are members so that OnDestroy can give both
// back before the component goes.
void UIGamePopups::Awake() {
    popupsToken = GameLoopServices::Popups().Install(*this);
    promptsToken = GameLoopServices::Prompts().Install(*this);
}

void UIGamePopups::OnDestroy() {
    popupsToken.Reset();
    promptsToken.Reset();
}

// Answers from the model, not the window: a confirmed choice counts as closed while its window is
// still sliding out. Without models the answer is false.
bool UIGamePopups::IsOpen(ePopupType type) const {
    ChoicePopups* popups = ChoiceModels();
    return popups && popups->IsOpen(type);
}

void UIGamePopups::Open(ePopupType type) {
    ChoicePopups* popups = ChoiceModels();
    if (!popups)
        return;
    // The model opens before the window because the window fills its cells from it. Each case then
    // asks the model again, so a request that did not leave it open shows no window.
    popups->Open(type);
    switch (type) {
    case ePopupType::ITEM_SHOP:
        if (popups->uiItemShop.IsOpen() && uiItemShop) {
            uiItemShop.get()->Open();
            Debug::Log("UIItemShop.Open");
        }
        break;
    case ePopupType::LEVEL_UP:
        if (popups->uiLevelUp.IsOpen() && uiLevelUp) {
            uiLevelUp.get()->Open();
            Debug::Log("UILevelUp.Open");
        }
        break;
    case ePopupType::UPGRADE:
        if (popups->uiUpgrade.IsOpen() && uiUpgrade) {
            uiUpgrade.get()->Open();
            Debug::Log("UIUpgrade.Open");
        }
        break;
    default:
        break;
    }
}

// Polling lets the window close however the model was confirmed. The IsSlidingOut test keeps Close
// from being called again on later frames while the same slide is running.
void UIGamePopups::LateUpdate() {
    ChoicePopups* popups = ChoiceModels();
    if (!popups)
        return;
    // A confirmed model (by OK or by full-auto play) is no longer open: its window slides out.
    if (UIItemShop* shop = uiItemShop.get();
        shop && shop->IsShown() && !shop->IsSlidingOut() && !popups->uiItemShop.IsOpen())
        shop->Close();
    if (UILevelUp* levelUp = uiLevelUp.get();
        levelUp && levelUp->IsShown() && !levelUp->IsSlidingOut() && !popups->uiLevelUp.IsOpen())
        levelUp->Close();
    if (UIUpgrade* upgrade = uiUpgrade.get();
        upgrade && upgrade->IsShown() && !upgrade->IsSlidingOut() && !popups->uiUpgrade.IsOpen())
        upgrade->Close();
}

void UIGamePopups::ShowEscapeFromBeginner() {
    if (UIEscapeFromBeginner* prompt = uiEscapeFromBeginner.get())
        prompt->Show();
}

bool UIGamePopups::HoldsInput() const {
    const UIEscapeFromBeginner* prompt = uiEscapeFromBeginner.get();
    const UIPopupUnlockClass* unlock = uiPopupUnlockClass.get();
    return (prompt && prompt->IsShown()) || (unlock && unlock->IsShown());
}

// Returns true when an unlock popup was showing and has been told to close, false when there was
// nothing to close, so the caller can tell whether its request was used up.
bool UIGamePopups::CloseClassUnlock() {
    UIPopupUnlockClass* unlock = uiPopupUnlockClass.get();
    if (!unlock || !unlock->IsShown())
        return false;
    unlock->Close();
    return true;
}

void BuildGamePopups() {
    platform::Object& canvas = platform::Object::Create("GamePopups");
    canvas.addComponent<platform::RectTransform>();
    canvas.addComponent<platform::Canvas>().setSortingOrder(kPopupSortingOrder);
    UIGamePopups& popups = canvas.addComponent<UIGamePopups>();
    popups.uiItemShop = makeWindow<UIItemShop>("UIItemShop", canvas);
    popups.uiLevelUp = makeWindow<UILevelUp>("UILevelUp", canvas);
    popups.uiUpgrade = makeWindow<UIUpgrade>("UIUpgrade", canvas);
    popups.uiPopupUnlockClass = makeWindow<UIPopupUnlockClass>("UIPopupUnlockClass", canvas);
    popups.uiEscapeFromBeginner = makeWindow<UIEscapeFromBeginner>("UIEscapeFromBeginner", canvas);
    popups.uiGameOver = makeWindow<UIGameOver>("UIGameOver", canvas);
    BuildStatsPanels(canvas);
    // The display answers a used trophy; the class unlock is what it shows.
    if (UIGame* display = platform::Runtime::Instance().findObjectOfType<UIGame>(true))
        display->showUnlockClassPopup = [unlock = popups.uiPopupUnlockClass] {
            unlock.with([](UIPopupUnlockClass& popup) { popup.Show(); });
        };
}

} // namespace morvane
