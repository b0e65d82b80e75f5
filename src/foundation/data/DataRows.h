/*
 * Plain structs that carry JSON data into memory, each with a Members template that hands JSON
 * names and references to the matching fields to a visitor `io`. That one list describes the
 * layout, so generic JSON code can fill a struct without parsing code of its own. For the tables,
 * DataManager reads an array of rows, files each row under its `id` and shares it as const.
 * Enum-like fields are plain ints, and nothing here checks ranges or references, so a number
 * outside the enum still loads.
 */
#pragma once
#include <string>
#include <vector>

// The rows of the read-only data tables. Member names are the JSON member names of the
// packaged tables; an absent member keeps the default written here.
namespace morvane {

// Loaded from Data/class_data by LoadJobData; "class" and "job" name the same rows in DataManager.
struct ClassData {
    // The table key. A row without an id gets 0, so two such rows collide and the second is
    // reported as a repeat of id 0.
    int id = 0;
    std::string class_name;
    int race_type = 0;
    std::string sprite_name;
    int perks_id = 0;
    int flaws_id = 0;
    int default_item_set_id = 0;
    int level = 0;
    int strength = 0;
    int base_damage = 0;
    int dexterity = 0;
    int vitality = 0;
    int luck = 0;
    int weapon_damage = 0;
    int armor_piercing = 0;
    int max_armor = 0;
    int armor_durability = 0;
    int bonus_xp_chance = 0;
    int bonus_coin_chance = 0;
    int bonus_potion_chance = 0;
    int bonus_shield_chance = 0;
    int recover_health_per_turn = 0;
    int damage_attackers = 0;
    int reduce_cooldown = 0;
    int poison_for_3_turns = 0;
    int reduce_enemies_attack = 0;
    int attacking_gives_health = 0;
    int max_health = 0;
    int defense_per_shield = 0;
    int health_per_potion = 0;
    int experience_per_skull = 0;
    int gold_per_coin = 0;
    int upgrade_per_shield = 0;

    // A new field takes two edits: its declaration and a line here. Without the `luck` line, for
    // instance, the field would stay 0 and a `luck` in the JSON would be listed as an unknown
    // member. The function is non-const because a reader writes through these references, so it
    // cannot be called on the const rows DataManager shares; copy the row first.
    template <class Io> void Members(Io& io) {
        io("id", id);
        io("class_name", class_name);
        io("race_type", race_type);
        io("sprite_name", sprite_name);
        io("perks_id", perks_id);
        io("flaws_id", flaws_id);
        io("default_item_set_id", default_item_set_id);
        io("level", level);
        io("strength", strength);
        io("base_damage", base_damage);
        io("dexterity", dexterity);
        io("vitality", vitality);
        io("luck", luck);
        io("weapon_damage", weapon_damage);
        io("armor_piercing", armor_piercing);
        io("max_armor", max_armor);
        io("armor_durability", armor_durability);
        io("bonus_xp_chance", bonus_xp_chance);
        io("bonus_coin_chance", bonus_coin_chance);
        io("bonus_potion_chance", bonus_potion_chance);
        io("bonus_shield_chance", bonus_shield_chance);
        io("recover_health_per_turn", recover_health_per_turn);
        io("damage_attackers", damage_attackers);
        io("reduce_cooldown", reduce_cooldown);
        io("poison_for_3_turns", poison_for_3_turns);
        io("reduce_enemies_attack", reduce_enemies_attack);
        io("attacking_gives_health", attacking_gives_health);
        io("max_health", max_health);
        io("defense_per_shield", defense_per_shield);
        io("health_per_potion", health_per_potion);
        io("experience_per_skull", experience_per_skull);
        io("gold_per_coin", gold_per_coin);
        io("upgrade_per_shield", upgrade_per_shield);
    }
};

struct RaceData {
    int id = 0;
    std::string sprite_name;
    std::string race_name;
    std::string racial_bonus_name;
    std::string racial_bonus_desc;
    // Read separately from `mortal_enemy_name`, with nothing here tying the two together, so
    // changing one in the data calls for a matching change to the other.
    int mortal_enemy_id = 0;
    std::string mortal_enemy_name;
    std::string mortal_enemy_effect;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("sprite_name", sprite_name);
        io("race_name", race_name);
        io("racial_bonus_name", racial_bonus_name);
        io("racial_bonus_desc", racial_bonus_desc);
        io("mortal_enemy_id", mortal_enemy_id);
        io("mortal_enemy_name", mortal_enemy_name);
        io("mortal_enemy_effect", mortal_enemy_effect);
    }
};

struct SkillData {
    int cnt = 0;
    // This, not `cnt` above it, is the key that GetSkillData looks up.
    int id = 0;
    std::string name;
    std::string original_name;
    int type = 0; // Skill::eSkillType: passive 0, active 1, scroll 2
    bool common = false;
    int val = 0;
    std::string sprite_name;
    int cooldown = 0;
    int max_cooldown = 0;
    int max_level = 0;

    template <class Io> void Members(Io& io) {
        io("cnt", cnt);
        io("id", id);
        io("name", name);
        io("original_name", original_name);
        io("type", type);
        io("common", common);
        io("val", val);
        io("sprite_name", sprite_name);
        io("cooldown", cooldown);
        io("max_cooldown", max_cooldown);
        io("max_level", max_level);
    }
};

struct ItemData {
    int id = 0;
    int type = 0; // eItemType
    std::string name;
    std::string sprite_name;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("type", type);
        io("name", name);
        io("sprite_name", sprite_name);
    }
};

struct UpgradeData {
    int id = 0;
    std::string name;
    std::string display_name;
    // Held as float, so a decimal such as 0.1 is stored rounded; compare with a tolerance rather
    // than ==. The same goes for `probability`.
    float val = 0;
    std::string icon_name;
    float probability = 0;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("name", name);
        io("display_name", display_name);
        io("val", val);
        io("icon_name", icon_name);
        io("probability", probability);
    }
};

struct FlaskData {
    int id = 0; // perks 1000-1009, flaws 1010-1019; the range, not `type`, tells them apart
    int type = 0;
    std::string name;
    std::string desc;
    std::string sprite_name;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("type", type);
        io("name", name);
        io("desc", desc);
        io("sprite_name", sprite_name);
    }
};

struct SpecialEnemyData {
    int id = 0;
    std::string name;
    // A number left out of the JSON loads as 0 with no problem listed, since loadTable reports
    // unknown members, not absent ones.
    int damage = 0;
    int defense = 0;
    int health = 0;
    std::string sprite_name;
    std::string desc;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("name", name);
        io("damage", damage);
        io("defense", defense);
        io("health", health);
        io("sprite_name", sprite_name);
        io("desc", desc);
    }
};

// Each row pairs one job with one skill. A job with three skills takes three rows with different
// ids, since a repeated id replaces the earlier row, and finding its full set means walking the
// table.
struct ClassSkillGroupData {
    int id = 0;
    int job_id = 0;
    std::string job_name;
    int skill_id = 0;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("job_id", job_id);
        io("job_name", job_name);
        io("skill_id", skill_id);
    }
};

struct BlockProbabilityData {
    int id = 0;
    // GetBlockProbabilityData compares this with the enumerator's integer value. A row that omits
    // it gets 0 and so matches the difficulty with that value, if there is one.
    int difficulty = 0; // eDifficulty
    int sword = 0;
    int shield = 0;
    int coin = 0;
    int potion = 0;
    int enemy = 0;
    // Text, unlike the five numbers above, and stored as read: changing one of them does not
    // update it.
    std::string sum;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("difficulty", difficulty);
        io("sword", sword);
        io("shield", shield);
        io("coin", coin);
        io("potion", potion);
        io("enemy", enemy);
        io("sum", sum);
    }
};

struct LocalizationData {
    // The key, not a language column; being a string, it takes the string branch of loadTable's
    // repeated-id message.
    std::string id;
    // A translation missing from the row stays an empty string; loading substitutes no other
    // language.
    std::string kr, en, jp, th, zh, hi, it, fr, de, ind, vi, ru, ar, sv, es;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("kr", kr);
        io("en", en);
        io("jp", jp);
        io("th", th);
        io("zh", zh);
        io("hi", hi);
        io("it", it);
        io("fr", fr);
        io("de", de);
        io("ind", ind);
        io("vi", vi);
        io("ru", ru);
        io("ar", ar);
        io("sv", sv);
        io("es", es);
    }
};

struct AboutMessageData {
    int id = 0;
    std::string name;
    std::string message_key;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("name", name);
        io("message_key", message_key);
    }
};

// Loaded with the others; nothing reads it.
struct RandomCharacterNameData {
    int id = 0;
    std::string nickname;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("nickname", nickname);
    }
};

// Loaded with the others; nothing reads it.
struct LevelUpDescData {
    int id = 0;
    // Not the key: two rows may share a level as long as their ids differ.
    int level = 0;
    std::string desc;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("level", level);
        io("desc", desc);
    }
};

// Declared beside the tables; no resource holds them.
struct DefaultItemSetData {
    int id = 0;
    int helmet = 0;
    int armor = 0;
    int weapon = 0;
    int shield = 0;
    int accessory = 0;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("helmet", helmet);
        io("armor", armor);
        io("weapon", weapon);
        io("shield", shield);
        io("accessory", accessory);
    }
};

struct BlockWeightGroupData {
    int id = 0;
    int group_id = 0;
    // Read independently of `block_name`, so the two can disagree without an error at this level.
    int block_type = 0;
    std::string block_name;
    int weight = 0;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("group_id", group_id);
        io("block_type", block_type);
        io("block_name", block_name);
        io("weight", weight);
    }
};

// Design-time settings assets; nothing reads them.
struct AppearanceData {
    // Two independent lists: nothing here requires equal lengths, so code that pairs them by index
    // must check both sizes.
    std::vector<int> ids;
    std::vector<int> appearances;

    template <class Io> void Members(Io& io) {
        io("ids", ids);
        io("appearances", appearances);
    }
};

// A spreadsheet import's source sheet and row range.
struct SpreadsheetSettings {
    std::string associatedSheet;
    std::string associatedWorkSheet;
    int startRow = 0;
    int endRow = 0;

    template <class Io> void Members(Io& io) {
        io("associatedSheet", associatedSheet);
        io("associatedWorkSheet", associatedWorkSheet);
        io("startRow", startRow);
        io("endRow", endRow);
    }
};

// The content server's balance manifest (read by the content download).
struct CSVFileData {
    // Convert before comparing by size: as text, "10" sorts before "9". The version in Balances is
    // already an int.
    std::string version;  // a decimal integer as text
    std::string filename; // without ".csv"

    template <class Io> void Members(Io& io) {
        io("version", version);
        io("filename", filename);
    }
};

struct Pattern {
    std::string path;
    // Holds whole objects, so the visitor has to descend into each element through its own
    // Members.
    std::vector<CSVFileData> csv_files;

    template <class Io> void Members(Io& io) {
        io("path", path);
        io("csv_files", csv_files);
    }
};

struct BalanceUpdate {
    std::string difficulty; // the difficulty's folder name
    // Plain strings rather than Pattern objects, so reading a BalanceUpdate brings in no file
    // list; that comes from a Pattern read separately.
    std::vector<std::string> patterns;

    template <class Io> void Members(Io& io) {
        io("difficulty", difficulty);
        io("patterns", patterns);
    }
};

struct Balances {
    int version = 0;
    // Two entries for the same difficulty stay two elements; reading does not merge them.
    std::vector<BalanceUpdate> updates;

    template <class Io> void Members(Io& io) {
        io("version", version);
        io("updates", updates);
    }
};

} // namespace morvane
