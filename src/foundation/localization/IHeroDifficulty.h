#pragma once
#include <optional>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// The difficulty of the current hero, for the texts that name it; the game state above installs
// itself in LocalizationManager::HeroDifficulty().
class IHeroDifficulty {
public:
    virtual ~IHeroDifficulty() = default;
    // None when there is no hero.
    virtual std::optional<eDifficulty> CurrentHeroDifficulty() const = 0;
};

} // namespace morvane
