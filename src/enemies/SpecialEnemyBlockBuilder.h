#pragma once
#include "enemies/EnemyBlock.h"

namespace morvane {

// The builder the game uses for special enemies and for some regular ones the board makes.
class SpecialEnemyBlockBuilder : public EnemyBlock::EnemyBlockBuilder {
public:
    using EnemyBlock::EnemyBlockBuilder::EnemyBlockBuilder;
};

} // namespace morvane
