#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "platform/JsonRecord.h"

namespace morvane {

// A skill the hero holds; the live skill holds this very record.
struct SkillInfo {
    int id = 0;
    int level = 0;
    eSkillType skillType{}; // passive
    int cool = 0;
    int cooldown = 0;
    int slotIndex = 0;

    SkillInfo() = default; // for reading; equals the constructor given the file's values
    SkillInfo(int id, int level, eSkillType skillType, int cooldown, int slotIndex)
        : id(id), level(level), skillType(skillType), cooldown(cooldown), slotIndex(slotIndex) {}
    std::shared_ptr<SkillInfo> DeepCopy() const { return std::make_shared<SkillInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("level", level);
        io("skillType", skillType);
        io("cool", cool);
        io("cooldown", cooldown);
        io("slotIndex", slotIndex);
    }
};

// One skill of a class's pool.
struct SkillPoolInfo {
    int id = 0;
    int dragableId = -1; // the skill the player put in this place on the edit screen

    SkillPoolInfo() = default;
    explicit SkillPoolInfo(int id) : id(id) {}
    std::shared_ptr<SkillPoolInfo> DeepCopy() const { return std::make_shared<SkillPoolInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("dragableId", dragableId);
    }
};

} // namespace morvane
