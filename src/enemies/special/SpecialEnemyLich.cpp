#include "enemies/special/SpecialEnemyLich.h"

#include "board/Board.h"
#include "board/BoardServices.h"
#include "foundation/core/Debug.h"
#include "platform/Text.h"

namespace morvane {

BlockBehaviour* SpecialEnemyLich::BecomeReliquary() {
    const int generation = BlockInfo()->countOfReliquary;
    Debug::Log(
        platform::format("<color=#FFF27F>성물함이 되었습니다. [BecomeReliquary] {0}</color>", generation));
    auto record = std::make_shared<CoinBlockInfo>();
    record->row = Row();
    record->col = Col();
    record->blockType = static_cast<int>(eBlockType::coin);
    record->isReliquary = true;
    record->countOfReliquary = generation;
    IReliquaryRebuilder* reliquaries = BoardServices::reliquaries.Get();
    if (!reliquaries) {
        Debug::LogError("BecomeReliquary: no reliquary maker is installed; the Lich stays dead.");
        return nullptr;
    }
    reliquaries->CreateReliquary(record);
    return Board::Instance().GetBlockBehaviour(record->row, record->col);
}

} // namespace morvane
