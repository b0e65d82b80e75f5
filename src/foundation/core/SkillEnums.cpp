#include "foundation/core/SkillEnums.h"

namespace morvane {

namespace {
constexpr EnumEntry<GameEnums::eSkill> eSkillNames[] = {
    {GameEnums::eSkill::NONE, "NONE"},
    {GameEnums::eSkill::BOOST_DAMAGE, "BOOST_DAMAGE"},
    {GameEnums::eSkill::BOOST_HEALTH, "BOOST_HEALTH"},
    {GameEnums::eSkill::COUNTERATTACK, "COUNTERATTACK"},
    {GameEnums::eSkill::DAZZLE, "DAZZLE"},
    {GameEnums::eSkill::EARTHQUAKE, "EARTHQUAKE"},
    {GameEnums::eSkill::ENCHANT, "ENCHANT"},
    {GameEnums::eSkill::EXPLOSIVE_ARMOR, "EXPLOSIVE_ARMOR"},
    {GameEnums::eSkill::EXPLOSIVE_POTION, "EXPLOSIVE_POTION"},
    {GameEnums::eSkill::FIREBALL, "FIREBALL"},
    {GameEnums::eSkill::FREEZE, "FREEZE"},
    {GameEnums::eSkill::GOLDEN_TOUCH, "GOLDEN_TOUCH"},
    {GameEnums::eSkill::HEAL, "HEAL"},
    {GameEnums::eSkill::MANA_POTION, "MANA_POTION"},
    {GameEnums::eSkill::REPAIR, "REPAIR"},
    {GameEnums::eSkill::SCAVENGE, "SCAVENGE"},
    {GameEnums::eSkill::SHATTER, "SHATTER"},
    {GameEnums::eSkill::SKILL_ELIXIR, "SKILL_ELIXIR"},
    {GameEnums::eSkill::STEAL, "STEAL"},
    {GameEnums::eSkill::TELEPORT, "TELEPORT"},
    {GameEnums::eSkill::TRAP, "TRAP"},
    {GameEnums::eSkill::TRASURE_CHAMBER, "TRASURE_CHAMBER"},
    {GameEnums::eSkill::TRASURE, "TRASURE"},
    {GameEnums::eSkill::SLASH, "SLASH"},
    {GameEnums::eSkill::BOOST_ARMOR, "BOOST_ARMOR"},
    {GameEnums::eSkill::BOOST_GOLD, "BOOST_GOLD"},
    {GameEnums::eSkill::DISARM, "DISARM"},
    {GameEnums::eSkill::BIG_GAME_HUNTER, "BIG_GAME_HUNTER"},
    {GameEnums::eSkill::BANISH, "BANISH"},
    {GameEnums::eSkill::EXORCISE, "EXORCISE"},
    {GameEnums::eSkill::MAGIC_SWORD, "MAGIC_SWORD"},
    {GameEnums::eSkill::CHARGE, "CHARGE"},
    {GameEnums::eSkill::VOLLERY, "VOLLERY"},
    {GameEnums::eSkill::WISH, "WISH"},
    {GameEnums::eSkill::BERSERK, "BERSERK"},
    {GameEnums::eSkill::RUNE, "RUNE"},
    {GameEnums::eSkill::GREED, "GREED"},
    {GameEnums::eSkill::LAST_STAND, "LAST_STAND"},
    {GameEnums::eSkill::HASTE, "HASTE"},
    {GameEnums::eSkill::MASOCHISM, "MASOCHISM"},
};
constexpr EnumEntry<GameEnums::ePassiveSkill> ePassiveSkillNames[] = {
    {GameEnums::ePassiveSkill::NONE, "NONE"},
    {GameEnums::ePassiveSkill::Charisma, "Charisma"},
    {GameEnums::ePassiveSkill::WeaponDamage, "WeaponDamage"},
    {GameEnums::ePassiveSkill::Defense, "Defense"},
    {GameEnums::ePassiveSkill::Dexterity, "Dexterity"},
    {GameEnums::ePassiveSkill::Luck, "Luck"},
    {GameEnums::ePassiveSkill::Strength, "Strength"},
    {GameEnums::ePassiveSkill::Vitality, "Vitality"},
};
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
