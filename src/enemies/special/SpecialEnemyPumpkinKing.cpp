/*
 * Passes the stored damage, armour and health on to up to three living enemies when its owner
 * dies, random keys deciding who receives them.
 */
#include "enemies/special/SpecialEnemyPumpkinKing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "enemies/EnemyServices.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyPumpkinKing::Distribute() {
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        return;
    // Only those the killing move leaves alive: the preview holds what the move leaves them.
    std::vector<std::pair<float, EnemyBlock*>> keyed;
    // The dying enemy itself may still be in the list and must not inherit its own stats.
    for (EnemyBlock* enemy : board->GetAllEnemyBlocks())
        if (enemy && enemy != this && enemy->expectedHp > 0 && !enemy->IsDead())
            keyed.emplace_back(platform::Random::global().value(), enemy);
    if (keyed.empty())
        return;
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const PumpkinKingEnemyBlockInfo& info = *pumpkinKingInfo;
    const int d = info.distributeDamage, a = info.distributeArmor, h = info.distributeHealth;
    // With damage 2, armour 3 and health 4, three enemies get one stat each, two get 2 and 3
    // against 4, and a lone one gets everything.
    if (keyed.size() >= 3) {
        keyed[0].second->AddStats(d, 0, 0);
        keyed[1].second->AddStats(0, a, 0);
        keyed[2].second->AddStats(0, 0, h);
    } else if (keyed.size() == 2) {
        const bool firstTakesAttack = platform::Random::global().value() > 0.5f;
        EnemyBlock* attack = firstTakesAttack ? keyed[0].second : keyed[1].second;
        EnemyBlock* health = firstTakesAttack ? keyed[1].second : keyed[0].second;
        attack->AddStats(d, a, 0);
        health->AddStats(0, 0, h);
    } else {
        keyed[0].second->AddStats(d, a, h);
    }
    // The receivers stand first in the list, so the effect reaches at most three.
    for (size_t i = 0; i < keyed.size() && i < 3; ++i)
        CreateFxAt(keyed[i].second->GetBehaviour(), "PowerUp");
}

} // namespace morvane
