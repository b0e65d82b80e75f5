/*
 * Turns a hero's stats into display text and takes typed stat offsets for an editor. Three
 * constant tables drive it: kRows is indexed by eStatRow, while kOffsets and kBreakdowns are both
 * indexed by the editor entry and must keep the same order. StatRowText reads a value and its
 * class baseline through kRows and has StatValueText colour it. ApplyStatOffset parses text into a
 * static field of StatOffsets and reports the row that belongs to it. StatBreakdownText adds up
 * class, passive skills, items and upgrades for one entry and lists each contribution.
 */
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>

#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/data/DataRows.h"
#include "hero/Character.h"
#include "hero/StatOffsets.h"
#include "hero/items/IItem.h"
#include "hero/skills/Skill.h"
#include "hero/upgrades/Upgrade.h"
#include "platform/Text.h"
#include "ui/stats/UIStats.h"

namespace morvane {
namespace {

using Getter = double (*)(const Character&);
using Column = int (*)(const ClassData&);

// How one stat is read, compared and written. The table is an aggregate indexed by eStatRow, so a
// new row has to go in at its enum position; if the count grows without one, the last element is
// left with null pointers, and StatRowText would call through them.
struct RowSpec {
    const char* labelKey;
    Getter value;
    // The baseline the hero's value is coloured against. Column answers an int, so the baseline is
    // a whole number even for the Real rows.
    Column classValue;
    eStatForm form;
    // Set for bonus shield chance, max health and armor piercing: these turn red below the class
    // value, while the other rows stay plain there.
    bool redBelow;
};

// The lambda captures nothing and so converts to a plain function pointer; the cast to double lets
// int and float getters share one signature.
#define STAT(getter) [](const Character& c) { return double(c.getter()); }
// Outlives STAT, because the breakdown table further down reads class columns too.
#define COLUMN(column) [](const ClassData& d) { return d.column; }

// In eStatRow's order.
const RowSpec kRows[kStatRowCount] = {
    {"stats_stength", STAT(GetStrength), COLUMN(strength), eStatForm::Whole, false},
    {"stats_base_damage", STAT(GetBaseDamage), COLUMN(base_damage), eStatForm::Whole, false},
    {"stats_bonus_xp_chance", STAT(GetBonusXPChance), COLUMN(bonus_xp_chance), eStatForm::Percent, false},
    {"stats_dexterity", STAT(GetDexterity), COLUMN(dexterity), eStatForm::Whole, false},
    {"stats_armor_per_shield", STAT(GetArmorPerShield), COLUMN(defense_per_shield), eStatForm::Real, false},
    {"stats_bonus_shield_chance", STAT(GetBonusShieldChance), COLUMN(bonus_shield_chance), eStatForm::Percent,
     true},
    {"stats_vitality", STAT(GetVitality), COLUMN(vitality), eStatForm::Whole, false},
    {"stats_max_health", STAT(GetMaxHealth), COLUMN(max_health), eStatForm::Whole, true},
    {"stats_bonus_potion_chance", STAT(GetBonusPotionChance), COLUMN(bonus_potion_chance), eStatForm::Percent,
     false},
    {"stats_luck", STAT(GetLuck), COLUMN(luck), eStatForm::Whole, false},
    {"stats_health_per_potion", STAT(GetHealthPerPotion), COLUMN(health_per_potion), eStatForm::Whole, false},
    {"stats_bonus_coin_chance", STAT(GetBonusCoinChance), COLUMN(bonus_coin_chance), eStatForm::Percent,
     false},
    {"stats_weapon_damage", STAT(GetWeaponDamage), COLUMN(weapon_damage), eStatForm::Whole, false},
    {"stats_armor_piercing", STAT(GetArmorPiercing), COLUMN(armor_piercing), eStatForm::Percent, true},
    {"stats_max_armor", STAT(GetMaxArmor), COLUMN(max_armor), eStatForm::Whole, false},
    {"stats_armor_durability", STAT(GetArmorDurability), COLUMN(armor_durability), eStatForm::Percent, false},
    {"stats_reduce_enemies_attack", STAT(GetReduceEnemiesAttack), COLUMN(reduce_enemies_attack),
     eStatForm::Whole, false},
    {"stats_gold_per_coin", STAT(GetGoldPerCoin), COLUMN(gold_per_coin), eStatForm::Real, false},
    {"stats_xp_per_skull", STAT(GetExperiencePerSkull), COLUMN(experience_per_skull), eStatForm::Real, false},
    {"stats_upgrade_per_shield", STAT(GetUpgradePerShield), COLUMN(upgrade_per_shield), eStatForm::Real,
     false},
    {"stats_attacking_gives_health", STAT(GetAttackingGivesHealth), COLUMN(attacking_gives_health),
     eStatForm::Percent, false},
    {"stats_poison_for_3_turns", STAT(GetPoisonFor3Turns), COLUMN(poison_for_3_turns), eStatForm::Whole,
     false},
    {"stats_recover_health_each_turn", STAT(GetRecoverHealthEachTurn), COLUMN(recover_health_per_turn),
     eStatForm::Whole, false},
    {"stats_damage_attackers", STAT(GetDamageAttackers), COLUMN(damage_attackers), eStatForm::Whole, false},
    {"stats_reduce_cool_down", STAT(GetReduceCooldown), COLUMN(reduce_cooldown), eStatForm::Whole, false},
};

#undef STAT

// ---- the offsets --------------------------------------------------------------------------

enum class eOffsetKind { Whole, Real, WholeIntoReal };

// Where an editor entry stores its number and which row shows it. One of the two pointers is set
// and the other is null, and kind must agree with that choice, since ApplyStatOffset picks the
// pointer by kind alone.
struct OffsetSpec {
    // Points straight at a static field of StatOffsets, so a write here changes the one shared
    // value and not a hero's own copy.
    int* whole;
    float* real;
    // Whole writes an int and Real a float; WholeIntoReal accepts only whole numbers but keeps
    // them in a float field, as for gold per coin.
    eOffsetKind kind;
    // Entries do not run in row order: entry 1 is weapon damage, which sits at index 12 of kRows.
    eStatRow row;
};

using O = StatOffsets;
const OffsetSpec kOffsets[kStatOffsetCount] = {
    {&O::optionalBaseDamage, nullptr, eOffsetKind::Whole, eStatRow::BaseDamage},
    {&O::optionalWeaponDamage, nullptr, eOffsetKind::Whole, eStatRow::WeaponDamage},
    {&O::optionalMaxHealth, nullptr, eOffsetKind::Whole, eStatRow::MaxHealth},
    {&O::optionalMaxArmor, nullptr, eOffsetKind::Whole, eStatRow::Defense},
    {&O::optionalArmorDurability, nullptr, eOffsetKind::Whole, eStatRow::ArmorDurability},
    {&O::optionalArmorPiercing, nullptr, eOffsetKind::Whole, eStatRow::ArmorPiercing},
    {&O::optionalHealthPerPotion, nullptr, eOffsetKind::Whole, eStatRow::HealthPerPotion},
    {&O::optionalBonusCoinChance, nullptr, eOffsetKind::Whole, eStatRow::BonusCoinChance},
    {&O::optionalBonusPotionChance, nullptr, eOffsetKind::Whole, eStatRow::BonusPotionChance},
    {nullptr, &O::optionalArmorPerShield, eOffsetKind::Real, eStatRow::DefensePerShield},
    {&O::optionalBonusShieldChance, nullptr, eOffsetKind::Whole, eStatRow::BonusShieldChance},
    {&O::optionalBonusXpChance, nullptr, eOffsetKind::Whole, eStatRow::BonusXPChance},
    {&O::optionalReduceEnemiesAttack, nullptr, eOffsetKind::Whole, eStatRow::ReduceEnemiesAttack},
    {nullptr, &O::optionalGoldPerCoin, eOffsetKind::WholeIntoReal, eStatRow::GoldPerCoin},
    {nullptr, &O::optionalUpgradePerShield, eOffsetKind::WholeIntoReal, eStatRow::UpgradePerShield},
    {nullptr, &O::optionalExperiencePerSkull, eOffsetKind::WholeIntoReal, eStatRow::XpPerSkull},
    {&O::optionalAttackingGivesHealth, nullptr, eOffsetKind::Whole, eStatRow::AttackingGivesHealth},
    {&O::optionalPoisonFor3Turns, nullptr, eOffsetKind::Whole, eStatRow::PoisonFor3Turns},
    {&O::optionalRecoverHealthEachTurn, nullptr, eOffsetKind::Whole, eStatRow::RecoverHealthEachTurn},
    {&O::optionalDamageAttckers, nullptr, eOffsetKind::Whole, eStatRow::DamageAttackers},
    {&O::optionalReduceCooldown, nullptr, eOffsetKind::Whole, eStatRow::ReduceCooldown},
};

// A whole 32-bit number, the whole text and nothing else (a sign allowed).
std::optional<int> parseWhole(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over by hand.
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing characters: "12a" stops after 12 and fails, as does "2.5".
    // Empty text, a lone "+" and a number too big for int fail as well.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

// The float counterpart of parseWhole, with the same demand that the whole text be used up.
// from_chars ignores the locale, so the decimal sign is a point on every device: "1.5" reads,
// "1,5" does not.
std::optional<float> parseReal(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // The first character is looked at below without an end check, which the empty test above
    // makes possible.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    float value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

// ---- the breakdowns -----------------------------------------------------------------------

using SkillGetter = double (*)(const Skill&);
using ItemGetter = double (*)(const IItem&);
using UpgradeGetter = double (*)(const Upgrade&);

// The texts and sources of one entry's breakdown. An element's position must match the same entry
// in kOffsets, as nothing else ties the two tables together.
struct BreakdownSpec {
    const char* header;
    // Takes the class value at {0}; finalLine takes the total the same way. Percent signs for
    // these two lines are part of the text, not added by code.
    const char* classLine;
    Column classValue;
    // A stat can draw on several skills: bonus coin chance lists Luck and Charisma, and each one
    // the hero has registered gets its own line.
    std::vector<int> passiveIds; // none: not obtainable through passive skills
    // May be null only where passiveIds is empty, because it is called for matching skills without
    // a check.
    SkillGetter passive;
    bool passivePercent;
    // Null and a getter that answers 0 differ on screen: null prints the "not obtainable" line,
    // while base damage, whose getter gives 0, prints an empty item section.
    ItemGetter item; // none: not obtainable through items
    // Compared with the id in an upgrade's info. One id can serve two entries: 1006 feeds both
    // health per potion and bonus coin chance, each through its own getter.
    int upgradeId;
    UpgradeGetter upgrade;
    bool upgradePercent;
    const char* finalLine;
    // Applies to every number in the breakdown, parts and total alike; when false they are cut to
    // whole numbers.
    bool real;
    // Drops the passive and item headings with their contents; the upgrade section is still
    // written.
    bool noSections; // no passive and item sections at all
};

// These wrappers do for skills, items and upgrades what STAT does for the hero: one double
// signature for getters of different types.
#define SKILL(getter) [](const Skill& s) { return double(s.getter()); }
#define ITEM(getter) [](const IItem& i) { return double(i.getter()); }
#define UPGRADE(getter) [](const Upgrade& u) { return double(u.getter()); }

// By editor entry.
const BreakdownSpec kBreakdowns[kStatOffsetCount] = {
    {"기본공격력<br>",
     "클래스 기본 공격력 +{0}<br>",
     COLUMN(base_damage),
     {int(ePassiveSkill::Strength)},
     SKILL(GetBaseDamage),
     false,
     [](const IItem&) { return 0.0; },
     1007,
     UPGRADE(GetBaseDamage),
     false,
     "<color=yellow>최종 기본공격력 +{0}</color>",
     false,
     false},
    {"무기공격력<br>",
     "클래스 기본 무기공격력 +{0}<br>",
     COLUMN(weapon_damage),
     {int(ePassiveSkill::WeaponDamage)},
     SKILL(GetWeaponDamage),
     false,
     ITEM(GetWeaponDamage),
     1017,
     UPGRADE(GetWeaponDamage),
     false,
     "<color=yellow>최종 무기공격력 +{0}</color>",
     false,
     false},
    {"최대 체력<br>",
     "클래스 기본 최대 체력 +{0}<br>",
     COLUMN(max_health),
     {int(ePassiveSkill::Vitality)},
     SKILL(GetMaxHealth),
     false,
     ITEM(GetMaxHealth),
     1009,
     UPGRADE(GetMaxHealth),
     false,
     "<color=yellow>최종 최대 체력 +{0}</color>",
     false,
     false},
    {"최대 방어구<br>",
     "클래스 기본 최대 방어구 +{0}<br>",
     COLUMN(max_armor),
     {int(ePassiveSkill::Defense)},
     SKILL(GetDefense),
     false,
     ITEM(GetDefense),
     1001,
     UPGRADE(GetDefense),
     false,
     "<color=yellow>최종 최대 방어구 +{0}</color>",
     false,
     false},
    {"내구도<br>",
     "클래스 기본 내구도 +{0}%<br>",
     COLUMN(armor_durability),
     {},
     nullptr,
     false,
     nullptr,
     1011,
     UPGRADE(GetArmorDurability),
     true,
     "<color=yellow>최종 내구도 +{0}%</color>",
     false,
     false},
    {"관통력<br>",
     "클래스 기본 관통력 +{0}%<br>",
     COLUMN(armor_piercing),
     {},
     nullptr,
     false,
     nullptr,
     1000,
     UPGRADE(GetArmorPiercing),
     true,
     "<color=yellow>최종 관통력 +{0}%</color>",
     false,
     false},
    {"물약당 회복량 증가<br>",
     "클래스 기본 물약당 회복량 증가 +{0}<br>",
     COLUMN(health_per_potion),
     {int(ePassiveSkill::Luck)},
     SKILL(GetHealthPerPotion),
     false,
     nullptr,
     1006,
     UPGRADE(GetHealthPerPotion),
     false,
     "<color=yellow>최종 물약당 체력회복량 +{0}</color>",
     false,
     false},
    {"보너스 동전 획득 확률<br>",
     "보너스 동전 획득 확률 +{0}%<br>",
     COLUMN(bonus_coin_chance),
     {int(ePassiveSkill::Luck), int(ePassiveSkill::Charisma)},
     SKILL(GetBonusCoinChance),
     true,
     nullptr,
     1006,
     UPGRADE(GetBonusCoinChance),
     true,
     "<color=yellow>보너스 동전 획득 확률 +{0}%</color>",
     false,
     false},
    {"보너스 물약 획득 확률<br>",
     "보너스 물약 획득 확률 +{0}%<br>",
     COLUMN(bonus_potion_chance),
     {int(ePassiveSkill::Vitality), int(ePassiveSkill::Charisma)},
     SKILL(GetBonusPotionChance),
     true,
     nullptr,
     1009,
     UPGRADE(GetBonusPotionChance),
     true,
     "<color=yellow>보너스 물약 획득 확률 +{0}%</color>",
     false,
     false},
    {"방패당 방어구 수리<br>",
     "방패당 방어구 수리 +{0}<br>",
     COLUMN(defense_per_shield),
     {int(ePassiveSkill::Dexterity)},
     SKILL(GetArmorPerShield),
     false,
     nullptr,
     1004,
     UPGRADE(GetArmorPerShield),
     false,
     "<color=yellow>방패당 방어구 수리 +{0}</color>",
     false,
     false},
    {"보너스 방패 획득 확률<br>",
     "보너스 방패 획득 확률 +{0}%<br>",
     COLUMN(bonus_shield_chance),
     {int(ePassiveSkill::Dexterity), int(ePassiveSkill::Charisma)},
     SKILL(GetBonusShieldChance),
     true,
     nullptr,
     1004,
     UPGRADE(GetBonusShieldChance),
     true,
     "<color=yellow>보너스 방패 획득 확률 +{0}</color>%",
     false,
     false},
    {"보너스 경험치 획득 확률<br>",
     "보너스 경험치 획득 확률 +{0}%<br>",
     COLUMN(bonus_xp_chance),
     {int(ePassiveSkill::Strength), int(ePassiveSkill::Charisma)},
     SKILL(GetBonusXpChance),
     true,
     nullptr,
     1007,
     UPGRADE(GetBonusXpChance),
     true,
     "<color=yellow>보너스 경험치 획득 확률 +{0}</color>%",
     false,
     false},
    {"적 공격력 감소<br>",
     "적 공격력 감소 +{0}<br>",
     COLUMN(reduce_enemies_attack),
     {},
     nullptr,
     false,
     nullptr,
     1003,
     UPGRADE(GetReduceEnemiesAttack),
     false,
     "<color=yellow>적 공격력 감소 +{0}</color>",
     false,
     false},
    {"동전당 골드 획득량<br>",
     "클래스 기본 동전당 골드 획득량 +{0}<br>",
     COLUMN(gold_per_coin),
     {},
     nullptr,
     false,
     nullptr,
     1005,
     UPGRADE(GetGoldPerCoin),
     false,
     "<color=yellow>동전당 골드 획득량 +{0}</color>",
     true,
     false},
    {"방패당 업그레이드 포인트<br>",
     "방패당 업그레이드 포인트 +{0}<br>",
     COLUMN(upgrade_per_shield),
     {},
     nullptr,
     false,
     nullptr,
     1008,
     UPGRADE(GetUpgradePerShield),
     false,
     "<color=yellow>방패당 업그레이드 포인트 +{0}</color>",
     true,
     false},
    {"경험치 획득량 증가<br>",
     "경험치 획득량 증가 +{0}<br>",
     COLUMN(experience_per_skull),
     {},
     nullptr,
     false,
     nullptr,
     1010,
     UPGRADE(GetXpPerSkull),
     false,
     "<color=yellow>경험치 획득량 +{0}</color>",
     true,
     false},
    {"공격시 체력 회복<br>",
     "기본 공격시 체력 회복 +{0}<br>",
     COLUMN(attacking_gives_health),
     {},
     nullptr,
     false,
     nullptr,
     1012,
     UPGRADE(GetAttackingGivesHealth),
     false,
     "<color=yellow>공격시 체력 회복 +{0}</color>",
     true,
     false},
    {"독 데미지 (3턴)<br>",
     "기본 독 데미지 (3턴) +{0}<br>",
     COLUMN(poison_for_3_turns),
     {},
     nullptr,
     false,
     nullptr,
     1013,
     UPGRADE(GetPoisonFor3Turns),
     false,
     "<color=yellow>독공격력 (3턴) +{0}</color>",
     true,
     false},
    {"체력 재생(매턴)<br>",
     "클래스 기본 체력재생 +{0}<br>",
     COLUMN(recover_health_per_turn),
     {},
     nullptr,
     false,
     nullptr,
     1014,
     UPGRADE(GetRecoverHealthEachTurn),
     false,
     "<color=yellow>최종 체력재생 +{0}</color>",
     false,
     true},
    {"피해반사<br>",
     "클래스 기본 피해반사 +{0}<br>",
     COLUMN(damage_attackers),
     {},
     nullptr,
     false,
     nullptr,
     1016,
     UPGRADE(GetDamageAttackers),
     false,
     "<color=yellow>최종 피해반사 +{0}</color>",
     false,
     true},
    {"스킬 재사용 대기시간 감소<br>",
     "기본 스킬 재사용 대기시간 감소 +{0}<br>",
     COLUMN(reduce_cooldown),
     {},
     nullptr,
     false,
     nullptr,
     1018,
     UPGRADE(GetReduceCooldown),
     false,
     "<color=yellow>스킬 재사용 대기시간 감소 +{0}</color>",
     true,
     false},
};

#undef SKILL
#undef ITEM
#undef UPGRADE
#undef COLUMN

// Other types give an empty name, so their line starts straight at the separator, as in " +3".
const char* itemTypeName(eItemType type) {
    switch (type) {
    case eItemType::weapon:
        return "무기";
    case eItemType::armor:
        return "갑옷";
    case eItemType::helmet:
        return "투구";
    case eItemType::shield:
        return "방패";
    case eItemType::accessory:
        return "악세사리";
    default:
        return "";
    }
}

// The whole form cuts toward zero and does not round: 7.9 gives "7". The real form narrows the
// double sum to float first, matching StatValueText.
std::string number(double value, bool real) {
    return real ? platform::format("{0}", float(value)) : std::to_string(int(value));
}

} // namespace

// Writes the value and wraps it in a colour tag by comparing it with the class value. With a
// baseline of 10, a Whole 12 comes out green, 10 plain, and 8 red if redBelow is set or plain if
// not.
std::string StatValueText(double value, double classValue, eStatForm form, bool redBelow) {
    // Percent takes the whole-number branch too: 12.7 becomes "12" here and "12%" below.
    std::string shown =
        form == eStatForm::Real ? platform::format("{0}", float(value)) : std::to_string(int(value));
    if (form == eStatForm::Percent)
        shown += "%";
    // Compares the value before it was cut for display, so 10.6 against 10 is green although it
    // reads "10".
    if (value > classValue)
        return "<color=#3FFF00>" + shown + "</color>";
    if (redBelow && value < classValue)
        return "<color=#E41E3F>" + shown + "</color>";
    return shown;
}

// The row is used as an index without a range check, so it must be a real row and never the count.
std::string StatRowText(eStatRow row, const Character& hero) {
    const RowSpec& spec = kRows[int(row)];
    // Without class data the baseline is 0, and any positive value then shows green.
    const double classValue = hero.classData ? double(spec.classValue(*hero.classData)) : 0.0;
    double value = spec.value(hero);
    // The real rows compare in single precision, as the getters answer.
    if (spec.form == eStatForm::Real)
        value = double(float(value));
    return StatValueText(value, classValue, spec.form, spec.redBelow);
}

const char* StatRowLabelKey(eStatRow row) {
    return kRows[int(row)].labelKey;
}

// An entry outside the table answers Strength, a row that no entry in kOffsets maps to.
eStatRow StatOffsetRow(int entry) {
    return entry >= 0 && entry < kStatOffsetCount ? kOffsets[entry].row : eStatRow::Strength;
}

// Returns true only when the text parsed and the offset was stored; on failure the old offset
// stays. An entry out of range also leaves refreshed untouched.
bool ApplyStatOffset(int entry, const std::string& text, eStatRow& refreshed) {
    if (entry < 0 || entry >= kStatOffsetCount)
        return false;
    const OffsetSpec& spec = kOffsets[entry];
    // Set before parsing, so the caller learns the row even when the text is refused.
    refreshed = spec.row;
    if (spec.kind == eOffsetKind::Real) {
        std::optional<float> value = parseReal(text);
        if (!value)
            return false;
        *spec.real = *value;
        return true;
    }
    // Both remaining kinds want a whole number: "2" is stored as 2.0 for gold per coin, and "2.5"
    // is refused.
    std::optional<int> value = parseWhole(text);
    if (!value)
        return false;
    if (spec.kind == eOffsetKind::WholeIntoReal)
        *spec.real = float(*value);
    else
        *spec.whole = *value;
    return true;
}

// Writes the parts in order while adding them to total, which ends in the final line. For weapon
// damage, a class value of 3, a passive of 2, a weapon giving 5 and an upgrade of 1 end in 11. The
// total is summed here and not read from the Character getter that StatRowText uses. An entry out
// of range gives empty text.
std::string StatBreakdownText(int entry, const Character& hero) {
    if (entry < 0 || entry >= kStatOffsetCount)
        return {};
    const BreakdownSpec& spec = kBreakdowns[entry];
    std::string text = std::string(spec.header) + "\n";
    // Kept as an uncut double through all sections; only the printed copies are cut. For a whole
    // entry, 10 plus two parts of 1.5 prints 10, 1, 1 and a total of 13.
    double total = hero.classData ? double(spec.classValue(*hero.classData)) : 0.0;
    text += platform::format(spec.classLine, number(total, spec.real)) + "\n";
    if (!spec.noSections) {
        text += "[패시브 스킬]\n";
        if (!spec.passiveIds.empty()) {
            for (const auto& skill : hero.GetRegisteredPassiveSkills()) {
                // The data pointer must be tested before the id and name are read from it below.
                if (!skill || !skill->data || skill->SkillType() != eSkillType::passive)
                    continue;
                bool listed = false;
                for (int id : spec.passiveIds)
                    listed = listed || skill->data->id == id;
                if (!listed)
                    continue;
                // A listed skill gets its line even when it gives 0, unlike an item.
                const double value = spec.passive(*skill);
                total += value;
                text += platform::format(spec.passivePercent ? "{0} +{1}%" : "{0} +{1}", skill->data->name,
                                         number(value, spec.real)) +
                        "\n";
            }
            text += "\n";
        } else {
            // Stands in place of the skill lines when passiveIds is empty, so the reader can tell
            // "never" from "none yet".
            text += "\t패시브 스킬로 획득 불가<br>\n";
        }
        text += "[아이템]\n";
        if (spec.item) {
            for (const auto& item : hero.GetEquipments()) {
                // An empty slot counts as 0 and drops out at the next test, which is why item can
                // be used without another check further down.
                const double value = item ? spec.item(*item) : 0.0;
                // Skips negative values as well as zero: they are neither listed nor taken off the
                // total.
                if (value <= 0)
                    continue;
                total += value;
                text += platform::format("{0} +{1}", itemTypeName(item->GetItemType()),
                                         number(value, spec.real)) +
                        "\n";
            }
            text += "\n";
        } else {
            text += "\t아이템으로 획득 불가<br>\n";
        }
    }
    text += "[업그레이드]\n";
    // Upgrades hang on the equipment, so the items are walked a second time, now including those
    // that gave nothing of their own.
    for (const auto& item : hero.GetEquipments()) {
        if (!item)
            continue;
        for (const auto& upgrade : item->GetUpgrades()) {
            // The match is on info, while the name comes from data; an upgrade without info cannot
            // be matched and is passed over.
            if (!upgrade || !upgrade->info || upgrade->info->id != spec.upgradeId)
                continue;
            const double value = spec.upgrade(*upgrade);
            total += value;
            // A missing data row costs only the name: the value is already in the total and the
            // line is still written.
            const std::string name = upgrade->data ? upgrade->data->name : std::string();
            text += platform::format(spec.upgradePercent ? "{0} : {1} +{2}%" : "{0} : {1} +{2}",
                                     itemTypeName(item->GetItemType()), name, number(value, spec.real)) +
                    "\n";
        }
    }
    text += "\n";
    // Comes last because total is complete only after the upgrades have been added.
    text += platform::format(spec.finalLine, number(total, spec.real)) + "\n";
    return text;
}

} // namespace morvane
