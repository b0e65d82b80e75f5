// The game screen's driver: the run's skill, item and upgrade handlers and the upgrade choice
// that a skill opens.
#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/GameLoopServices.h"
#include "game/GameMain.h"
#include "game/ItemEventHandler.h"
#include "game/SkillEventHandler.h"
#include "game/SkillEventSubscriber.h"
#include "game/UpgradeEventHandler.h"

namespace morvane {

// Out of line: the handlers are complete only here.
GameMain::GameMain() = default;
GameMain::~GameMain() = default;

void GameMain::AddSkillItemUpgradeHandlers() {
    Slot<IGameScreenHud>& uiGame = GameLoopServices::Hud();
    skillEventHandler = std::make_unique<SkillEventHandler>(character, uiGame);
    skillEventHandler->Subscribe();
    itemEventHandler = std::make_unique<ItemEventHandler>(character, uiGame);
    itemEventHandler->Subscribe();
    upgradeEventHandler = std::make_unique<UpgradeEventHandler>(character, uiGame);
    upgradeEventHandler->Subscribe();

    SkillEventSubscriberContext context;
    context.Character = character;
    context.UiGame = &uiGame;
    context.UiUpgrade = this;
    skillEventSubscriber = std::make_unique<SkillEventSubscriber>(std::move(context));
    skillEventSubscriber->SubscribeEvents();

    // After the player's side has heard of the close (it subscribed when it woke).
    Events::Subscribe<eEventType::CLOSED_UPGRADE>(bind<&GameMain::OnUpgradeClosedForSkill>(this));
}

bool GameMain::OpenUpgradeForSkill(std::function<void()> onCloseForSkill) {
    IGamePopups* popups = GameLoopServices::Popups().Get();
    if (!popups) {
        Debug::LogWarning("OpenUpgradeForSkill: the game screen has no upgrade popup.");
        return false;
    }
    upgradeOnCloseForSkill = std::move(onCloseForSkill);
    if (!popups->IsOpen(ePopupType::UPGRADE))
        popups->Open(ePopupType::UPGRADE);
    return true;
}

void GameMain::OnUpgradeClosedForSkill(short) {
    // Taken first: a second close of the popup runs nothing, and the action may open it again.
    std::function<void()> action = std::move(upgradeOnCloseForSkill);
    upgradeOnCloseForSkill = nullptr;
    if (action)
        action();
}

} // namespace morvane
