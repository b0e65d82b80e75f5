/*
 * Turns the UPDATE_ITEM and EQUIP_ITEM events into a redraw of the bottom bar. Constructing the
 * handler does not subscribe it: the owner calls Subscribe, and the destructor withdraws both
 * subscriptions.
 */
#include "game/ItemEventHandler.h"

#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/GameLoopServices.h"
#include "hero/items/IItem.h"

namespace morvane {

ItemEventHandler::ItemEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame)
    : character(std::move(character)), uiGame(uiGame) {}

ItemEventHandler::~ItemEventHandler() {
    // The bindings point at this object, so they must be gone before it is.
    Unsubscribe();
}

void ItemEventHandler::Subscribe() {
    Events::Subscribe<eEventType::UPDATE_ITEM>(bind<&ItemEventHandler::OnUpdateItem>(this));
    Events::Subscribe<eEventType::EQUIP_ITEM>(bind<&ItemEventHandler::OnEquipItem>(this));
}

void ItemEventHandler::Unsubscribe() {
    Events::Unsubscribe<eEventType::UPDATE_ITEM>(bind<&ItemEventHandler::OnUpdateItem>(this));
    Events::Unsubscribe<eEventType::EQUIP_ITEM>(bind<&ItemEventHandler::OnEquipItem>(this));
}

void ItemEventHandler::OnUpdateItem(short, ItemInfo*) {
    // The slot is asked at each event; with no display installed the event is ignored.
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBottomUI();
}

void ItemEventHandler::OnEquipItem(short, IItem*) {
    if (IGameScreenHud* hud = uiGame.Get())
        hud->UpdateBottomUI();
}

} // namespace morvane
