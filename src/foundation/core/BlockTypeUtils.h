#pragma once
#include <vector>

#include "foundation/core/BlockEnums.h"

namespace morvane {

class BlockTypeUtils {
public:
    // Every block kind (none included) not in the list, as numbers, in declaration order.
    static std::vector<int> GetBlockTypesExcluding(const std::vector<eBlockType>& excludedTypes);
};

} // namespace morvane
