/*
 * Holds the single slot where windows install their panels, and opens the hero's stats only when
 * run, hero and panels all exist.
 */
#include "ui/popups/PopupPanels.h"

#include "game/GameMain.h"

namespace morvane {

Slot<IPopupPanels>& IPopupPanels::Installed() {
    static morvane::Slot<IPopupPanels> slot;
    return slot;
}

void OpenStatsOfTheHero() {
    GameMain* main = GameMain::instance();
    IPopupPanels* panels = IPopupPanels::Installed().Get();
    if (main && main->GetCharacter() && panels)
        panels->OpenStats(*main->GetCharacter());
}

} // namespace morvane
