#include "hero/skills/SkillRegistry.h"

namespace morvane {

// The skill classes are registered here, in id order, as they are written.
void RegisterGameSkills() {}

} // namespace morvane
