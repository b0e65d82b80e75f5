/*
 * Finds the class being edited and reads its flask slots for the edit tabs; each slot lookup goes
 * from Class through Slots.
 */
#include "ui/edit/EditWorkingClass.h"

#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"

namespace morvane::edit_working {

UnlockedClassInfo* Class() {
    return GameManager::Instance().tempUnlockedClassInfo.get();
}

// Null records are skipped. Without a class the list is empty, so Slot gives null and SlotHolds
// false.
std::vector<FlaskInfo*> Slots() {
    std::vector<FlaskInfo*> out;
    if (UnlockedClassInfo* working = Class())
        for (const auto& slot : working->flaskInfos)
            if (slot)
                out.push_back(slot.get());
    return out;
}

FlaskInfo* Slot(int slotIndex) {
    for (FlaskInfo* slot : Slots())
        if (slot->slotIdx == slotIndex)
            return slot;
    return nullptr;
}

bool SlotHolds(int flaskId, bool perk) {
    for (const FlaskInfo* slot : Slots())
        if ((perk ? slot->perkId : slot->flawId) == flaskId)
            return true;
    return false;
}

} // namespace morvane::edit_working
