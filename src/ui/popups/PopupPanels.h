#pragma once
#include "foundation/core/Slot.h"

namespace morvane {

class Character;
class IItem;
class Skill;

// The panels the popups open over themselves: the stats popup and the item and scroll
// details. Their windows install them; while none is installed the buttons do nothing.
class IPopupPanels {
public:
    virtual ~IPopupPanels() = default;
    virtual void OpenStats(Character& hero) { (void)hero; }
    virtual void OpenItemCompare(IItem& item, Character& hero, float y) { (void)item, (void)hero, (void)y; }
    virtual void CloseItemDetail() {}
    virtual void OpenScrollDetail(Skill& scroll, float x, float y) { (void)scroll, (void)x, (void)y; }
    virtual void CloseScrollDetail() {}

    static Slot<IPopupPanels>& Installed();
};

// The stats button of the choice popups: the stats popup for the run's hero.
void OpenStatsOfTheHero();

} // namespace morvane
