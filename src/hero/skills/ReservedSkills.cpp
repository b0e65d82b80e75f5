/*
 * Using a reserving skill logs its line, if it has one, hands itself to the board for later and
 * completes.
 */
#include "hero/skills/ReservedSkills.h"

#include <string>

#include "board/Board.h"
#include "foundation/core/Debug.h"

namespace morvane {

void ReservingSkill::Execute() {
    const std::string line = UseLine();
    if (!line.empty())
        Debug::Log(line == "Reserve skill" ? line + " " + data->name : line);
    board().ReserveSkill(eSkill(Id()), Self(), data->name);
    Complete();
}

} // namespace morvane
