#pragma once
#include <memory>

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
    // The shop's offer beside the item worn, at the press's canvas height.
    virtual void OpenItemCompare(const std::shared_ptr<IItem>& item, Character& hero, float y) {
        (void)item, (void)hero, (void)y;
    }
    // An item alone, the panel at the given canvas height (the upgrade choice's cells).
    virtual void OpenItemDetail(const std::shared_ptr<IItem>& item, float x, float y) {
        (void)item, (void)x, (void)y;
    }
    virtual void CloseItemDetail() {}
    // An offer's scroll at the press's canvas point.
    virtual void OpenScrollDetail(const Skill& scroll, float x, float y) { (void)scroll, (void)x, (void)y; }
    virtual void CloseScrollDetail() {}

    static Slot<IPopupPanels>& Installed();
};

// The stats button of the choice popups: the stats popup for the run's hero.
void OpenStatsOfTheHero();

} // namespace morvane
