/*
 * Checks the packaged tables and balance curves against the rules the game relies on and returns
 * one line of text for each problem. A run first makes sure that some resource can be read, then
 * loads the tables, gathers the loaders' own complaints, and passes one shared problem list
 * through the table checks and finally the curve checks. Checks append and carry on, so one run
 * shows as much as possible. The curves are parsed afresh from their resources and compared with
 * their limits, with the formula models that continue them, and between neighbouring difficulties.
 */
#include "foundation/data/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "foundation/core/ContentIds.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/data/ResourceText.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/services/Templates.h"

namespace morvane {

namespace {

// Collects the findings in the order the checks make them, which is also the order of the final
// report. Nothing is merged or removed, so one bad row can appear under several rules.
class Problems {
public:
    void Add(std::string text) { list.push_back(std::move(text)); }
    std::vector<std::string> list;
};

// The table holds exactly the ids first..last, in ascending order.
template <class Table>
void checkIdRange(Problems& p, const Table& table, const char* name, int first, int last) {
    std::set<int> seen;
    // One below the range, so that a first row holding the first id counts as ascending.
    int previous = first - 1;
    bool ordered = true;
    for (const auto& row : table) {
        if (row.id < first || row.id > last)
            p.Add(std::string(name) + ": id " + std::to_string(row.id) + " is outside " +
                  std::to_string(first) + "-" + std::to_string(last));
        // Equality counts as out of order, which is how a duplicate shows up: 100, 101, 101 has no
        // missing id but is reported here. The flag keeps this to one line per table however many
        // rows are misplaced.
        if (row.id <= previous)
            ordered = false;
        previous = row.id;
        seen.insert(row.id);
    }
    // Uses the set rather than the row count, so a duplicate can't hide a gap: 100, 101, 101 for
    // the range 100-102 still reports 102 as missing.
    for (int id = first; id <= last; ++id)
        if (!seen.count(id))
            p.Add(std::string(name) + ": id " + std::to_string(id) + " is missing");
    if (!ordered)
        p.Add(std::string(name) + ": rows are not in ascending id order");
}

// The bound itself is allowed: a value of 1 with a lowest of 1 adds nothing.
void atLeast(Problems& p, const std::string& where, const char* column, int value, int lowest) {
    if (value < lowest)
        p.Add(where + ": " + column + " is " + std::to_string(value) + ", below " + std::to_string(lowest));
}

void percentage(Problems& p, const std::string& where, const char* column, int value) {
    if (value < 0 || value > 100)
        p.Add(where + ": " + column + " is " + std::to_string(value) + ", outside 0-100");
}

// Tests each class row alone: its links to races and flasks, its sprite name and the ranges of its
// numbers. Combinations of a class with its own flasks are left to checkClassFlasks.
void checkClasses(Problems& p, const DataManager& d) {
    checkIdRange(p, d.classDatas, "class_data", 100, 109);
    for (const ClassData& c : d.classDatas) {
        const std::string where = "class_data " + std::to_string(c.id);
        if (!d.raceDatas.ContainsKey(c.race_type))
            p.Add(where + ": race_type " + std::to_string(c.race_type) + " is not a race");
        // Both halves are needed: flaws live in the same flask table, so an existing id such as
        // 1012 would pass a mere lookup although it is no perk.
        if (c.perks_id < 1000 || c.perks_id > 1009 || !d.flaskDatas.ContainsKey(c.perks_id))
            p.Add(where + ": perks_id " + std::to_string(c.perks_id) + " is not a perk flask (1000-1009)");
        if (c.flaws_id < 1010 || c.flaws_id > 1019 || !d.flaskDatas.ContainsKey(c.flaws_id))
            p.Add(where + ": flaws_id " + std::to_string(c.flaws_id) + " is not a flaw flask (1010-1019)");
        // The expected name is built from the enum's text for this id, so renaming an eClassType
        // entry also requires renaming the sprite in the table.
        const std::string sprite = "job_" + platform::toLower(EnumToString(static_cast<eClassType>(c.id)));
        if (c.sprite_name != sprite)
            p.Add(where + ": sprite_name \"" + c.sprite_name + "\" should be \"" + sprite + "\"");
        // These columns must be at least 1, while those tested against 0 further down may be
        // absent from a class. The percentages accept both 0 and 100.
        atLeast(p, where, "max_health", c.max_health, 1);
        atLeast(p, where, "max_armor", c.max_armor, 1);
        atLeast(p, where, "base_damage", c.base_damage, 1);
        atLeast(p, where, "health_per_potion", c.health_per_potion, 1);
        atLeast(p, where, "gold_per_coin", c.gold_per_coin, 1);
        atLeast(p, where, "experience_per_skull", c.experience_per_skull, 1);
        atLeast(p, where, "upgrade_per_shield", c.upgrade_per_shield, 1);
        atLeast(p, where, "defense_per_shield", c.defense_per_shield, 1);
        percentage(p, where, "bonus_xp_chance", c.bonus_xp_chance);
        percentage(p, where, "bonus_coin_chance", c.bonus_coin_chance);
        percentage(p, where, "bonus_potion_chance", c.bonus_potion_chance);
        percentage(p, where, "bonus_shield_chance", c.bonus_shield_chance);
        percentage(p, where, "armor_durability", c.armor_durability);
        percentage(p, where, "armor_piercing", c.armor_piercing);
        percentage(p, where, "attacking_gives_health", c.attacking_gives_health);
        atLeast(p, where, "reduce_cooldown", c.reduce_cooldown, 0);
        atLeast(p, where, "recover_health_per_turn", c.recover_health_per_turn, 0);
        atLeast(p, where, "damage_attackers", c.damage_attackers, 0);
        atLeast(p, where, "reduce_enemies_attack", c.reduce_enemies_attack, 0);
        atLeast(p, where, "poison_for_3_turns", c.poison_for_3_turns, 0);
    }
}

// What a class's own flasks do to its statistics. A perk has to do something for the class;
// a flaw may cost, but never takes a statistic below its floor.
struct FlaskStatChange {
    int flask;
    const char* column;
    // A pointer to member, so that one loop can test different columns and a new flaw effect needs
    // only a new row in the table.
    int ClassData::*stat;
    int change;
    // The lowest result still accepted. Frail takes 10 from max_health with a floor of 1, so a
    // class with 11 passes and one with 10 is reported.
    int floor;
};

// One row per flask and column, hence two rows for 1014. Each row is tested by itself against the
// class's table value, so two rows for the same flask and column would not be added up.
const FlaskStatChange kFlaskStatChanges[] = {
    {1012, "max_health", &ClassData::max_health, -10, 1},                   // Frail
    {1011, "bonus_shield_chance", &ClassData::bonus_shield_chance, -10, 0}, // Reckless
    {1014, "armor_piercing", &ClassData::armor_piercing, -20, 0},           // Cautious
    {1014, "armor_durability", &ClassData::armor_durability, -10, 0},       // Cautious
    {1016, "max_armor", &ClassData::max_armor, -1, 1},                      // Slim
};

// Needs the whole class table, because a flask used twice is only visible across rows. The flaw
// and perk tests then combine each class with the flasks it names.
void checkClassFlasks(Problems& p, const DataManager& d) {
    std::map<int, int> owner;
    for (const ClassData& c : d.classDatas) {
        const std::string where = "class_data " + std::to_string(c.id);
        for (int flask : {c.perks_id, c.flaws_id}) {
            // emplace leaves an existing entry alone, so on a repeat the iterator still points to
            // the first class that used the flask, and the message can name it. Perks and flaws
            // share the map, so a clash between the two is found as well.
            auto [it, fresh] = owner.emplace(flask, c.id);
            if (!fresh)
                p.Add(where + ": flask " + std::to_string(flask) + " is also class " +
                      std::to_string(it->second) + "'s, so some flask can never be unlocked");
        }
        // The member access binds tighter than the addition, so this is the class's statistic plus
        // the signed change.
        for (const FlaskStatChange& f : kFlaskStatChanges)
            if (c.flaws_id == f.flask && c.*f.stat + f.change < f.floor)
                p.Add(where + ": its flaw " + std::to_string(f.flask) + " takes " + f.column + " from " +
                      std::to_string(c.*f.stat) + " to " + std::to_string(c.*f.stat + f.change));
        if (c.perks_id == 1004 && c.recover_health_per_turn < 1) // Faithful doubles regeneration
            p.Add(where + ": its perk 1004 doubles a health regeneration of 0");
    }
}

// Treats Humans (race 100) apart and requires each other race to have a mortal enemy of its own
// among the weighted special enemies.
void checkRaces(Problems& p, const DataManager& d) {
    checkIdRange(p, d.raceDatas, "race_data", 100, 109);
    std::map<int, int> mortalOwner;
    for (const RaceData& r : d.raceDatas) {
        const std::string where = "race_data " + std::to_string(r.id);
        const std::string sprite = "race_" + std::to_string(r.id);
        if (r.sprite_name != sprite)
            p.Add(where + ": sprite_name \"" + r.sprite_name + "\" should be \"" + sprite + "\"");
        if (r.id == 100) {
            // Humans have no mortal enemy: an id of a real enemy (or 0, the regular skull) would
            // switch on that enemy's rules against them.
            if (r.mortal_enemy_id == 0 || d.dicSpecialEnemyDatas.ContainsKey(r.mortal_enemy_id))
                p.Add(where + ": mortal_enemy_id " + std::to_string(r.mortal_enemy_id) +
                      " matches an enemy; Humans have none");
            // Leaving here keeps the Humans' id out of the ownership map, so it can't be taken for
            // a clash with another race.
            continue;
        }
        // The lookup alone is not enough: the special enemy table runs to kLastSpecialKind, and
        // its kinds are acceptable here only up to kLastWeightedSpecialKind.
        if (r.mortal_enemy_id < content::kFirstSpecialKind ||
            r.mortal_enemy_id > content::kLastWeightedSpecialKind ||
            !d.dicSpecialEnemyDatas.ContainsKey(r.mortal_enemy_id))
            p.Add(where + ": mortal_enemy_id " + std::to_string(r.mortal_enemy_id) +
                  " is not a weighted special enemy (" + std::to_string(content::kFirstSpecialKind) + "-" +
                  std::to_string(content::kLastWeightedSpecialKind) + ")");
        auto [it, fresh] = mortalOwner.emplace(r.mortal_enemy_id, r.id);
        if (!fresh)
            p.Add(where + ": mortal_enemy_id " + std::to_string(r.mortal_enemy_id) + " is also race " +
                  std::to_string(it->second) + "'s");
    }
}

void checkSkills(Problems& p, const DataManager& d) {
    checkIdRange(p, d.dicSkillDatas, "skill_data", content::kFirstPassiveSkill, content::kLastActiveSkill);
    for (const SkillData& s : d.dicSkillDatas) {
        const std::string where = "skill_data " + std::to_string(s.id);
        // The id decides the type: up to kLastPassiveSkill a skill is passive (0), above it active
        // (1). checkSkillPools relies on the type column alone, so the two must agree.
        const int expectedType = s.id <= content::kLastPassiveSkill ? 0 : 1;
        if (s.type != expectedType)
            p.Add(where + ": type " + std::to_string(s.type) + " should be " + std::to_string(expectedType));
        if (s.max_level < 1)
            p.Add(where + ": max_level is below 1");
        // Despite its name max_cooldown is the smaller number here: 5 and 3 pass, 3 and 5 are
        // reported, and so is a max_cooldown of 0. Passive skills are exempt.
        if (expectedType == 1 && !(s.cooldown >= s.max_cooldown && s.max_cooldown >= 1))
            p.Add(where + ": needs cooldown >= max_cooldown >= 1 (" + std::to_string(s.cooldown) + ", " +
                  std::to_string(s.max_cooldown) + ")");
        if (s.sprite_name.empty())
            p.Add(where + ": sprite_name is empty");
    }
}

void checkItems(Problems& p, const DataManager& d) {
    checkIdRange(p, d.dicItemDatas, "item_data", 100, 339);
    for (const ItemData& i : d.dicItemDatas) {
        // The 240 item ids fall into five blocks of 48, numbered like the types: 100-147 give 0,
        // 148 gives 1 and 339 gives 4. The range is tested again before the slot is used, because
        // integer division would also turn an id such as 90 into 0.
        const int slot = (i.id - 100) / 48;
        if (i.id >= 100 && i.id <= 339 && i.type != slot)
            p.Add("item_data " + std::to_string(i.id) + ": type " + std::to_string(i.type) + " should be " +
                  std::to_string(slot));
        if (i.sprite_name.empty())
            p.Add("item_data " + std::to_string(i.id) + ": sprite_name is empty");
    }
}

void checkUpgrades(Problems& p, const DataManager& d) {
    checkIdRange(p, d.dicUpgradeDatas, "upgrade_data", 1000, 1018);
    for (const UpgradeData& u : d.dicUpgradeDatas) {
        const std::string where = "upgrade_data " + std::to_string(u.id);
        // Only these three upgrades may hold fractions. A new fractional upgrade must be added
        // here, or its value is reported as not whole.
        const bool floatKind = u.id == 1005 || u.id == 1008 || u.id == 1010;
        // Both conditions are negated comparisons, so a NaN, for which each comparison is false,
        // is reported too. A value of 0.5 passes for the fractional kinds; 2.5 fails for the
        // others.
        if (floatKind ? !(u.val > 0) : !(u.val >= 1 && std::trunc(u.val) == u.val))
            p.Add(where + ": val " + std::to_string(u.val) +
                  (floatKind ? " should be above 0" : " should be a whole number of at least 1"));
    }
}

// Flask rows get only the id check here, since their texts are compared in checkShownNames. Enemy
// statistics may be 0 but not negative.
void checkFlasksAndEnemies(Problems& p, const DataManager& d) {
    checkIdRange(p, d.flaskDatas, "flask_data", 1000, 1019);
    checkIdRange(p, d.dicSpecialEnemyDatas, "special_enemy_data", content::kFirstSpecialKind,
                 content::kLastSpecialKind);
    for (const SpecialEnemyData& e : d.dicSpecialEnemyDatas) {
        const std::string where = "special_enemy_data " + std::to_string(e.id);
        const std::string sprite = "special_" + std::to_string(e.id);
        if (e.sprite_name != sprite)
            p.Add(where + ": sprite_name \"" + e.sprite_name + "\" should be \"" + sprite + "\"");
        atLeast(p, where, "damage", e.damage, 0);
        atLeast(p, where, "defense", e.defense, 0);
        atLeast(p, where, "health", e.health, 0);
    }
}

// Checks the links from classes to active skills row by row while gathering each class's pool,
// which the last loop needs complete to find classes without skills.
void checkSkillPools(Problems& p, const DataManager& d) {
    std::map<int, std::set<int>> pools;
    for (const ClassSkillGroupData& g : d.jobSkillGroupDatas) {
        const std::string where = "class_skill_group_data " + std::to_string(g.id);
        if (!d.classDatas.ContainsKey(g.job_id))
            p.Add(where + ": job_id " + std::to_string(g.job_id) + " is not a class");
        // The row is fetched rather than just looked up because its type is needed as well. An
        // unknown id gives one message, not a second one about the type.
        auto skill = d.dicSkillDatas.TryGet(g.skill_id);
        if (!skill)
            p.Add(where + ": skill_id " + std::to_string(g.skill_id) + " is not a skill");
        else if (skill->type != 1)
            p.Add(where + ": skill_id " + std::to_string(g.skill_id) + " is not an active skill");
        // insert reports false for a skill the class already has. The pools are kept per class, so
        // two classes may share a skill.
        if (!pools[g.job_id].insert(g.skill_id).second)
            p.Add(where + ": skill_id " + std::to_string(g.skill_id) + " is already in class " +
                  std::to_string(g.job_id) + "'s pool");
    }
    // Indexing creates an empty set for a class that no row mentioned, which is exactly the case
    // reported. Rows with a faulty skill id still count as entries here.
    for (const ClassData& c : d.classDatas)
        if (pools[c.id].empty())
            p.Add("class_skill_group_data: class " + std::to_string(c.id) + " has no skills");
}

void checkBlockWeights(Problems& p, const DataManager& d) {
    for (int difficulty = 0; difficulty <= 3; ++difficulty) {
        auto row = d.GetBlockProbabilityData(static_cast<eDifficulty>(difficulty));
        const std::string where = "block_probability_data difficulty " + std::to_string(difficulty);
        // A missing row is reported and skipped, because the weights below are read through it.
        if (!row) {
            p.Add(where + ": no row");
            continue;
        }
        if (row->sword < 0 || row->shield < 0 || row->coin < 0 || row->potion < 0 || row->enemy < 0)
            p.Add(where + ": a weight is negative");
        // The enemy weight is left out of the sum and tested by itself, so enemies alone can't
        // satisfy this rule. A single positive weight is enough: 0, 0, 5, 0 passes.
        if (row->sword + row->shield + row->coin + row->potion <= 0)
            p.Add(where + ": sword + shield + coin + potion must be above 0");
        if (row->enemy <= 0)
            p.Add(where + ": enemy must be above 0");
    }
}

void checkAboutMessages(Problems& p, const DataManager& d) {
    for (const AboutMessageData& m : d.aboutMessageDatas) {
        const std::string where = "about_message_data " + std::to_string(m.id);
        if (m.name != "BRAM" && m.name != "QD" && m.name != "HL")
            p.Add(where + ": name \"" + m.name + "\" is not BRAM, QD or HL");
        if (!d.dicLocalizationDatas.ContainsKey(m.message_key))
            p.Add(where + ": message_key \"" + m.message_key + "\" is not a localisation key");
    }
}

// Where the screens show a localised text and other places the table's own column, the two
// must read the same in English.
void checkShownNames(Problems& p, const DataManager& d) {
    // Stays silent when the key is missing or its English text is empty, so this check finds only
    // two texts that disagree, never an absent one.
    auto same = [&](const std::string& where, const std::string& column, const std::string& key) {
        auto text = d.dicLocalizationDatas.TryGet(key);
        if (text && !text->en.empty() && text->en != column)
            p.Add(where + ": \"" + column + "\" differs from the text of " + key + ", \"" + text->en + "\"");
    };
    for (const ItemData& i : d.dicItemDatas)
        same("item_data " + std::to_string(i.id), i.name, "item_name_" + std::to_string(i.id));
    for (const UpgradeData& u : d.dicUpgradeDatas)
        same("upgrade_data " + std::to_string(u.id), u.display_name,
             "upgrade_display_name_" + std::to_string(u.id));
    for (const FlaskData& f : d.flaskDatas) {
        same("flask_data " + std::to_string(f.id), f.name, "flask_name_" + std::to_string(f.id));
        same("flask_data " + std::to_string(f.id), f.desc, "flask_desc_" + std::to_string(f.id));
    }
    // The unread columns too, so that no copy of a text can disagree with it.
    for (const ClassData& c : d.classDatas)
        same("class_data " + std::to_string(c.id), c.class_name, "class_type_" + std::to_string(c.id));
    for (const RaceData& r : d.raceDatas) {
        const std::string where = "race_data " + std::to_string(r.id);
        const std::string id = std::to_string(r.id);
        same(where, r.race_name, "race_type_" + id);
        // Humans have neither a racial bonus name nor a mortal enemy, so both columns are compared
        // with the shared text of the key None.
        same(where, r.racial_bonus_name, r.id == 100 ? "None" : "racial_bonus_name_" + id);
        same(where, r.racial_bonus_desc, "racial_bonus_desc_" + id);
        same(where, r.mortal_enemy_name,
             r.id == 100 ? "None" : "special_enemy_name_" + std::to_string(r.mortal_enemy_id));
        same(where, r.mortal_enemy_effect, "mortal_enemy_effect_" + id);
    }
    for (const SkillData& k : d.dicSkillDatas)
        same("skill_data " + std::to_string(k.id), k.original_name, "skill_id_" + std::to_string(k.id));
    for (const SpecialEnemyData& e : d.dicSpecialEnemyDatas)
        same("special_enemy_data " + std::to_string(e.id), e.desc,
             "special_enemy_desc_" + std::to_string(e.id));
}

// What the check knows of each curve: its length, its limits, whether it must never fall,
// and whether a harder difficulty has less of it (fewer turns between special enemies).
struct CurveRule {
    // The exact number of values expected. A longer curve is reported just like a shorter one.
    size_t length;
    // Both limits are inclusive and apply to the raw value, before the truncation used when curves
    // are compared with models.
    double lowest;
    double highest;
    bool rising;
    bool harderIsLess;
};

// Infinity on the usual floating-point formats, so the comparison with the upper limit never holds
// for a finite value; such curves are still held to the 32-bit range.
constexpr double kNoLimit = HUGE_VAL;
constexpr size_t kTurns = 1000;      // the enemy curves: turns 0-999
constexpr size_t kLevels = 100;      // the goals: levels 1-100
constexpr size_t kAppearances = 200; // special enemies 0-199 of a run

// The length test comes first because size() - 5 is unsigned: a shorter key would wrap to a huge
// position and make compare throw.
bool isGoal(const std::string& key) {
    return key.size() > 5 && key.compare(key.size() - 5, 5, "_goal") == 0;
}

// Picks the rule by key; one without a case of its own gets the last line. A new quantity
// therefore counts as an enemy curve of 1000 turns unless it ends in _goal or is added here.
CurveRule ruleOf(const std::string& key) {
    if (key == "enemy_health" || key == "special_enemy_health")
        return {kTurns, 1, kNoLimit, false, false};
    // Durability has no ceiling: the hero's piercing is taken from it, and the model passes 100.
    if (key == "enemy_durability" || key == "special_enemy_durability")
        return {kTurns, 0, kNoLimit, false, false};
    if (key == "enemy_armor_piercing" || key == "special_enemy_armor_piercing")
        return {kTurns, 0, 100, false, false};
    if (isGoal(key))
        return {kLevels, 1, kNoLimit, true, false};
    if (key == "special_enemy_appearance")
        return {kAppearances, 1, kNoLimit, false, true};
    return {kTurns, 0, kNoLimit, false, false};
}

// The point at which the model stands in for element i: the turn, the level (i + 1), or the
// appearance count (raised to 1 at 0, as the schedule does).
double modelPoint(const std::string& key, size_t i) {
    // Goal curves start at level 1, so element 0 is level 1 and element 99 is level 100. An offset
    // here would compare each goal with its neighbour's model value.
    if (isGoal(key))
        return double(i + 1);
    if (key == "special_enemy_appearance" && i < 1)
        return double(i + 1);
    return double(i);
}

// What the game answers at element i: the curve while it lasts, the model beyond; whole
// numbers, as every caller keeps them.
double effectiveValue(const std::string& key, int diff, const std::vector<double>& curve, size_t i) {
    // Truncation matters for the comparison of difficulties: 7.9 and 7.2 both count as 7, so a
    // difference the player never sees is not reported.
    if (i < curve.size())
        return std::trunc(curve[i]);
    // Without a model the answer is 0. If that holds on all four difficulties, they tie beyond
    // their curves and the order check stays quiet there.
    return std::trunc(FormulaManager::ModelValue(key, diff, modelPoint(key, i)).value_or(0));
}

// Ordered from easiest to hardest, with each position equal to the enum's number. The order check
// passes its loop index as the difficulty while checkCurves casts the enum, so both must mean the
// same.
const eDifficulty kDifficulties[] = {eDifficulty::Easy, eDifficulty::Normal, eDifficulty::Hard,
                                     eDifficulty::VeryHard};

void checkCurveValues(Problems& p, const std::string& path, const CurveRule& rule,
                      const std::vector<double>& values) {
    if (values.empty())
        p.Add(path + ": holds no values");
    else if (values.size() != rule.length)
        p.Add(path + ": holds " + std::to_string(values.size()) + " values, " + std::to_string(rule.length) +
              " expected" + (values.size() < rule.length ? " (the curve is short)" : ""));
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const std::string at = path + ": element " + std::to_string(i);
        // Has to come before the other tests: NaN compares false with everything and would slip
        // through the limits. The bad element is skipped, but the next one is still compared with
        // it on rising curves.
        if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) {
            p.Add(at + " is not a finite 32-bit value");
            continue;
        }
        if (v < rule.lowest || v > rule.highest)
            p.Add(at + " (" + platform::shortForm(v) + ") is outside its limits");
        // Only a real fall is reported; equal neighbours pass, so a goal may stay level for a
        // while.
        if (rule.rising && i > 0 && v < values[i - 1])
            p.Add(at + " falls below the one before");
    }
}

// Where the curve ends the model takes over; the curve's last value is the model's there, so
// the game neither drops nor jumps at that turn.
void checkCurveMeetsModel(Problems& p, const std::string& path, const std::string& key, int diff,
                          const std::vector<double>& values) {
    // An empty curve has no last element to read, and both it and a non-finite ending have been
    // reported by checkCurveValues already.
    if (values.empty() || !std::isfinite(values.back()))
        return;
    const size_t last = values.size() - 1;
    const std::optional<double> model = FormulaManager::ModelValue(key, diff, modelPoint(key, last));
    if (!model)
        return;
    const double expected = std::trunc(*model);
    // Two per cent of the model's value, but at least 1 so that truncation can't cause a report at
    // small values. An expected 40 allows 1 either way, and 5000 allows 100.
    const double tolerance = std::max(1.0, std::fabs(expected) * 0.02);
    if (std::fabs(std::trunc(values.back()) - expected) > tolerance)
        p.Add(path + ": ends at " + platform::shortForm(values.back()) + " where its model gives " +
              platform::shortForm(expected) + ", so the game " +
              (expected < values.back() ? "drops" : "jumps") + " where the curve ends");
}

// A harder difficulty is never easier, inside the curves and beyond them: no less of anything,
// no more turns between special enemies. Beyond the curves the models answer, so the check
// runs on to a horizon well past the curves' ends.
void checkDifficultyOrder(Problems& p, const std::string& key, const std::vector<std::vector<double>>& curves,
                          bool harderIsLess, size_t horizon) {
    // The values are worked out up front as the player meets them, curve first and model after, so
    // the comparison below needn't know where a curve ends. Four curves must be passed in
    // difficulty order, and empty ones are allowed.
    std::vector<std::vector<double>> values(4, std::vector<double>(horizon));
    for (int d = 0; d < 4; ++d)
        for (size_t i = 0; i < horizon; ++i)
            values[d][i] = effectiveValue(key, d, curves[d], i);
    // Comparing neighbours is enough: if Normal is no easier than Easy and Hard no easier than
    // Normal, Hard is no easier than Easy either.
    for (int d = 1; d < 4; ++d) {
        for (size_t i = 0; i < horizon; ++i) {
            const double easier = values[d - 1][i];
            const double harder = values[d][i];
            if (harderIsLess ? harder > easier : harder < easier) {
                // Both curves must still cover the element. If either has ended, at least one side
                // came from a model, and the message sends the reader there.
                const bool inCurve = i < curves[d].size() && i < curves[d - 1].size();
                p.Add(key + " on " + EnumToString(kDifficulties[d]) + " is easier than on " +
                      EnumToString(kDifficulties[d - 1]) + " at element " + std::to_string(i) + " (" +
                      platform::shortForm(harder) + " against " + platform::shortForm(easier) + ", " +
                      (inCurve ? "inside the curves" : "beyond a curve's end") + ")");
                // One line per pair of difficulties: after the first failure the following
                // elements usually fail as well and would flood the report.
                break;
            }
        }
    }
}

// As far as the order is checked: a whole curve length past the end.
size_t horizonOf(const std::string& key, const std::vector<std::vector<double>>& curves) {
    // The expected length serves as a minimum, so empty or short curves don't shrink the horizon.
    // Full curves give 2000 elements for enemies, 200 for goals and 400 for appearances.
    size_t longest = 0;
    for (const auto& c : curves)
        longest = std::max(longest, c.size());
    if (isGoal(key))
        return 2 * std::max(longest, kLevels);
    if (key == "special_enemy_appearance")
        return 2 * std::max(longest, kAppearances);
    return 2 * std::max(longest, kTurns);
}

// Works on one key at a time, since the comparison of difficulties needs all four of its curves
// together. It takes only keys and paths from BalanceManager and reads the resources itself, so
// the manager's stored lists needn't be loaded.
void checkCurves(Problems& p) {
    const BalanceManager& balance = BalanceManager::Instance();
    for (const std::string& key : balance.dataDictionaryKey) {
        const CurveRule rule = ruleOf(key);
        std::vector<std::vector<double>> curves;
        for (eDifficulty difficulty : kDifficulties) {
            const std::string path = BalanceManager::CurvePath(difficulty, key);
            std::optional<std::string> text = ResourceText::Load(path);
            if (!text) {
                p.Add(path + ": missing");
                // The empty entry holds the missing difficulty's place; without it the later
                // curves would move down and be compared as the wrong difficulty. The order check
                // then uses the model for all its elements.
                curves.emplace_back();
                continue;
            }
            // ParseCurve drops a line it can't read, so the values after it move up by one. One
            // bad line in a curve of the right length therefore also makes the curve one value
            // short.
            std::vector<BalanceManager::LineFailure> failures;
            std::vector<double> values = BalanceManager::ParseCurve(*text, &failures);
            for (const auto& f : failures)
                p.Add(path + ": line " + std::to_string(f.line) + " is not a number: \"" + f.text + "\"");
            checkCurveValues(p, path, rule, values);
            checkCurveMeetsModel(p, path, key, int(difficulty), values);
            // Moved only after both checks have used the values; nothing may read them after this.
            curves.push_back(std::move(values));
        }
        checkDifficultyOrder(p, key, curves, rule.harderIsLess, horizonOf(key, curves));
    }
}

// Whether any table or curve can be read at all: without them every other line would only
// repeat that the resources are not there.
bool anyResourceFound() {
    // Stops at the first resource that can be read. One is enough, because the later checks then
    // name the others that are missing.
    for (const char* table :
         {"Data/localization_data", "Data/about_message_data", "Data/block_probability_data",
          "Data/flask_data", "Data/item_data", "Data/class_data", "Data/race_data", "Data/skill_data",
          "Data/upgrade_data", "Data/special_enemy_data", "Data/class_skill_group_data",
          "Data/random_character_name_data", "Data/level_up_desc_data"})
        if (ResourceText::Load(table))
            return true;
    for (eDifficulty difficulty : kDifficulties)
        for (const std::string& key : BalanceManager::Instance().dataDictionaryKey)
            if (ResourceText::Load(BalanceManager::CurvePath(difficulty, key)))
                return true;
    return false;
}

// The folder is left out of the message when no root is known, so that it doesn't show an empty
// pair of quotes.
std::string resourcesNotFound() {
    const std::filesystem::path root = platform::Resources::Instance().Root();
    return "The game's resources were not found" +
           (root.empty() ? std::string() : " in \"" + root.string() + "\"") +
           " (they are looked for next to the executable, or where MORVANE_RESOURCES points)";
}

} // namespace

// Returns the problems in the order found; an empty list means that no rule was broken. When
// nothing can be read at all, the single message about the resources replaces the whole report.
std::vector<std::string> ContentCheck::Run() {
    if (!anyResourceFound())
        return {resourcesNotFound()};
    Problems p;
    DataManager& data = DataManager::Instance();
    // Must come before the table checks, which read the rows this call loads into the shared
    // DataManager. Its load problems are listed first because a table that failed to load causes
    // many of the later lines.
    data.LoadAllData();
    for (const std::string& problem : data.LoadProblems())
        p.Add(problem);
    for (const std::string& problem : platform::Templates::Instance().loadProblems())
        p.Add(problem);
    for (const std::string& problem : platform::Templates::Instance().spriteProblems())
        p.Add(problem);
    // These checks read the tables without changing them, so their order only decides the order of
    // the report.
    checkClasses(p, data);
    checkClassFlasks(p, data);
    checkRaces(p, data);
    checkSkills(p, data);
    checkItems(p, data);
    checkUpgrades(p, data);
    checkFlasksAndEnemies(p, data);
    checkSkillPools(p, data);
    checkBlockWeights(p, data);
    checkAboutMessages(p, data);
    checkShownNames(p, data);
    checkCurves(p);
    return p.list;
}

} // namespace morvane
