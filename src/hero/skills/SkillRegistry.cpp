/*
 * Finds the factory for a skill id in a static table that fills itself on first use. Registration
 * and lookup both go through creators(), which calls RegisterGameSkills when the table is not yet
 * filled, and so again after a reset. The two CreateSkill overloads each search their own map, and
 * an id may be present in one and absent from the other.
 */
#include "hero/skills/SkillRegistry.h"

#include <map>

#include "foundation/core/Debug.h"
#include "hero/Character.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane {
namespace {

struct Creators {
    std::map<int, SkillRegistry::FromId> skillCreatorsFromId;
    std::map<int, SkillRegistry::FromInfo> skillCreatorsFromInfo;
    bool filled = false;
};

// ResetForTests uses this direct access, so that a reset does not fill the table first.
Creators& table() {
    static Creators creators;
    return creators;
}

Creators& creators() {
    // A static initialiser runs once, so the reset hook is registered a single time however often
    // the table is refilled.
    static const bool registered =
        platform::Singletons::Register("SkillRegistry", &SkillRegistry::ResetForTests);
    (void)registered;
    Creators& t = table();
    if (!t.filled) {
        // The flag is set before the call because the Register functions come back through
        // creators(); with it still false, a registration made there would recurse without end.
        t.filled = true;
        RegisterGameSkills();
    }
    return t;
}

} // namespace

void SkillRegistry::RegisterSkillFromId(int id, FromId creator) {
    // A second registration of an id replaces the first.
    creators().skillCreatorsFromId[id] = std::move(creator);
}

void SkillRegistry::RegisterSkillFromInfo(int id, FromInfo creator) {
    creators().skillCreatorsFromInfo[id] = std::move(creator);
}

bool SkillRegistry::IsRegistered(int id) {
    return creators().skillCreatorsFromInfo.count(id) != 0;
}

std::shared_ptr<Skill> SkillRegistry::CreateSkill(int id) {
    auto& map = creators().skillCreatorsFromId;
    auto it = map.find(id);
    if (it == map.end()) {
        Debug::LogError("Unknown skill id: " + std::to_string(id));
        return nullptr;
    }
    std::shared_ptr<Skill> skill = it->second(id);
    if (skill) {
        std::shared_ptr<Character> hero = Character::Current();
        Debug::Log(platform::format("<color=lime>skill: {0}, reduceCooldown: {1}</color>", skill->data->name,
                                    hero ? hero->GetReduceCooldown() : 0));
    }
    return skill;
}

std::shared_ptr<Skill> SkillRegistry::CreateSkill(std::shared_ptr<SkillInfo> info) {
    if (!info) {
        Debug::LogError("CreateSkill: no skill record.");
        return nullptr;
    }
    auto& map = creators().skillCreatorsFromInfo;
    auto it = map.find(info->id);
    if (it == map.end()) {
        Debug::LogError("Unknown skill id: " + std::to_string(info->id));
        return nullptr;
    }
    // The charge is read before the record is moved and written back afterwards, so a constructor
    // that changes cool cannot alter the saved value.
    const int cool = info->cool;
    std::shared_ptr<Skill> skill = it->second(std::move(info));
    if (skill)
        skill->SetCool(cool);
    return skill;
}

void SkillRegistry::ResetForTests() {
    Creators& t = table();
    t.skillCreatorsFromId.clear();
    t.skillCreatorsFromInfo.clear();
    t.filled = false;
}

} // namespace morvane
