// The hero's derived statistics: each starts from the class row, adds the equipped items (their
// own value where one counts, then each upgrade), the passive skills, then the flask and debuff
// adjustments and last the developer offsets. Recomputed on every call.
#include <cmath>
#include <cstdint>

#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "hero/Character.h"
#include "hero/StatOffsets.h"
#include "hero/skills/Skill.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Text.h"

namespace morvane {
namespace {

// Converted once here because EnemyOnBoard is called with a plain number in GetArmorDurability.
constexpr int kDefiler = int(eEnemyType::Defiler);

// Sums wrap like the game's 32-bit figures instead of overflowing on a damaged save.
int wrap(int64_t value) {
    // Keeps the low 32 bits and reads them as signed, so 2147483648 becomes -2147483648 while -1
    // stays -1. The getters that return int pass their total through here as the last step.
    return int(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Item's own value (when the statistic has one), then its upgrades, for every equipped item.
template <class Own, class Up>
int64_t itemsSum(const std::vector<std::shared_ptr<IItem>>& items, Own own, Up up) {
    // The total is held in 64 bits so that large figures can be added up in full; the caller cuts
    // the result to 32 bits once, at the end.
    int64_t sum = 0;
    for (const auto& item : items) {
        // A null entry in the equipment list adds nothing, and a null upgrade is passed over in
        // the same way below.
        if (!item)
            continue;
        sum += own(*item);
        for (const auto& upgrade : item->GetUpgrades())
            if (upgrade)
                sum += up(*upgrade);
    }
    return sum;
}

// For statistics that an item raises only through its upgrades: the own value is a constant 0, so
// the walk and its null checks stay in itemsSum.
template <class Up> int64_t upgradesSum(const std::vector<std::shared_ptr<IItem>>& items, Up up) {
    return itemsSum(
        items, [](const IItem&) { return 0; }, up);
}

// The fractional counterpart of upgradesSum. It begins at the class figure passed as start and
// adds each upgrade in list order, so fractions such as 0.25 survive where a whole-number sum
// would drop them.
template <class Up> float upgradesSumF(const std::vector<std::shared_ptr<IItem>>& items, float start, Up up) {
    float sum = start;
    for (const auto& item : items)
        if (item)
            for (const auto& upgrade : item->GetUpgrades())
                if (upgrade)
                    sum += up(*upgrade);
    return sum;
}

// The type is tested even though callers pass the hero's passive list: a null entry or a skill of
// another type adds nothing.
template <class Get> int64_t skillsSum(const std::vector<std::shared_ptr<Skill>>& skills, Get get) {
    int64_t sum = 0;
    for (const auto& skill : skills)
        if (skill && skill->SkillType() == eSkillType::passive)
            sum += get(*skill);
    return sum;
}

// A debuff's reduction with a floor: value - stack x perStack, and below `floor` the floor.
int64_t reduced(int64_t value, const std::shared_ptr<Debuff>& debuff, int perStack, int64_t floor,
                bool inclusive) {
    // The floor belongs to the debuff: with none held, the value goes back untouched, even when it
    // is below the floor.
    if (!debuff)
        return value;
    // Widened before the multiplication, so a very large stack cannot overflow the product in 32
    // bits.
    value -= int64_t(perStack) * debuff->Stack;
    if (inclusive ? value <= floor : value < floor)
        value = floor;
    return value;
}

} // namespace

// Adds up the class row, each item's own health with its upgrades, and the passive skills, then
// moves the sum by the flasks. A row of 50 with an accessory worth 10 and the Tough perk gives 70.
// Holding both Tough and Frail cancels out.
int Character::GetMaxHealth() const {
    int64_t v = classData->max_health;
    v += itemsSum(
        equipments, [](const IItem& i) { return i.GetMaxHealth(); },
        [](const morvane::Upgrade& u) { return u.GetMaxHealth(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetMaxHealth(); });
    if (HasFlask(eFlaskType::Perk, eFlask::Tough))
        v += 10;
    if (HasFlask(eFlaskType::Flaw, eFlask::Frail))
        v -= 10;
    // Both offsets join before the single wrap. No lower limit is applied, so a large negative
    // offset can return zero or less.
    return wrap(v + MaxHealthForTest + StatOffsets::optionalMaxHealth);
}

int Character::GetMaxArmor() const {
    int64_t v = classData->max_armor;
    v += itemsSum(
        equipments, [](const IItem& i) { return i.GetDefense(); },
        [](const morvane::Upgrade& u) { return u.GetDefense(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetDefense(); });
    // Armour kept in the character's own record counts on top of class and equipment. It joins
    // before Slim and Fracture, so both lower it too.
    v += characterInfo->maxArmor;
    if (HasFlask(eFlaskType::Flaw, eFlask::Slim))
        v -= 1;
    // Must follow Slim, so that the floor holds for the two together: 5 armour with Slim and a
    // Fracture stack of 2 gives 2, while a stack of 6 gives -2 and so 1. The offsets below come
    // after the floor and can still take the result under 1.
    v = reduced(v, GetDebuff(eDebuff::Fracture), 1, 1, false);
    return wrap(v + MaxArmorForTest + StatOffsets::optionalMaxArmor);
}

// No flask or debuff takes part here: the Strong perk and the Weak debuff act on base damage
// instead.
int Character::GetWeaponDamage() const {
    int64_t v = classData->weapon_damage;
    v += itemsSum(
        equipments, [](const IItem& i) { return i.GetWeaponDamage(); },
        [](const morvane::Upgrade& u) { return u.GetWeaponDamage(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetWeaponDamage(); });
    return wrap(v + StatOffsets::optionalWeaponDamage);
}

int Character::GetBaseDamage() const {
    int64_t v = classData->base_damage;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetBaseDamage(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetBaseDamage(); });
    if (HasFlask(eFlaskType::Perk, eFlask::Strong))
        v += 1;
    // Only the presence of Weak counts, not its stack. The halving comes after Strong, so the
    // perk's point is halved as well. In the default rounding mode nearbyint sends a half to the
    // even neighbour: 5 gives 2.5 and then 2, while 7 gives 3.5 and then 4.
    if (GetDebuff(eDebuff::Weak))
        v = int64_t(std::nearbyint(float(wrap(v)) * 0.5f));
    // Added after the halving, so the offset counts in full even while Weak is held.
    return wrap(v + StatOffsets::optionalBaseDamage);
}

// The two sums are kept apart only so that the log line can show them. Each call writes that line,
// so calling this often fills the log. Flasks, debuffs and developer offsets do not enter.
int Character::GetStrength() const {
    const int64_t fromUpgrades =
        upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetStrength(); });
    const int64_t fromSkills = skillsSum(passiveSkills, [](const Skill& s) { return s.GetStrength(); });
    // Wrapped before logging, so the logged total is the very number returned.
    const int total = wrap(classData->strength + fromUpgrades + fromSkills);
    Debug::Log(platform::format("Strength: class {0}, skills {1}, upgrades {2}, total {3}",
                                classData->strength, wrap(fromSkills), wrap(fromUpgrades), total));
    return total;
}

int Character::GetDexterity() const {
    // The helpers return 64-bit sums, which widens the class figure too, so the whole addition is
    // done before wrap cuts it.
    return wrap(classData->dexterity +
                upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetDexterity(); }) +
                skillsSum(passiveSkills, [](const Skill& s) { return s.GetDexterity(); }));
}

int Character::GetVitality() const {
    return wrap(classData->vitality +
                upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetVitality(); }) +
                skillsSum(passiveSkills, [](const Skill& s) { return s.GetVitality(); }));
}

int Character::GetLuck() const {
    int64_t v = classData->luck;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetLuck(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetLuck(); });
    // A luck of 4 with an Unfortunate stack of 2 gives 2, and with a stack of 9 it stops at 1.
    // Luck has no developer offset, so nothing moves it after the floor.
    return wrap(reduced(v, GetDebuff(eDebuff::Unfortunate), 1, 1, false));
}

int Character::GetBonusXPChance() const {
    int64_t v = classData->bonus_xp_chance;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetBonusXpChance(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetBonusXpChance(); });
    return wrap(v + StatOffsets::optionalBonusXpChance);
}

int Character::GetBonusShieldChance() const {
    int64_t v = classData->bonus_shield_chance;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetBonusShieldChance(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetBonusShieldChance(); });
    // Reckless has no floor behind it: a sum of 5 becomes -5 and is returned like that unless the
    // offset lifts it.
    if (HasFlask(eFlaskType::Flaw, eFlask::Reckless))
        v -= 10;
    return wrap(v + StatOffsets::optionalBonusShieldChance);
}

int Character::GetBonusPotionChance() const {
    int64_t v = classData->bonus_potion_chance;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetBonusPotionChance(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetBonusPotionChance(); });
    return wrap(v + StatOffsets::optionalBonusPotionChance);
}

int Character::GetBonusCoinChance() const {
    int64_t v = classData->bonus_coin_chance;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetBonusCoinChance(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetBonusCoinChance(); });
    if (HasFlask(eFlaskType::Perk, eFlask::Frugal))
        v += 10;
    // Frugal is already in the value, so its 10 can soften the debuff. A sum of 30 with Frugal is
    // 40: a stack of 3 takes 15 and leaves 25, a stack of 5 would leave 15 and is held at 20.
    v = reduced(v, GetDebuff(eDebuff::Unfortunate), 5, 20, true);
    return wrap(v + StatOffsets::optionalBonusCoinChance);
}

int Character::GetHealthPerPotion() const {
    int64_t v = classData->health_per_potion;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetHealthPerPotion(); });
    v += skillsSum(passiveSkills, [](const Skill& s) { return s.GetHealthPerPotion(); });
    // The same Unfortunate stack also lowers luck and the bonus-coin chance, so a change to how it
    // stacks is felt in three getters.
    v = reduced(v, GetDebuff(eDebuff::Unfortunate), 1, 1, false);
    return wrap(v + StatOffsets::optionalHealthPerPotion);
}

float Character::GetArmorPerShield() const {
    float v = upgradesSumF(equipments, float(classData->defense_per_shield),
                           [](const morvane::Upgrade& u) { return float(u.GetArmorPerShield()); });
    // Repeats the test of skillsSum instead of calling it, because that helper adds in whole
    // numbers and this total is a float.
    for (const auto& skill : passiveSkills)
        if (skill && skill->SkillType() == eSkillType::passive)
            v += float(skill->GetArmorPerShield());
    return v + StatOffsets::optionalArmorPerShield;
}

int Character::GetArmorPiercing() const {
    int64_t v = classData->armor_piercing;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetArmorPiercing(); });
    // Cautious costs 20 here and another 10 in GetArmorDurability. Passive skills add nothing to
    // either statistic.
    if (HasFlask(eFlaskType::Flaw, eFlask::Cautious))
        v -= 20;
    return wrap(v + StatOffsets::optionalArmorPiercing);
}

int Character::GetArmorDurability() const {
    // A Defiler on the board leaves the hero no durability at all, whatever else applies.
    if (EnemyOnBoard(kDefiler))
        return 0;
    // Reached only with no Defiler on the board. The early return above also passes over the
    // developer offset, so the offset cannot bring durability back.
    int64_t v = classData->armor_durability;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetArmorDurability(); });
    if (HasFlask(eFlaskType::Flaw, eFlask::Cautious))
        v -= 10;
    return wrap(v + StatOffsets::optionalArmorDurability);
}

// Only the class row, the upgrades and the offset count here; skills, flasks and debuffs have no
// part.
int Character::GetReduceEnemiesAttack() const {
    return wrap(
        classData->reduce_enemies_attack +
        upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetReduceEnemiesAttack(); }) +
        StatOffsets::optionalReduceEnemiesAttack);
}

// The class figure is the starting value of the float sum, and the result is returned with its
// fraction, neither rounded nor wrapped.
float Character::GetGoldPerCoin() const {
    return upgradesSumF(equipments, float(classData->gold_per_coin),
                        [](const morvane::Upgrade& u) { return u.GetGoldPerCoin(); }) +
           StatOffsets::optionalGoldPerCoin;
}

float Character::GetUpgradePerShield() const {
    return upgradesSumF(equipments, float(classData->upgrade_per_shield),
                        [](const morvane::Upgrade& u) { return u.GetUpgradePerShield(); }) +
           StatOffsets::optionalUpgradePerShield;
}

float Character::GetExperiencePerSkull() const {
    return upgradesSumF(equipments, float(classData->experience_per_skull),
                        [](const morvane::Upgrade& u) { return u.GetXpPerSkull(); }) +
           StatOffsets::optionalExperiencePerSkull;
}

int Character::GetAttackingGivesHealth() const {
    return wrap(
        classData->attacking_gives_health +
        upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetAttackingGivesHealth(); }) +
        StatOffsets::optionalAttackingGivesHealth);
}

int Character::GetPoisonFor3Turns() const {
    return wrap(classData->poison_for_3_turns +
                upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetPoisonFor3Turns(); }) +
                StatOffsets::optionalPoisonFor3Turns);
}

int Character::GetDamageAttackers() const {
    return wrap(classData->damage_attackers +
                upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetDamageAttackers(); }) +
                StatOffsets::optionalDamageAttckers);
}

int Character::GetRecoverHealthEachTurn() const {
    int64_t v = classData->recover_health_per_turn;
    v += upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetRecoverHealthEachTurn(); });
    // Doubles the class and upgrade share but not the offset: a row of 2 with 1 from upgrades
    // gives 6, and an offset of 5 then makes 11. Adding the offset earlier would double it too.
    if (HasFlask(eFlaskType::Perk, eFlask::Faithful))
        v *= 2;
    return wrap(v + StatOffsets::optionalRecoverHealthEachTurn);
}

// The plain sum is returned with no limit at either end.
int Character::GetReduceCooldown() const {
    return wrap(classData->reduce_cooldown +
                upgradesSum(equipments, [](const morvane::Upgrade& u) { return u.GetReduceCooldown(); }) +
                StatOffsets::optionalReduceCooldown);
}

} // namespace morvane
