#include "enemies/EnemyTurnServices.h"

namespace morvane {

Slot<IEnemyTurnHud>& EnemyTurnServices::Hud() {
    static Slot<IEnemyTurnHud> slot;
    return slot;
}

Slot<IRewardMoverGenerator>& EnemyTurnServices::Movers() {
    static Slot<IRewardMoverGenerator> slot;
    return slot;
}

Slot<IEnemyTurnTutorials>& EnemyTurnServices::Tutorials() {
    static Slot<IEnemyTurnTutorials> slot;
    return slot;
}

} // namespace morvane
