/*
 * Picks one of the board's health potions at random and switches its type to acidic; with no
 * potion there the ready turn passes without effect.
 */
#include "enemies/special/SpecialEnemyAcidic.h"

#include "enemies/EnemyServices.h"

#include "board/Block.h"
#include "board/Board.h"
#include "foundation/core/BlockEnums.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyAcidic::ChangeHealthPotionToAcidic() {
    const std::vector<BlockBehaviour*> potions = Board::Instance().GetAllHealthPotionBlockBehaviours();
    if (potions.empty())
        return;
    BlockBehaviour* chosen = potions[size_t(platform::Random::Range(0, int(potions.size())))];
    // A chosen view whose block is not a PotionBlock is left as it is.
    if (auto* potion = dynamic_cast<PotionBlock*>(chosen->GetBlock()))
        potion->SetPotionType(ePotionType::Acidic);
}

} // namespace morvane
