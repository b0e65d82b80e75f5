#pragma once
#include "foundation/core/Slot.h"
#include "game/GameLoopServices.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane {

class UIEscapeFromBeginner;
class UIGameOver;
class UIItemShop;
class UILevelUp;
class UIPopupUnlockClass;
class UIUpgrade;

// The game screen's popup windows as the game loop uses them: the three choice popups open
// over their models (which still decide, pause and close), and the prompts that keep input
// shut while they show. Each window slides out once its model has been confirmed.
class UIGamePopups : public platform::Component, public IGamePopups, public IGamePrompts {
public:
    platform::Handle<UIItemShop> uiItemShop;
    platform::Handle<UILevelUp> uiLevelUp;
    platform::Handle<UIUpgrade> uiUpgrade;
    platform::Handle<UIPopupUnlockClass> uiPopupUnlockClass;
    platform::Handle<UIEscapeFromBeginner> uiEscapeFromBeginner;
    platform::Handle<UIGameOver> uiGameOver;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // IGamePopups
    bool IsOpen(ePopupType type) const override;
    void Open(ePopupType type) override;

    // IGamePrompts
    void ShowEscapeFromBeginner() override;
    bool HoldsInput() const override;
    bool CloseClassUnlock() override;

private:
    Slot<IGamePopups>::Token popupsToken;
    Slot<IGamePrompts>::Token promptsToken;
};

// The popup windows of the game screen, each from its packaged template, on a canvas of their
// own above the display.
void BuildGamePopups();

} // namespace morvane
