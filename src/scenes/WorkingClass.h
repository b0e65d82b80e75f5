#pragma once
#include <array>
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Image;
}

namespace morvane {

class Home_UIFlaskCell;
struct UnlockedClassInfo;

// The class the home and edit screens set up: the live entry of the saved game's unlocked
// classes, shared with it, so every edit is in the saved game at once.
namespace working_class {

// The entry of a class type; else the Adventurer's (a class locked or unknown meanwhile), made
// when the saved game lacks it; else none. Becomes GameManager's working class.
std::shared_ptr<UnlockedClassInfo> Select(eClassType classType);
// The race a run of the class takes: the override race when set, else its own.
eRaceType EffectiveRace(const UnlockedClassInfo& info);
// A slot keeps a flask only as a full perk-and-flaw pair: a slot without a flaw, or an open one
// without a perk, is emptied.
void TidyFlaskSlots(UnlockedClassInfo& info);

// The summary both screens show of a class.
void ShowClassPicture(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info);
void ShowRacePicture(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info);
// Each cell of a slot locked, or cleared and showing its perk and flaw; the home screen shows an
// Adventurer's four as locked whatever they hold.
void ShowFlaskSlots(const std::array<platform::Handle<Home_UIFlaskCell>, 4>& cells,
                    const UnlockedClassInfo* info, bool adventurerLocked);
// The class's own first skill (the class-skill table's first row of the class), not its pool.
void ShowFirstClassSkill(const platform::Handle<platform::Image>& image, const UnlockedClassInfo* info);

} // namespace working_class
} // namespace morvane
