#pragma once
#include <string>
#include <vector>

#include "foundation/core/Slot.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/popups/PopupPanels.h"

namespace morvane {

class UIEquipmentDetail;
class UIGame;
class UIScrollDetail;
class UIStats;

// The stats popup and the panels the choice popups open over themselves, as the popups (and
// through them the debug panel) reach them. Installs itself while it lives.
class UIStatsPanels : public platform::Component, public IPopupPanels {
public:
    platform::Handle<UIStats> uiStats;
    // The item shop's comparison and scroll panels.
    platform::Handle<UIEquipmentDetail> uiEquipmentDetail;
    platform::Handle<UIScrollDetail> uiScrollDetail;

    void Awake() override;
    void OnDestroy() override;

    void OpenStats(Character& hero) override;
    void OpenItemCompare(const std::shared_ptr<IItem>& item, Character& hero, float y) override;
    void OpenItemDetail(const std::shared_ptr<IItem>& item, float x, float y) override;
    void CloseItemDetail() override;
    void OpenScrollDetail(const Skill& scroll, float x, float y) override;
    void CloseScrollDetail() override;

private:
    Slot<IPopupPanels>::Token panelsToken;
};

void RegisterStatsTemplateComponents();
// The stats popup with its panels, over the choice popups on their canvas.
void BuildStatsPanels(platform::Object& popupCanvas);
// The display's stats button opens the popup with the run's hero, and the popup's own
// button closes it (each with the click).
void SubscribeUIStats(UIGame& display, UIStats& stats);
// The stats popup's templates as the content check builds them.
std::vector<std::string> CheckStatsContent();

} // namespace morvane
