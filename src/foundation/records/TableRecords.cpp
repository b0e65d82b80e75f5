// The records whose making reads the data tables.
#include "foundation/Debug.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/ItemInfo.h"

namespace morvane {

namespace json = platform::json;

std::optional<eItemType> ItemInfo::LookUpItemType(int id) {
    (void)id;
    return std::nullopt; // TABLES
}

ItemInfo::ItemInfo(int id) : id(id) {
    if (auto type = LookUpItemType(id))
        itemType = *type;
    else
        Debug::LogError("ItemInfo: item id " + std::to_string(id) + " is not in the item table");
}

std::shared_ptr<ItemInfo> ItemInfo::DeepCopy() const {
    auto copy = std::make_shared<ItemInfo>(id);
    copy->damage = damage;
    copy->defense = defense;
    copy->health = health;
    copy->itemType = itemType;
    return copy;
}

std::shared_ptr<ItemInfo> ItemInfo::JsonConstruct(json::Reader& r) {
    int id = 0;
    r.get("id", id);
    if (!LookUpItemType(id)) {
        r.fail("item id " + std::to_string(id) + " is not in the item table");
        return nullptr;
    }
    return std::make_shared<ItemInfo>(id);
}

bool UnlockedClassInfo::CreateNew(eClassType classType_) {
    (void)classType_;
    return false; // TABLES
}

} // namespace morvane
