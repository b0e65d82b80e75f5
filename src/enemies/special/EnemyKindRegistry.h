#pragma once
#include <map>

#include "enemies/EnemyBlock.h"

namespace morvane {

// The forty enemy kinds, Regular and the thirty-nine special ones, each with its model class.
const std::map<eEnemyType, EnemyBlock::EnemyBlockBuilder::Constructor>& EnemyKindRegistry();

} // namespace morvane
