/*
 * Lowers the countdown each special turn and, once it runs out, strips a random upgrade from the
 * hero's equipment.
 */
#include "enemies/special/SpecialEnemyDevourer.h"

#include "board/BlockBehaviour.h"
#include "enemies/EnemyTurnServices.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyDevourer::SpecialAction() {
    if (CountDown(true) > 0) {
        SpecialActionComplete();
        return;
    }
    DevourUpgrade();
    // The count restarts even when there was nothing to eat, and field, record and shown number
    // are set together so that they agree.
    countdown = 5;
    BlockInfo()->countdown = countdown;
    if (BlockBehaviour* block = OwnBlock())
        block->ShowCountdown(countdown);
    SpecialActionComplete();
}

void SpecialEnemyDevourer::DevourUpgrade() {
    const auto hero = Character::Current();
    if (!hero)
        return;
    // Items without upgrades are left out, so the second draw below has something to pick from.
    std::vector<std::shared_ptr<IItem>> upgraded;
    for (const auto& item : hero->GetEquipments())
        if (item && !item->GetUpgrades().empty())
            upgraded.push_back(item);
    if (upgraded.empty())
        return;
    const auto& item = upgraded[size_t(platform::Random::Range(0, int(upgraded.size())))];
    const auto& upgrades = item->GetUpgrades();
    // The id is copied before the removal, since the text still needs it once the upgrade is gone.
    const int id = upgrades[size_t(platform::Random::Range(0, int(upgrades.size())))]->Id();
    item->RemoveUpgrade(id);
    BlockBehaviour* own = OwnBlock();
    if (own)
        EnemyTurnServices::TextsOrSilent().ShowDevourerText(*own, item->GetItemType(), id);
    // A cooldown-reduction upgrade may have gone with it.
    SkillSlotManager::Instance().UpdateAllCooldownTextUI();
}

} // namespace morvane
