/*
 * Converts the board's enemies to swords and completes within the same call, with no waiting.
 */
#include "hero/skills/SkillDisarm.h"

#include "board/Board.h"
#include "foundation/core/Debug.h"

namespace morvane {

void SkillDisarm::Execute() {
    board().ConvertAllEnemyToSword();
    Complete();
}

void SkillDisarmSword::Execute() {
    Debug::Log("SkillDisarmSword Execute");
    SkillDisarm::Execute();
}

} // namespace morvane
