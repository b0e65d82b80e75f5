/*
 * Holds the name tables of the block, buff and related enums, and the helpers that parse, merge
 * and split buff and debuff flags. Each table is reached through the EnumNames specialisation of
 * its enum, so the templates below find the right one from the type alone. Parsing turns a text
 * into a declared value or None; combine merges separate flags into one value, and separate walks
 * the table to list them again.
 */
#include "foundation/core/BlockEnums.h"

namespace morvane {

namespace {
// Row order matters here and in the debuff table: separate returns flags in the order of the rows,
// so a new flag goes in at its place by value.
constexpr EnumEntry<GameEnums::eBuff> eBuffNames[] = {
    {GameEnums::eBuff::None, "None"},
    {GameEnums::eBuff::BoostGold, "BoostGold"},
    {GameEnums::eBuff::BoostShield, "BoostShield"},
    {GameEnums::eBuff::BoostPotion, "BoostPotion"},
    {GameEnums::eBuff::BoostWeapon, "BoostWeapon"},
};
// A debuff without a row of its own would not be listed by SeparateCompositeDebuff even with its
// bit set, since only the values in the rows are tested.
constexpr EnumEntry<GameEnums::eDebuff> eDebuffNames[] = {
    {GameEnums::eDebuff::None, "None"},
    {GameEnums::eDebuff::CounterAttack, "CounterAttack"},
    {GameEnums::eDebuff::Flame, "Flame"},
    {GameEnums::eDebuff::Freeze, "Freeze"},
    {GameEnums::eDebuff::Poison, "Poison"},
    {GameEnums::eDebuff::Broken, "Broken"},
    {GameEnums::eDebuff::FireBreath, "FireBreath"},
    {GameEnums::eDebuff::Cripple, "Cripple"},
    {GameEnums::eDebuff::Shackles, "Shackles"},
    {GameEnums::eDebuff::Weak, "Weak"},
    {GameEnums::eDebuff::Fracture, "Fracture"},
    {GameEnums::eDebuff::Unfortunate, "Unfortunate"},
    {GameEnums::eDebuff::Lockdown, "Lockdown"},
};
// The texts follow the case of the enumerators, which differs between enums: "none" here, "None"
// for buffs and debuffs.
constexpr EnumEntry<GameEnums::eBlockType> eBlockTypeNames[] = {
    {GameEnums::eBlockType::none, "none"},       {GameEnums::eBlockType::coin, "coin"},
    {GameEnums::eBlockType::enemy, "enemy"},     {GameEnums::eBlockType::potion, "potion"},
    {GameEnums::eBlockType::shield, "shield"},   {GameEnums::eBlockType::sword, "sword"},
    {GameEnums::eBlockType::chain, "chain"},     {GameEnums::eBlockType::trophy, "trophy"},
    {GameEnums::eBlockType::pumpkin, "pumpkin"}, {GameEnums::eBlockType::dark_gift, "dark_gift"},
};
constexpr EnumEntry<GameEnums::eBlockState> eBlockStateNames[] = {
    {GameEnums::eBlockState::none, "none"},
    {GameEnums::eBlockState::ready, "ready"},
    {GameEnums::eBlockState::moving, "moving"},
};
// The strings match their own enumerators letter for letter, so the row "tropy" here and the row
// "trophy" in eBlockTypeNames are different texts.
constexpr EnumEntry<GameEnums::eBlockGuideDefaultBlockType> eBlockGuideDefaultBlockTypeNames[] = {
    {GameEnums::eBlockGuideDefaultBlockType::potion, "potion"},
    {GameEnums::eBlockGuideDefaultBlockType::potion_boost, "potion_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::mana_potion, "mana_potion"},
    {GameEnums::eBlockGuideDefaultBlockType::acidic_potion, "acidic_potion"},
    {GameEnums::eBlockGuideDefaultBlockType::explosive_potion, "explosive_potion"},
    {GameEnums::eBlockGuideDefaultBlockType::axe, "axe"},
    {GameEnums::eBlockGuideDefaultBlockType::axe_boost, "axe_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::broken_axe, "broken_axe"},
    {GameEnums::eBlockGuideDefaultBlockType::magic_axe, "magic_axe"},
    {GameEnums::eBlockGuideDefaultBlockType::magic_axe_boost, "magic_axe_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::arrow, "arrow"},
    {GameEnums::eBlockGuideDefaultBlockType::arrow_boost, "arrow_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::broken_arrow, "broken_arrow"},
    {GameEnums::eBlockGuideDefaultBlockType::coin, "coin"},
    {GameEnums::eBlockGuideDefaultBlockType::coin_boost, "coin_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::reliquary, "reliquary"},
    {GameEnums::eBlockGuideDefaultBlockType::shield, "shield"},
    {GameEnums::eBlockGuideDefaultBlockType::shield_boost, "shield_boost"},
    {GameEnums::eBlockGuideDefaultBlockType::broken_shield, "broken_shield"},
    {GameEnums::eBlockGuideDefaultBlockType::enemy_appear, "enemy_appear"},
    {GameEnums::eBlockGuideDefaultBlockType::enemy_ready_to_attack, "enemy_ready_to_attack"},
    {GameEnums::eBlockGuideDefaultBlockType::enemy_immune, "enemy_immune"},
    {GameEnums::eBlockGuideDefaultBlockType::mimic_groove_clone, "mimic_groove_clone"},
    {GameEnums::eBlockGuideDefaultBlockType::chain, "chain"},
    {GameEnums::eBlockGuideDefaultBlockType::tropy, "tropy"},
    {GameEnums::eBlockGuideDefaultBlockType::pumpkin, "pumpkin"},
    {GameEnums::eBlockGuideDefaultBlockType::pumpkin_minion, "pumpkin_minion"},
    {GameEnums::eBlockGuideDefaultBlockType::dark_gift, "dark_gift"},
};
constexpr EnumEntry<GameEnums::eMoverType> eMoverTypeNames[] = {
    {GameEnums::eMoverType::none, "none"},
    {GameEnums::eMoverType::coin, "coin"},
    {GameEnums::eMoverType::shield, "shield"},
    {GameEnums::eMoverType::potion, "potion"},
    {GameEnums::eMoverType::mana_potion, "mana_potion"},
    {GameEnums::eMoverType::exp, "exp"},
    {GameEnums::eMoverType::acidic_potion, "acidic_potion"},
    {GameEnums::eMoverType::pumpkin, "pumpkin"},
};
constexpr EnumEntry<GameEnums::ePotionType> ePotionTypeNames[] = {
    {GameEnums::ePotionType::Health, "Health"},
    {GameEnums::ePotionType::Acidic, "Acidic"},
    {GameEnums::ePotionType::Explosive, "Explosive"},
    {GameEnums::ePotionType::Mana, "Mana"},
    {GameEnums::ePotionType::Exp, "Exp"},
    {GameEnums::ePotionType::Pumpkin, "Pumpkin"},
};
constexpr EnumEntry<GameEnums::eWeaponType> eWeaponTypeNames[] = {
    {GameEnums::eWeaponType::nonw, "nonw"},
    {GameEnums::eWeaponType::sword, "sword"},
    {GameEnums::eWeaponType::arrow, "arrow"},
    {GameEnums::eWeaponType::magic_sword, "magic_sword"},
};
} // namespace

// Each span views an array with static storage, so it stays valid for the whole run, and it takes
// its length from the rows. A row added above needs no change here, while a new enum needs both a
// table and a definition like these.
const std::span<const EnumEntry<GameEnums::eBuff>> EnumNames<GameEnums::eBuff>::entries{eBuffNames};
const std::span<const EnumEntry<GameEnums::eDebuff>> EnumNames<GameEnums::eDebuff>::entries{eDebuffNames};
const std::span<const EnumEntry<GameEnums::eBlockType>> EnumNames<GameEnums::eBlockType>::entries{
    eBlockTypeNames};
const std::span<const EnumEntry<GameEnums::eBlockState>> EnumNames<GameEnums::eBlockState>::entries{
    eBlockStateNames};
const std::span<const EnumEntry<GameEnums::eBlockGuideDefaultBlockType>>
    EnumNames<GameEnums::eBlockGuideDefaultBlockType>::entries{eBlockGuideDefaultBlockTypeNames};
const std::span<const EnumEntry<GameEnums::eMoverType>> EnumNames<GameEnums::eMoverType>::entries{
    eMoverTypeNames};
const std::span<const EnumEntry<GameEnums::ePotionType>> EnumNames<GameEnums::ePotionType>::entries{
    ePotionTypeNames};
const std::span<const EnumEntry<GameEnums::eWeaponType>> EnumNames<GameEnums::eWeaponType>::entries{
    eWeaponTypeNames};

namespace GameEnums {
namespace {
// Gives the fallback both when the text does not parse and when it parses to a value the enum does
// not declare. The order of the two tests matters, because an empty result must not be
// dereferenced. E is deduced from the arguments, so the type of the fallback selects the enum.
template <class E> E fromStringDeclared(std::string_view text, E fallback) {
    auto parsed = ParseEnum<E>(text);
    if (!parsed || !IsDefined(*parsed))
        return fallback;
    return *parsed;
}
// Tests each row against the bits of the composite. With flags of 1, 2 and 4, a composite of 5
// gives the rows for 1 and 4. Bits that no row covers are left out, and a composite of 0 gives an
// empty list.
template <class E> std::vector<E> separate(E composite) {
    std::vector<E> out;
    for (const auto& e : EnumNames<E>::entries) {
        // A zero-valued row has no bit to test, so it is never listed.
        if (int(e.value) == 0)
            continue;
        if ((int(composite) & int(e.value)) != 0)
            out.push_back(e.value);
    }
    return out; // the tables are in ascending order of value
}
// Uses OR instead of a sum, so a repeated flag counts once: 4 and 4 stay 4, where adding would
// give 8. An empty list gives the zero value.
template <class E> E combine(const std::vector<E>& parts) {
    int v = 0;
    for (E p : parts)
        v |= int(p);
    return E(v);
}
} // namespace

// An unknown name gives None, the same answer as the text "None", so callers cannot tell the two
// apart.
eBuff GetBuffFromString(std::string_view buffName) {
    return fromStringDeclared(buffName, eBuff::None);
}
eDebuff GetDebuffFromString(std::string_view debuffName) {
    return fromStringDeclared(debuffName, eDebuff::None);
}
// The arguments are left as they are, so the caller has to store the result.
eBuff AddBuff(eBuff current, eBuff added) {
    return current | added;
}
eDebuff AddDebuff(eDebuff current, eDebuff added) {
    return current | added;
}
// Splitting a value made by CombineSeparateBuff gives its flags in table order, without the order
// or repeats of the list that went in.
std::vector<eBuff> SeparateCompositeBuff(eBuff composite) {
    return separate(composite);
}
std::vector<eDebuff> SeparateCompositeDebuff(eDebuff composite) {
    return separate(composite);
}
eBuff CombineSeparateBuff(const std::vector<eBuff>& buffs) {
    return combine(buffs);
}
eDebuff CombineSeparateDebuff(const std::vector<eDebuff>& debuffs) {
    return combine(debuffs);
}
} // namespace GameEnums

} // namespace morvane
