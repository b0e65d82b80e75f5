/*
 * Defines the static slots, empty until a higher layer installs into them; the board reads its
 * services here.
 */
#include "board/BoardServices.h"

namespace morvane {

Slot<IEnemyBlockBuilder> BoardServices::enemyBuilder;
Slot<ISpecialEnemyRegistry> BoardServices::specialEnemies;
Slot<IReliquaryRebuilder> BoardServices::reliquaries;
Slot<ILichReliquaries> BoardServices::lichReliquaries;
Slot<IBlockCombatTexts> BoardServices::combatTexts;

} // namespace morvane
