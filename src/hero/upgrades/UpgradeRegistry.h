#pragma once
#include <functional>
#include <memory>

#include "hero/upgrades/Upgrade.h"

namespace morvane {

// Upgrade ids (1000 to 1018) to their classes; the only place that knows which class is which.
class UpgradeRegistry {
public:
    using NewCreator = std::function<std::shared_ptr<Upgrade>(eItemType itemType, int id)>;
    using InfoCreator = std::function<std::shared_ptr<Upgrade>(std::shared_ptr<UpgradeInfo> info)>;

    static void RegisterUpgrade(int id, NewCreator creator);
    static void RegisterUpgrade(int id, InfoCreator creator);
    // Whether a saved record of this id can be rebuilt.
    static bool IsRegistered(int id);
    // None, with "Unknown upgrade id: <id>" logged, for an id without a class.
    static std::shared_ptr<Upgrade> CreateUpgrade(eItemType itemType, int id);
    static std::shared_ptr<Upgrade> CreateUpgrade(std::shared_ptr<UpgradeInfo> info);
};

} // namespace morvane
