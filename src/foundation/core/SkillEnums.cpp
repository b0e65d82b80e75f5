/*
 * Builds the skill name tables, taking active and passive skills from the same macro lists that
 * generate their enumerators, so names and values cannot drift apart.
 */
#include "foundation/core/SkillEnums.h"

namespace morvane {

namespace {
// NONE is written by hand because the header also declares it outside the list. It is 0 here but
// -1 for passive skills.
constexpr EnumEntry<GameEnums::eSkill> eSkillNames[] = {
    {GameEnums::eSkill::NONE, "NONE"}, // then each of the list
#define MORVANE_ID_NAME(name, id) {GameEnums::eSkill::name, #name},
    MORVANE_ACTIVE_SKILLS(MORVANE_ID_NAME)
#undef MORVANE_ID_NAME
};
constexpr EnumEntry<GameEnums::ePassiveSkill> ePassiveSkillNames[] = {
    {GameEnums::ePassiveSkill::NONE, "NONE"}, // then each of the list
#define MORVANE_ID_NAME(name, id) {GameEnums::ePassiveSkill::name, #name},
    MORVANE_PASSIVE_SKILLS(MORVANE_ID_NAME)
#undef MORVANE_ID_NAME
};
// This small enumeration has no macro list, so its rows are kept in step by hand.
constexpr EnumEntry<eSkillType> eSkillTypeNames[] = {
    {eSkillType::none, "none"},
    {eSkillType::passive, "passive"},
    {eSkillType::active, "active"},
    {eSkillType::scroll, "scroll"},
};
} // namespace

const std::span<const EnumEntry<GameEnums::eSkill>> EnumNames<GameEnums::eSkill>::entries{eSkillNames};
const std::span<const EnumEntry<GameEnums::ePassiveSkill>> EnumNames<GameEnums::ePassiveSkill>::entries{
    ePassiveSkillNames};
const std::span<const EnumEntry<eSkillType>> EnumNames<eSkillType>::entries{eSkillTypeNames};

} // namespace morvane
