/*
 * Builds a small, predictable set of game data as text, keyed by resource path. FixtureTables()
 * calls one builder per filled table, and the builders make their rows by loops over name arrays
 * and id ranges, joined by array() and quoted by q(). The ids agree across tables: class rows
 * point at race and flask rows, and skill pool rows point at classes and skills. A change to one
 * id range therefore has to be carried into the tables that refer to it. Balance curves are added
 * last, one for each difficulty and key.
 */
#include "FixtureTables.h"

#include <string>
#include <vector>

#include "foundation/core/ContentIds.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/SkillEnums.h"
#include "platform/Text.h"

namespace morvane::test {

namespace {

// Puts a comma after each row but the last, since JSON allows no trailing comma. No rows give an
// empty array.
std::string array(const std::vector<std::string>& rows) {
    std::string text = "[\n";
    for (size_t i = 0; i < rows.size(); ++i)
        text += "  " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
    return text + "]";
}

// Adds quotes without escaping, so the text must hold no quotes, backslashes or control
// characters.
std::string q(const std::string& s) {
    return "\"" + s + "\"";
}

// The position fixes the id: entry i is class 100 + i, here and in skillPools(). The spelling also
// reaches the sprite names, so "Rouge" gives "job_rouge".
const char* const kClasses[] = {"Adventurer", "Ranger", "Raider",  "Priest",  "Barbarian",
                                "Mage",       "Rouge",  "Paladin", "Warrior", "Assassin"};
const char* const kRaces[] = {"Human", "Elf",      "Drawf",    "Undead", "WoodElf",
                              "Orc",   "Beastman", "Werewolf", "Demon",  "Lizardman"};
// Runs parallel to kRaces: Human gets -1, Elf gets Poisonous, and so on. All three arrays need ten
// entries, as the loops below count to a fixed 10.
const int kMortalEnemies[] = {-1,
                              int(eEnemyType::Poisonous),
                              int(eEnemyType::Chaotic),
                              int(eEnemyType::Healer),
                              int(eEnemyType::Unstable),
                              int(eEnemyType::Thief),
                              int(eEnemyType::Assassin),
                              int(eEnemyType::Vampire),
                              int(eEnemyType::Corrosive),
                              int(eEnemyType::Freeze)};

std::string classes() {
    std::vector<std::string> rows;
    // Row i ties the tables together. For i = 3 it is class 103, Priest, with race 103 (Undead),
    // perk 1003 and flaw 1013; the stats are the same in each row.
    for (int i = 0; i < 10; ++i) {
        rows.push_back(
            "{\"id\": " + std::to_string(100 + i) + ", \"class_name\": " + q(kClasses[i]) +
            ", \"race_type\": " + std::to_string(100 + i) +
            ", \"sprite_name\": " + q("job_" + platform::toLower(kClasses[i])) +
            ", \"perks_id\": " + std::to_string(1000 + i) + ", \"flaws_id\": " + std::to_string(1010 + i) +
            ", \"level\": 1, \"strength\": 1, \"base_damage\": 1, \"dexterity\": 1, \"vitality\": 1,"
            " \"luck\": 1, \"weapon_damage\": 1, \"armor_piercing\": 10, \"max_armor\": 2,"
            " \"armor_durability\": 30, \"bonus_xp_chance\": 10, \"bonus_coin_chance\": 10,"
            " \"bonus_potion_chance\": 10, \"bonus_shield_chance\": 10, \"max_health\": 40,"
            " \"defense_per_shield\": 1, \"health_per_potion\": 2, \"experience_per_skull\": 1,"
            " \"gold_per_coin\": 1, \"upgrade_per_shield\": 1}");
    }
    return array(rows);
}

std::string races() {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back("{\"id\": " + std::to_string(100 + i) + ", \"sprite_name\": " +
                       q("race_" + std::to_string(100 + i)) + ", \"race_name\": " + q(kRaces[i]) +
                       ", \"mortal_enemy_id\": " + std::to_string(kMortalEnemies[i]) + "}");
    return array(rows);
}

// The list macros apply this to each (name, id) pair, giving the name as a string followed by a
// comma. That comma is why the two skill lists can stand side by side without a separator.
#define MORVANE_ID_NAME(name, id) #name,
// Passive names must come before active ones, because skills() indexes this array by distance from
// the first passive id.
const char* const kSkillNames[] = {MORVANE_PASSIVE_SKILLS(MORVANE_ID_NAME)
                                       MORVANE_ACTIVE_SKILLS(MORVANE_ID_NAME)};
const char* const kSpecialEnemies[] = {MORVANE_SPECIAL_KINDS(MORVANE_ID_NAME)};
#undef MORVANE_ID_NAME

std::string skills() {
    std::vector<std::string> rows;
    // One pass covers passive and active skills, which relies on both id ranges being contiguous
    // and on the name lists following id order.
    for (int i = 0; i <= content::kLastActiveSkill - content::kFirstPassiveSkill; ++i) {
        const int id = content::kFirstPassiveSkill + i;
        const bool passive = id <= content::kLastPassiveSkill;
        // These are the defaults for active skills. The tests below override them in order, so a
        // later match wins over the passive values.
        int cooldown = 10, maxCooldown = 5, val = 2;
        if (passive)
            cooldown = maxCooldown = 1;
        if (id == int(ePassiveSkill::Charisma))
            val = 4;
        // The fixture skills get cooldown pairs of their own, 8 and 2 here and 5 and 3 below,
        // which tell them apart from the default 10 and 5.
        if (id == kFixtureVolleySkill)
            cooldown = 8, maxCooldown = 2;
        if (id == kFixtureFireballSkill)
            cooldown = 5, maxCooldown = 3;
        const eSkill skill = eSkill(id);
        const bool common = skill == eSkill::EXPLOSIVE_POTION || skill == eSkill::MANA_POTION ||
                            skill == eSkill::SCAVENGE || skill == eSkill::TRASURE || skill == eSkill::WISH;
        // cnt numbers the rows from 1 and is independent of the skill id.
        rows.push_back("{\"cnt\": " + std::to_string(i + 1) + ", \"id\": " + std::to_string(id) +
                       ", \"name\": " + q(kSkillNames[i]) + ", \"type\": " + (passive ? "0" : "1") +
                       ", \"common\": " + (common ? "true" : "false") + ", \"val\": " + std::to_string(val) +
                       ", \"sprite_name\": " + q("skill_" + std::to_string(id)) +
                       ", \"cooldown\": " + std::to_string(cooldown) +
                       ", \"max_cooldown\": " + std::to_string(maxCooldown) + ", \"max_level\": 5}");
    }
    return array(rows);
}

std::string items() {
    std::vector<std::string> rows;
    // 240 items fall into five types of 48 by integer division: 100 to 147 are type 0, 148 to 195
    // type 1, and 292 to 339 type 4.
    for (int id = 100; id <= 339; ++id)
        rows.push_back("{\"id\": " + std::to_string(id) + ", \"type\": " + std::to_string((id - 100) / 48) +
                       ", \"name\": " + q("Item " + std::to_string(id)) +
                       ", \"sprite_name\": " + q("item_" + std::to_string(id)) + "}");
    return array(rows);
}

// Entry i becomes upgrade 1000 + i, so inserting a name in the middle would shift the ids after it
// and the values upgrades() picks by id.
const char* const kUpgrades[] = {"ArmorPiercing",
                                 "MaximumDefense",
                                 "BasicAttackPower",
                                 "EnemyAttackReduction",
                                 "Dexterity",
                                 "GoldPerCoin",
                                 "Luck",
                                 "Strength",
                                 "UpgradePerShield",
                                 "Vitality",
                                 "ExperienceGainIncrease",
                                 "Durability",
                                 "AttackingGivesHealth",
                                 "Poison3Turns",
                                 "LifeRecovery",
                                 "ArmorRepair",
                                 "DamageReflection",
                                 "WeaponDamage",
                                 "ReduceCooldown"};

std::string upgrades() {
    std::vector<std::string> rows;
    for (int i = 0; i < 19; ++i) {
        const int id = 1000 + i;
        // Kept as text so that the table holds exactly "2.7"; std::to_string on a double would
        // write "2.700000".
        std::string val = "1.0";
        if (id == kFixtureWeaponUpgrade)
            val = "2.7";
        // By position in kUpgrades, 1008 is UpgradePerShield and 1010 is ExperienceGainIncrease.
        if (id == kFixtureGoldUpgrade || id == 1008 || id == 1010)
            val = "0.5";
        rows.push_back("{\"id\": " + std::to_string(id) + ", \"name\": " + q(kUpgrades[i]) +
                       ", \"display_name\": " + q(kUpgrades[i]) + ", \"val\": " + val +
                       ", \"icon_name\": " + q("upgrade_" + std::to_string(id)) + ", \"probability\": 1.0}");
    }
    return array(rows);
}

const char* const kFlasks[] = {"Cunning", "Strong",   "Gifted", "Intimidating", "Faithful",
                               "Daring",  "Agile",    "Frugal", "Tough",        "Unexpected",
                               "Sneaky",  "Reckless", "Frail",  "Zealous",      "Cautious",
                               "Cocky",   "Slim",     "Clumsy", "Noisy",        "Confused"};

std::string flasks() {
    std::vector<std::string> rows;
    // The first ten flasks are type 0 and take the ids classes() uses as perks; the last ten are
    // type 1 and take the flaw ids. Class 103 thus has Intimidating (1003) and Zealous (1013).
    for (int i = 0; i < 20; ++i)
        rows.push_back("{\"id\": " + std::to_string(1000 + i) + ", \"type\": " + (i < 10 ? "0" : "1") +
                       ", \"name\": " + q(kFlasks[i]) +
                       ", \"sprite_name\": " + q("flask_" + std::to_string(1000 + i)) + "}");
    return array(rows);
}

std::string specialEnemies() {
    std::vector<std::string> rows;
    // The distance from the first special kind indexes kSpecialEnemies, so that list must follow
    // id order without gaps.
    for (int i = 0; i <= content::kLastSpecialKind - content::kFirstSpecialKind; ++i)
        rows.push_back("{\"id\": " + std::to_string(content::kFirstSpecialKind + i) +
                       ", \"name\": " + q(kSpecialEnemies[i]) +
                       ", \"damage\": 0, \"defense\": 0, \"health\": 0, \"sprite_name\": " +
                       q("special_" + std::to_string(content::kFirstSpecialKind + i)) + "}");
    return array(rows);
}

std::string skillPools() {
    std::vector<std::string> rows;
    // Counts on across classes, giving the 40 rows ids 1 to 40.
    int row = 1;
    for (int c = 0; c < 10; ++c)
        for (int k = 0; k < 4; ++k) {
            const int actives = content::kLastActiveSkill - content::kFirstActiveSkill + 1;
            // The remainder keeps each pick inside the active range. Before it is taken, class 100
            // gets offsets 0, 7, 14, 21 and class 101 gets 3, 10, 17, 24. The four picks of a
            // class differ unless the number of active skills divides 7, 14 or 21.
            const int skill = content::kFirstActiveSkill + ((c * 3 + k * 7) % actives);
            rows.push_back("{\"id\": " + std::to_string(row++) + ", \"job_id\": " + std::to_string(100 + c) +
                           ", \"job_name\": " + q(kClasses[c]) + ", \"skill_id\": " + std::to_string(skill) +
                           "}");
        }
    return array(rows);
}

std::string blockWeights() {
    std::vector<std::string> rows;
    // Each difficulty gets the same weights, 30 + 20 + 20 + 10 + 20 = 100. The sum is a quoted
    // string while the weights are numbers, and it has to be changed by hand along with them.
    for (int d = 0; d < 4; ++d)
        rows.push_back("{\"id\": " + std::to_string(d + 1) + ", \"difficulty\": " + std::to_string(d) +
                       ", \"sword\": 30, \"shield\": 20, \"coin\": 20, \"potion\": 10, \"enemy\": 20, "
                       "\"sum\": \"100\"}");
    return array(rows);
}

const char* const kDifficulties[] = {"easy", "normal", "hard", "veryhard"};
// These keys become part of the resource paths, and curve() also chooses the contents by them: the
// "_goal" ending and the appearance key have their own forms.
const char* const kCurveKeys[] = {"enemy_armor",
                                  "enemy_armor_piercing",
                                  "enemy_damage",
                                  "enemy_durability",
                                  "enemy_health",
                                  "exp_goal",
                                  "gold_goal",
                                  "special_enemy_appearance",
                                  "special_enemy_armor",
                                  "special_enemy_armor_piercing",
                                  "special_enemy_damage",
                                  "special_enemy_durability",
                                  "special_enemy_health",
                                  "upgrade_goal"};

std::string curve(const std::string& key, FixtureCurves curves) {
    // The path still gets an entry in this case, but with empty text.
    if (curves == FixtureCurves::None)
        return "";
    std::string text;
    if (key == "special_enemy_appearance") {
        // A constant 7 on each of 100 lines, so the appearance value does not depend on the line
        // read.
        for (int i = 0; i < 100; ++i)
            text += "7\n";
        return text;
    }
    // The length test comes first because size() - 5 would wrap around for a shorter key. For
    // "exp_goal" the comparison starts at position 3.
    const bool goal = key.size() > 5 && key.compare(key.size() - 5, 5, "_goal") == 0;
    // Line i, counted from 0, holds i + 0.5, so a value shows which line it came from. Goal curves
    // end at 19.5 after 20 lines, the others at 99.5 after 100.
    for (int i = 0; i < (goal ? 20 : 100); ++i)
        text += std::to_string(i) + ".5\n";
    return text;
}

} // namespace

std::map<std::string, std::string> FixtureTables(FixtureCurves curves) {
    // Tables given as "[]" are present and parse as empty arrays, which is different from a path
    // with no entry.
    std::map<std::string, std::string> texts{
        {"Data/localization_data", "[]"},
        {"Data/about_message_data", "[]"},
        {"Data/block_probability_data", blockWeights()},
        {"Data/flask_data", flasks()},
        {"Data/item_data", items()},
        {"Data/class_data", classes()},
        {"Data/race_data", races()},
        {"Data/skill_data", skills()},
        {"Data/upgrade_data", upgrades()},
        {"Data/special_enemy_data", specialEnemies()},
        {"Data/class_skill_group_data", skillPools()},
        {"Data/random_character_name_data", "[]"},
        {"Data/level_up_desc_data", "[]"},
    };
    // Adds 4 x 14 = 56 curves under paths such as "Balances/easy/0/easy_exp_goal_0". The
    // difficulty appears twice in the path but does not affect the contents.
    for (const char* d : kDifficulties)
        for (const char* key : kCurveKeys)
            texts[std::string("Balances/") + d + "/0/" + d + "_" + key + "_0"] = curve(key, curves);
    return texts;
}

} // namespace morvane::test
