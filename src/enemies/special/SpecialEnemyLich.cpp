/*
 * Builds a coin record for the Lich's cell, marks it as a reliquary and has the block made from
 * it.
 */
#include "enemies/special/SpecialEnemyLich.h"

#include "board/BlockBehaviour.h"
#include "enemies/Reliquary.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace morvane {

Reliquary* SpecialEnemyLich::BecomeReliquary() {
    // The generation travels with the coin, so the count is not lost when the Lich goes.
    const int generation = BlockInfo()->countOfReliquary;
    Debug::Log(
        platform::format("<color=#FFF27F>성물함이 되었습니다. [BecomeReliquary] {0}</color>", generation));
    auto record = std::make_shared<CoinBlockInfo>();
    record->row = Row();
    record->col = Col();
    record->blockType = static_cast<int>(eBlockType::coin);
    record->isReliquary = true;
    record->countOfReliquary = generation;
    BlockBehaviour* view = Reliquary::CreateReliquary(record);
    return view ? view->getComponent<Reliquary>() : nullptr;
}

} // namespace morvane
