#pragma once
#include <memory>
#include <optional>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/EventPayload.h"
#include "platform/JsonRecord.h"

namespace morvane {

// An equipped item. Its kind comes from the item table, so an id must be in that table.
// It is also an event payload (the item update event carries it).
struct ItemInfo : EventPayload {
    int id = 0;
    int damage = 0;
    int defense = 0;
    int health = 0;
    eItemType itemType;

    explicit ItemInfo(int id);
    // A record as stored, without the table lookup (a saved id the table may not know).
    ItemInfo(int id, eItemType itemType) : id(id), itemType(itemType) {}
    std::shared_ptr<ItemInfo> DeepCopy() const;

    // The table's item kind of an id; none when the id is not in the table.
    static std::optional<eItemType> LookUpItemType(int id);

    // Reading: made from the file's "id" first, then the rest. An id the table lacks is kept as
    // stored, with a warning; the hero leaves such an item out.
    static std::shared_ptr<ItemInfo> JsonConstruct(platform::json::Reader& r);
    template <class Io> void Members(Io& io) {
        io("id", id);
        io("damage", damage);
        io("defense", defense);
        io("health", health);
        io("itemType", itemType);
    }
};

// An upgrade carried by an item.
struct UpgradeInfo {
    int id = 0; // eUpgradeType value
    float val = 0.0f;
    int level = 0;
    eItemType itemType;

    UpgradeInfo();
    UpgradeInfo(eItemType itemType, int id, float val, int level)
        : id(id), val(val), level(level), itemType(itemType) {}
    std::shared_ptr<UpgradeInfo> DeepCopy() const { return std::make_shared<UpgradeInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("val", val);
        io("level", level);
        io("itemType", itemType);
    }
};

} // namespace morvane
