#pragma once
#include <memory>

#include "foundation/core/Slot.h"

namespace morvane {

class Character;
class IGameScreenHud;
class IItem;
struct ItemInfo;

// Redraws the display's bottom bar after an item was changed or equipped. Lives with the game
// screen because it talks to the display. Subscribed while it lives.
class ItemEventHandler {
public:
    ItemEventHandler(std::shared_ptr<Character> character, Slot<IGameScreenHud>& uiGame);
    ~ItemEventHandler();
    ItemEventHandler(const ItemEventHandler&) = delete;
    ItemEventHandler& operator=(const ItemEventHandler&) = delete;

    void Subscribe();
    void Unsubscribe();

    void OnUpdateItem(short eventType, ItemInfo* info);
    void OnEquipItem(short eventType, IItem* item);

    std::shared_ptr<Character> character;
    Slot<IGameScreenHud>& uiGame;
};

} // namespace morvane
