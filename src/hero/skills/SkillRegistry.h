#pragma once
#include <functional>
#include <memory>

#include "hero/skills/Skill.h"

namespace morvane {

// Skill ids to their classes, one table for new skills and one for saved records.
class SkillRegistry {
public:
    using FromId = std::function<std::shared_ptr<Skill>(int id)>;
    using FromInfo = std::function<std::shared_ptr<Skill>(std::shared_ptr<SkillInfo> info)>;

    static void RegisterSkillFromId(int id, FromId creator);
    static void RegisterSkillFromInfo(int id, FromInfo creator);
    // Whether a saved record of this id can be rebuilt.
    static bool IsRegistered(int id);
    // Null, with "Unknown skill id: <id>" logged, for an id without a class.
    static std::shared_ptr<Skill> CreateSkill(int id);
    // A skill on that very record; the saved charge stands.
    static std::shared_ptr<Skill> CreateSkill(std::shared_ptr<SkillInfo> info);

    static void ResetForTests();
};

// Registers the game's skill classes; called once when the registry is first used.
void RegisterGameSkills();

} // namespace morvane
