#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/EffectInfo.h"
#include "platform/JsonRecord.h"

namespace morvane {

// The saved state of one board cell; one kind of record per block kind. Cells that are not a
// plain BlockInfo carry "$type" in game_info.json.
struct BlockInfo : platform::json::Polymorphic {
    MORVANE_JSON_TYPE(BlockInfo)
    int row = 0;
    int col = 0;
    int blockType = 0; // eBlockType value
    int countOfReliquary = 0;
    std::vector<std::shared_ptr<DebuffInfo>> debuffInfos;
    std::vector<std::shared_ptr<BuffInfo>> buffInfos;
    bool isReliquary = false;

    template <class Io> void Members(Io& io) {
        io("row", row);
        io("col", col);
        io("blockType", blockType);
        io("countOfReliquary", countOfReliquary);
        io("debuffInfos", debuffInfos);
        io("buffInfos", buffInfos);
        io("isReliquary", isReliquary);
    }
};

// Coin cells keep their own reliquary counter; it takes the place of the inherited one in the
// file, and the inherited field stays separate and unsaved.
struct CoinBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(CoinBlockInfo)
    int countOfReliquary = 0;

    template <class Io> void Members(Io& io) {
        io.except({"countOfReliquary"}, [&] { BlockInfo::Members(io); });
        io("countOfReliquary", countOfReliquary);
    }
};

struct PotionBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(PotionBlockInfo)
    ePotionType potionType{}; // Health

    template <class Io> void Members(Io& io) {
        BlockInfo::Members(io);
        io("potionType", potionType);
    }
};

struct ShieldBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(ShieldBlockInfo)
};

struct SwordBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(SwordBlockInfo)
    eWeaponType weaponType{}; // sword

    template <class Io> void Members(Io& io) {
        BlockInfo::Members(io);
        io("weaponType", weaponType);
    }
};

struct PumpkinBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(PumpkinBlockInfo)
    int remainTurn = 1;
    int damage = 1;

    template <class Io> void Members(Io& io) {
        BlockInfo::Members(io);
        io("remainTurn", remainTurn);
        io("damage", damage);
    }
};

struct DarkGiftBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(DarkGiftBlockInfo)
};

// Declared and never made; read when a file names it.
struct CitizenBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(CitizenBlockInfo)
    int id = 0;
    int countdown = 5;

    CitizenBlockInfo() = default;
    explicit CitizenBlockInfo(int id) : id(id) {}
    template <class Io> void Members(Io& io) {
        BlockInfo::Members(io);
        io("id", id);
        io("countdown", countdown);
    }
};

// An enemy cell, and the special enemy waiting to appear.
struct EnemyBlockInfo : BlockInfo {
    MORVANE_JSON_TYPE(EnemyBlockInfo)
    int id = 0;        // special-enemy id, 0 for a regular enemy
    int enemyType = 0; // eEnemyType value
    int damage = 0;
    int armor = 0;
    int maxArmor = 0;
    int health = 0;
    int maxHealth = 0;
    int armorDurability = 0;
    int armorPiercing = 0;
    int durabilitySeed = 0;
    int state = 0; // eEnemyState value
    int countdown = 0;
    bool isMimicGroveClone = false;
    bool isPumpkinKingMinion = false;
    double armorIgnoreChange = 0.0;
    double armorIgnoreRate = 0.0;
    bool isRare = false;

    // The eight-line text form used in logs.
    std::string ToString() const;

    template <class Io> void Members(Io& io) {
        BlockInfo::Members(io);
        EnemyMembers(io);
    }

protected:
    template <class Io> void EnemyMembers(Io& io) {
        io("id", id);
        io("enemyType", enemyType);
        io("damage", damage);
        io("armor", armor);
        io("maxArmor", maxArmor);
        io("health", health);
        io("maxHealth", maxHealth);
        io("armorDurability", armorDurability);
        io("armorPiercing", armorPiercing);
        io("durabilitySeed", durabilitySeed);
        io("state", state);
        io("countdown", countdown);
        io("isMimicGroveClone", isMimicGroveClone);
        io("isPumpkinKingMinion", isPumpkinKingMinion);
        io("armorIgnoreChange", armorIgnoreChange);
        io("armorIgnoreRate", armorIgnoreRate);
        io("isRare", isRare);
    }
};

struct PumpkinKingEnemyBlockInfo : EnemyBlockInfo {
    MORVANE_JSON_TYPE(PumpkinKingEnemyBlockInfo)
    int distributeDamage = 0;
    int distributeArmor = 0;
    int distributeHealth = 0;

    template <class Io> void Members(Io& io) {
        EnemyBlockInfo::Members(io);
        io("distributeDamage", distributeDamage);
        io("distributeArmor", distributeArmor);
        io("distributeHealth", distributeHealth);
    }
};

struct DarkSantaBlockInfo : EnemyBlockInfo {
    MORVANE_JSON_TYPE(DarkSantaBlockInfo)
};

// Declared and never made; read when a file names it.
struct SniperEnemyBlockInfo : EnemyBlockInfo {
    MORVANE_JSON_TYPE(SniperEnemyBlockInfo)
};

// Declared and never made; its own state takes the place of the inherited one in the file.
struct GungyeEnemyBlockInfo : EnemyBlockInfo {
    MORVANE_JSON_TYPE(GungyeEnemyBlockInfo)
    int state = 0;

    template <class Io> void Members(Io& io) {
        io.except({"state"}, [&] { EnemyBlockInfo::Members(io); });
        io("state", state);
    }
};

// The record kinds a file may name: for a board cell, and for the waiting special enemy.
const platform::json::TypeSet<BlockInfo>& BoardCellTypes();
const platform::json::TypeSet<EnemyBlockInfo>& WaitingSpecialEnemyTypes();

} // namespace morvane
