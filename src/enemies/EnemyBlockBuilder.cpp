/*
 * Turns an enemy record into the model class registered for its enemyType, strictly through Build
 * or with a fallback to a regular enemy through BuildFromSave.
 */
#include <stdexcept>
#include <string>

#include "enemies/EnemyBlock.h"
#include "enemies/special/EnemyKindRegistry.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EnumNames.h"
#include "foundation/data/DataManager.h"

namespace morvane {

EnemyBlock::EnemyBlockBuilder::EnemyBlockBuilder(std::shared_ptr<EnemyBlockInfo> enemyBlockInfo)
    : BlockInfo(std::move(enemyBlockInfo)), enemyConstructors(EnemyKindRegistry()) {}

std::shared_ptr<EnemyBlock> EnemyBlock::EnemyBlockBuilder::Build() const {
    if (!BlockInfo)
        throw std::invalid_argument("EnemyBlockBuilder: no record to build from.");
    const eEnemyType type = static_cast<eEnemyType>(BlockInfo->enemyType);
    auto it = enemyConstructors.find(type);
    if (it == enemyConstructors.end())
        throw std::invalid_argument("잘못된 적 타입입니다: " + EnumToString(type));
    return it->second(BlockInfo);
}

std::shared_ptr<EnemyBlock> EnemyBlock::EnemyBlockBuilder::BuildFromSave() const {
    try {
        // Exceptions thrown by the kind's own constructor function land in the same handler as an
        // unknown type.
        return Build();
    } catch (const std::exception& e) {
        // A damaged or foreign save: the cell keeps its numbers as a plain skull.
        Debug::LogError(std::string("Saved enemy cell rebuilt as a regular enemy: ") + e.what());
    }
    // With no record there are no numbers to keep, so the caller gets null and must check for it.
    if (!BlockInfo)
        return nullptr;
    EnemyBlockInfo& info = *BlockInfo;
    // The shared record itself is rewritten, so its type and the model built from it agree from
    // here on.
    info.id = 0;
    info.enemyType = static_cast<int>(eEnemyType::Regular);
    info.isRare = false;
    return enemyConstructors.at(eEnemyType::Regular)(BlockInfo);
}

} // namespace morvane
