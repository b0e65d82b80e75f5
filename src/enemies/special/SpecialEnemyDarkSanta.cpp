/*
 * Asks the board how many blocks could become a dark gift and has it change one drawn below that
 * count, if any.
 */
#include "enemies/special/SpecialEnemyDarkSanta.h"

#include "enemies/EnemyServices.h"
#include "platform/Random.h"

namespace morvane {

void SpecialEnemyDarkSanta::OnSurviveHit() {
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        return;
    const int count = board->CountDarkGiftCandidates();
    if (count <= 0)
        return;
    board->ChangeToDarkGift(platform::Random::global().Range(0, count));
}

} // namespace morvane
