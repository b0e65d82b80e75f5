#pragma once
#include "foundation/core/Slot.h"
#include "game/GameDebugHooks.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

class UIDebugItemShopUpgradeEditor;
class UIDebugPopupAdmin;
class UIDebugPopupChangeHealthAndArmor;
class UIDebugPopupChangeScroll;
class UIDebugPopupChangeSkill;
class UIDebugPopupChangeSpecialAppearanceCountdown;
class UIDebugPopupChangeToOther;
class UIDebugPopupChangeToSpecial;
class UIDebugPopupChangeWaitingSpecialEnemy;
class UIDebugPopupMoveTurn;
class UIDebugPopupUpgradeHistory;

// The game screen's developer popups, as the debug panel and the display open them. Installs
// itself while it lives; the stats button goes on to the stats popup.
class GameDebugPopups : public platform::Component, public IGameDebugPopups {
public:
    platform::Handle<UIDebugPopupAdmin> uiDebugPopupAdmin;
    platform::Handle<UIDebugPopupChangeHealthAndArmor> uiDebugPopupChangeHealthAndArmor;
    platform::Handle<UIDebugPopupChangeSpecialAppearanceCountdown>
        uiDebugPopupChangeSpecialAppearanceCountdown;
    platform::Handle<UIDebugPopupMoveTurn> uiDebugPopupMoveTurn;
    platform::Handle<UIDebugPopupChangeSkill> uiDebugPopupChangeSkill;
    platform::Handle<UIDebugPopupChangeScroll> uiDebugPopupChangeScroll;
    platform::Handle<UIDebugItemShopUpgradeEditor> shopUpgradeEditor;
    platform::Handle<UIDebugPopupUpgradeHistory> uiDebugPopupUpgradeHistory;
    platform::Handle<UIDebugPopupChangeToOther> uiDebugPopupChangeToOther;
    platform::Handle<UIDebugPopupChangeToSpecial> uiDebugPopupChangeToSpecial;
    platform::Handle<UIDebugPopupChangeWaitingSpecialEnemy> uiDebugPopupChangeWaitingSpecialEnemy;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenStats(Character& hero) override;
    bool AdminActiveAndEnabled() const override;
    void OpenAdmin() override;
    void OpenChangeHealthAndArmor() override;
    void OpenChangeSpecialAppearanceCountdown() override;
    void OpenMoveTurn() override;
    void InitChangeWaitingSpecialEnemy() override;
    void OpenChangeWaitingSpecialEnemy() override;
    void OpenChangeScroll() override;
    void OpenItemShopUpgradeEditor() override;
    void OpenChangeSkill(const std::vector<std::shared_ptr<Skill>>& skills) override;
    void OpenChangeToOther(BlockBehaviour& block) override;
    void OpenChangeToSpecial(BlockBehaviour& block) override;

private:
    Slot<IGameDebugPopups>::Token token;
    bool started = false;
};

// The game screen's developer tools, after its display and popups: the debug set drawn where
// the window shows it (the administrator button, then, behind the gate, the debug button with
// its panel, the speed and stats buttons and the health gauge's long press) and every popup.
// Nothing is built outside development builds.
void BuildGameDebugPopups();

} // namespace morvane
