/*
 * Walks the block kinds' name table and keeps the values missing from the exclusion list, so the
 * result follows the table's order.
 */
#include "foundation/core/BlockTypeUtils.h"

#include <algorithm>

namespace morvane {

std::vector<int> BlockTypeUtils::GetBlockTypesExcluding(const std::vector<eBlockType>& excludedTypes) {
    std::vector<int> out;
    for (const auto& e : EnumNames<eBlockType>::entries)
        if (std::find(excludedTypes.begin(), excludedTypes.end(), e.value) == excludedTypes.end())
            out.push_back(int(e.value));
    return out;
}

} // namespace morvane
