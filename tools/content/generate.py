#!/usr/bin/env python3
"""Writes the packaged data tables and balance curves under resources/.

Run from anywhere: python3 tools/content/generate.py   (--report prints the curves at a few
points per difficulty instead of writing anything)
Everything is derived from the lists and functions below, so a balance change is one
edit here followed by a re-run; the generated files are committed alongside.
The localisation table is not written here.
"""

import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "resources", "Data")
BALANCES = os.path.join(ROOT, "resources", "Balances")

DIFFICULTIES = ["easy", "normal", "hard", "veryhard"]


def load_english_texts():
    """English texts by key from the localisation table, where the table names a row's text."""
    path = os.path.join(DATA, "localization_data.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return {row["id"]: row.get("en", "") for row in json.load(f)}


# The screens show the localised text of a row while logs and some popups show the table's
# own column; the two are kept the same by taking the English text where it exists.
ENGLISH = load_english_texts()


def shown(key, fallback):
    text = ENGLISH.get(key)
    return text if text else fallback


def write_table(name, rows):
    os.makedirs(DATA, exist_ok=True)
    ids = [r["id"] for r in rows]
    assert ids == sorted(ids) and len(set(ids)) == len(ids), name
    text = "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"
    with open(os.path.join(DATA, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------------------------------
# Classes. Stat columns in the order the class row declares them.
STAT_COLUMNS = [
    "strength", "base_damage", "dexterity", "vitality", "luck", "weapon_damage", "armor_piercing",
    "max_armor", "armor_durability", "bonus_xp_chance", "bonus_coin_chance", "bonus_potion_chance",
    "bonus_shield_chance", "recover_health_per_turn", "damage_attackers", "reduce_cooldown",
    "poison_for_3_turns", "reduce_enemies_attack", "attacking_gives_health", "max_health",
    "defense_per_shield", "health_per_potion", "experience_per_skull", "gold_per_coin",
    "upgrade_per_shield",
]

# A balanced baseline; each class trades some of it for its specialty.
BASE_STATS = {
    "strength": 1, "base_damage": 1, "dexterity": 1, "vitality": 1, "luck": 1, "weapon_damage": 1,
    "armor_piercing": 10, "max_armor": 2, "armor_durability": 30, "bonus_xp_chance": 10,
    "bonus_coin_chance": 10, "bonus_potion_chance": 10, "bonus_shield_chance": 10,
    "recover_health_per_turn": 0, "damage_attackers": 0, "reduce_cooldown": 0, "poison_for_3_turns": 0,
    "reduce_enemies_attack": 0, "attacking_gives_health": 0, "max_health": 40, "defense_per_shield": 1,
    "health_per_potion": 2, "experience_per_skull": 1, "gold_per_coin": 1, "upgrade_per_shield": 1,
}

CLASSES = [
    # id, enum name, shown name, changes to the baseline
    (100, "Adventurer", "Adventurer", {}),
    (101, "Ranger", "Ranger", {"dexterity": 2, "luck": 2, "armor_piercing": 25, "bonus_coin_chance": 15,
                               "max_health": 38}),
    (102, "Raider", "Raider", {"luck": 2, "bonus_coin_chance": 20, "gold_per_coin": 2, "max_health": 38,
                               "armor_durability": 25}),
    (103, "Priest", "Priest", {"vitality": 2, "bonus_potion_chance": 20, "recover_health_per_turn": 1,
                               "max_health": 42, "health_per_potion": 3}),
    (104, "Barbarian", "Barbarian", {"strength": 3, "base_damage": 3, "max_armor": 1, "armor_durability": 20,
                                     "damage_attackers": 1, "max_health": 50}),
    (105, "Mage", "Mage", {"bonus_xp_chance": 20, "reduce_cooldown": 1, "max_health": 36,
                           "experience_per_skull": 2}),
    (106, "Rouge", "Rogue", {"dexterity": 3, "armor_piercing": 30, "bonus_coin_chance": 15,
                             "poison_for_3_turns": 1, "max_health": 36}),
    (107, "Paladin", "Paladin", {"vitality": 2, "max_armor": 3, "armor_durability": 50,
                                 "reduce_enemies_attack": 1, "max_health": 45, "defense_per_shield": 2}),
    (108, "Warrior", "Warrior", {"strength": 2, "weapon_damage": 2, "base_damage": 2, "max_armor": 3,
                                 "armor_durability": 40, "max_health": 45}),
    (109, "Assassin", "Assassin", {"dexterity": 2, "base_damage": 2, "armor_piercing": 40,
                                   "attacking_gives_health": 5, "bonus_xp_chance": 15, "max_health": 34,
                                   "max_armor": 1}),
]


def class_rows():
    rows = []
    for i, (cid, enum_name, title, changes) in enumerate(CLASSES):
        row = {
            "id": cid,
            "class_name": shown("class_type_%d" % cid, title),
            "race_type": 100 + i,
            "sprite_name": "job_" + enum_name.lower(),
            "perks_id": 1000 + i,
            "flaws_id": 1010 + i,
            "default_item_set_id": 0,
            "level": 1,
        }
        for col in STAT_COLUMNS:
            row[col] = changes.get(col, BASE_STATS[col])
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------
# Races and their mortal enemies (distinct special kinds of the weighted pool).
RACES = [
    (100, "Human", "None", "No racial bonus", -1, "None"),
    (101, "Elf", "Poison Ward", "A poisoned enemy that attacks deals half damage.", 108, "Poisonous"),
    (102, "Dwarf", "Stubborn", "Chaotic enemies take no damage unless hit by an uppercut.", 113, "Chaotic"),
    (103, "Undead", "Grave Trader", "Scrolls appear in the item shop more often.", 103, "Healer"),
    (104, "Wood Elf", "Second Wind", "Health is restored to a quarter on level-up.", 106, "Flaming"),
    (105, "Orc", "Iron Grip", "Surviving enemies may be shackled by your hits.", 112, "Thief"),
    (106, "Beastman", "Frenzy", "Killing many enemies in one move raises maximum armour.", 115, "Assassin"),
    (107, "Werewolf", "Howl", "Every enemy is crippled before it attacks.", 119, "Vampire"),
    (108, "Demon", "Hellfire", "Using a skill breathes fire on a random enemy.", 111, "Corrosive"),
    (109, "Lizardman", "Cold Blood", "Killing a special enemy charges a random skill.", 107, "Freeze"),
]


def race_rows():
    rows = []
    for rid, name, bonus, bonus_desc, mortal, mortal_name in RACES:
        rows.append({
            "id": rid,
            "sprite_name": "race_%d" % rid,
            "race_name": shown("race_type_%d" % rid, name),
            "racial_bonus_name": bonus,
            "racial_bonus_desc": bonus_desc,
            "mortal_enemy_id": mortal,
            "mortal_enemy_name": mortal_name,
            "mortal_enemy_effect": "Acts harder against this race." if mortal != -1 else "None",
        })
    return rows


# ---------------------------------------------------------------------------------------
# Skills: (id, enum name, shown name, val, cooldown, max_cooldown, max_level, common)
PASSIVE_SKILLS = [
    (2000, "Charisma", "Charisma", 3),
    (2001, "WeaponDamage", "Weapon Damage", 2),
    (2002, "Defense", "Defense", 2),
    (2003, "Dexterity", "Dexterity", 1),
    (2004, "Luck", "Luck", 1),
    (2005, "Strength", "Strength", 1),
    (2006, "Vitality", "Vitality", 5),
]

ACTIVE_SKILLS = [
    (2007, "BOOST_DAMAGE", "Boost Damage", 2, 10, 5, 5, False),
    (2008, "BOOST_HEALTH", "Boost Health", 3, 10, 5, 5, False),
    (2009, "COUNTERATTACK", "Counterattack", 1, 12, 6, 5, False),
    (2010, "DAZZLE", "Dazzle", 1, 12, 6, 5, False),
    (2011, "EARTHQUAKE", "Earthquake", 2, 14, 7, 5, False),
    (2012, "ENCHANT", "Enchant", 2, 12, 6, 5, False),
    (2013, "EXPLOSIVE_ARMOR", "Explosive Armor", 2, 12, 6, 5, False),
    (2014, "EXPLOSIVE_POTION", "Explosive Potion", 2, 11, 5, 5, True),
    (2015, "FIREBALL", "Fireball", 3, 10, 4, 5, False),
    (2016, "FREEZE", "Freeze", 2, 12, 6, 5, False),
    (2017, "GOLDEN_TOUCH", "Golden Touch", 2, 12, 6, 5, False),
    (2018, "HEAL", "Heal", 5, 9, 4, 5, False),
    (2019, "MANA_POTION", "Mana Potion", 2, 12, 6, 5, True),
    (2020, "REPAIR", "Repair", 2, 9, 4, 5, False),
    (2021, "SCAVENGE", "Scavenge", 2, 10, 5, 5, True),
    (2022, "SHATTER", "Shatter", 2, 12, 6, 5, False),
    (2023, "SKILL_ELIXIR", "Skill Elixir", 1, 15, 8, 5, False),
    (2024, "STEAL", "Steal", 2, 11, 5, 5, False),
    (2025, "TELEPORT", "Teleport", 1, 8, 3, 5, False),
    (2026, "TRAP", "Trap", 2, 12, 6, 5, False),
    (2027, "TRASURE_CHAMBER", "Treasure Chamber", 2, 15, 8, 5, False),
    (2028, "TRASURE", "Treasure", 2, 12, 6, 5, True),
    (2029, "SLASH", "Slash", 2, 9, 4, 5, False),
    (2030, "BOOST_ARMOR", "Boost Armor", 2, 10, 5, 5, False),
    (2031, "BOOST_GOLD", "Boost Gold", 2, 10, 5, 5, False),
    (2032, "DISARM", "Disarm", 1, 12, 6, 5, False),
    (2033, "BIG_GAME_HUNTER", "Big Game Hunter", 3, 15, 8, 5, False),
    (2034, "BANISH", "Banish", 1, 18, 10, 5, False),
    (2035, "EXORCISE", "Exorcise", 2, 14, 7, 5, False),
    (2036, "MAGIC_SWORD", "Magic Sword", 1, 12, 6, 5, False),
    (2037, "CHARGE", "Charge", 2, 10, 5, 5, False),
    (2038, "VOLLERY", "Volley", 2, 10, 5, 5, False),
    (2039, "WISH", "Wish", 1, 14, 7, 5, True),
    (2040, "BERSERK", "Berserk", 1, 12, 6, 5, False),
    (2041, "RUNE", "Rune", 2, 12, 6, 5, False),
    (2042, "GREED", "Greed", 2, 12, 6, 5, False),
    (2043, "LAST_STAND", "Last Stand", 1, 20, 12, 5, False),
    (2044, "HASTE", "Haste", 1, 12, 6, 5, False),
    (2045, "MASOCHISM", "Masochism", 2, 10, 5, 5, False),
]


def skill_rows():
    rows = []
    for sid, enum_name, title, val in PASSIVE_SKILLS:
        rows.append({"cnt": len(rows) + 1, "id": sid, "name": enum_name, "original_name": title, "type": 0,
                     "common": False, "val": val, "sprite_name": "skill_%d" % sid, "cooldown": 1,
                     "max_cooldown": 1, "max_level": 5})
    for sid, enum_name, title, val, cooldown, max_cooldown, max_level, common in ACTIVE_SKILLS:
        assert cooldown >= max_cooldown >= 1 and max_level >= 1
        rows.append({"cnt": len(rows) + 1, "id": sid, "name": enum_name, "original_name": title, "type": 1,
                     "common": common, "val": val, "sprite_name": "skill_%d" % sid, "cooldown": cooldown,
                     "max_cooldown": max_cooldown, "max_level": max_level})
    assert [r["id"] for r in rows] == list(range(2000, 2046))
    return rows


# The first skill of a pool is the class's fixed skill.
CLASS_SKILL_POOLS = [
    (100, [2018, 2029, 2020, 2017]),
    (101, [2038, 2016, 2025, 2033]),
    (102, [2024, 2031, 2042, 2027]),
    (103, [2018, 2035, 2008, 2034]),
    (104, [2040, 2011, 2007, 2045]),
    (105, [2015, 2016, 2012, 2023, 2036]),
    (106, [2026, 2032, 2024, 2010]),
    (107, [2030, 2013, 2020, 2043]),
    (108, [2037, 2009, 2022, 2029]),
    (109, [2044, 2022, 2026, 2041]),
]


def class_skill_group_rows():
    names = {cid: enum_name for cid, enum_name, _, _ in CLASSES}
    rows = []
    for cid, skills in CLASS_SKILL_POOLS:
        assert len(set(skills)) == len(skills)
        for sid in skills:
            rows.append({"id": len(rows) + 1, "job_id": cid, "job_name": names[cid], "skill_id": sid})
    return rows


# ---------------------------------------------------------------------------------------
# Items: five slots of 48, named from a material and a base shape.
ITEM_MATERIALS = ["Worn", "Leather", "Bronze", "Iron", "Steel", "Silver", "Mithril", "Dragon"]
ITEM_SHAPES = [
    ["Cap", "Hood", "Helm", "Coif", "Crown", "Visor"],
    ["Tunic", "Vest", "Mail", "Cuirass", "Plate", "Robe"],
    ["Dagger", "Sword", "Axe", "Mace", "Spear", "Hammer"],
    ["Buckler", "Shield", "Targe", "Kite Shield", "Tower Shield", "Aegis"],
    ["Ring", "Amulet", "Charm", "Brooch", "Talisman", "Bracelet"],
]


def item_rows():
    rows = []
    for item_type, shapes in enumerate(ITEM_SHAPES):
        for n in range(48):
            item_id = 100 + item_type * 48 + n
            name = shown("item_name_%d" % item_id, "%s %s" % (ITEM_MATERIALS[n // 6], shapes[n % 6]))
            rows.append({"id": item_id, "type": item_type, "name": name, "sprite_name": "item_%d" % item_id})
    assert [r["id"] for r in rows] == list(range(100, 340))
    return rows


# ---------------------------------------------------------------------------------------
# Upgrades: (id, enum name, shown name, level-1 value). Whole values for the integer kinds.
UPGRADES = [
    (1000, "ArmorPiercing", "Armor Piercing", 5.0),
    (1001, "MaximumDefense", "Maximum Defense", 1.0),
    (1002, "BasicAttackPower", "Basic Attack Power", 1.0),
    (1003, "EnemyAttackReduction", "Enemy Attack Reduction", 1.0),
    (1004, "Dexterity", "Dexterity", 1.0),
    (1005, "GoldPerCoin", "Gold Per Coin", 0.5),
    (1006, "Luck", "Luck", 1.0),
    (1007, "Strength", "Strength", 1.0),
    (1008, "UpgradePerShield", "Upgrade Per Shield", 0.5),
    (1009, "Vitality", "Vitality", 1.0),
    (1010, "ExperienceGainIncrease", "Experience Gain Increase", 0.5),
    (1011, "Durability", "Durability", 5.0),
    (1012, "AttackingGivesHealth", "Attacking Gives Health", 3.0),
    (1013, "Poison3Turns", "Poison (3 Turns)", 1.0),
    (1014, "LifeRecovery", "Life Recovery", 1.0),
    (1015, "ArmorRepair", "Armor Repair", 1.0),
    (1016, "DamageReflection", "Damage Reflection", 1.0),
    (1017, "WeaponDamage", "Weapon Damage", 1.0),
    (1018, "ReduceCooldown", "Reduce Cooldown", 1.0),
]


def upgrade_rows():
    return [{"id": uid, "name": name, "display_name": shown("upgrade_display_name_%d" % uid, display),
             "val": val, "icon_name": "upgrade_%d" % uid, "probability": 1.0} for uid, name, display, val in UPGRADES]


# ---------------------------------------------------------------------------------------
FLASKS = [
    (1000, "Cunning", "An active skill placed in the fourth slot gains a level."),
    (1001, "Strong", "+1 base damage."),
    (1002, "Gifted", "5% of new potions are mana potions."),
    (1003, "Intimidating", "Your race's mortal enemy may be driven away before it appears."),
    (1004, "Faithful", "Health regeneration is doubled."),
    (1005, "Daring", "Moves of 10 or more blocks double their bonus chances."),
    (1006, "Agile", "5% of new swords are arrows."),
    (1007, "Frugal", "+10 bonus coin chance."),
    (1008, "Tough", "+10 maximum health."),
    (1009, "Unexpected", "Enemies stay on stand-by during the first 5 turns."),
    (1010, "Sneaky", "Enemies have +1 maximum health."),
    (1011, "Reckless", "-10 bonus shield chance."),
    (1012, "Frail", "-10 maximum health."),
    (1013, "Zealous", "Special enemies arrive one turn sooner."),
    (1014, "Cautious", "-20 armor piercing and -10 armor durability."),
    (1015, "Cocky", "Moves of exactly 3 blocks give nothing."),
    (1016, "Slim", "-1 maximum armor."),
    (1017, "Clumsy", "5% of new shields are broken."),
    (1018, "Noisy", "Special enemies have 5% more health."),
    (1019, "Confused", "Your hits deal no damage during the first 5 turns."),
]


def flask_rows():
    return [{"id": fid, "type": 0 if fid < 1010 else 1, "name": shown("flask_name_%d" % fid, name),
             "desc": shown("flask_desc_%d" % fid, desc),
             "sprite_name": "flask_%d" % fid} for fid, name, desc in FLASKS]


# ---------------------------------------------------------------------------------------
# Special enemies: (id, enum name, extra damage, extra armour, extra health, log description)
SPECIAL_ENEMIES = [
    (100, "Boss", 2, 2, 20, "A powerful foe with high health."),
    (101, "Spiked", 0, 1, 5, "Hurts the hero when struck."),
    (102, "Golden", 0, 0, 5, "Drops gold when slain."),
    (103, "Healer", 0, 0, 5, "Heals the other enemies."),
    (104, "Invisible", 1, 0, 10, "Hides among the skulls and strengthens their armor."),
    (105, "Acidic", 1, 0, 5, "Turns potions into acid."),
    (106, "Flaming", 1, 0, 5, "Sets blocks on fire."),
    (107, "Freeze", 0, 1, 5, "Freezes blocks."),
    (108, "Poisonous", 0, 0, 5, "Poisons the hero."),
    (109, "Kamikaze", 3, 0, 0, "Explodes after its countdown."),
    (110, "Overseer", 0, 2, 10, "Commands the other enemies."),
    (111, "Corrosive", 0, 0, 5, "Corrodes the hero's armor."),
    (112, "Thief", 0, 0, 5, "Steals gold."),
    (113, "Chaotic", 1, 0, 5, "Shuffles the board."),
    (114, "Mage", 1, 0, 5, "Casts spells on the board."),
    (115, "Assassin", 2, 0, 0, "Strikes the hero directly."),
    (116, "Doppelganger", 0, 0, 5, "Copies another enemy."),
    (117, "Alchemist", 0, 0, 5, "Transmutes blocks."),
    (118, "Unstable", 1, 0, 0, "Unpredictable."),
    (119, "Vampire", 1, 0, 10, "Drains the hero's health."),
    (120, "Vengeful", 1, 0, 5, "Strengthens enemies when it dies."),
    (121, "Trampling", 1, 1, 5, "Tramples blocks as it moves."),
    (122, "Greasy", 0, 0, 5, "Makes swords slip."),
    (123, "Alpha", 1, 1, 10, "Leads the pack."),
    (124, "Magnetic", 0, 1, 5, "Pulls blocks toward itself."),
    (125, "Brute", 2, 1, 10, "Hits hard."),
    (126, "Armoured", 0, 3, 5, "Heavily armored."),
    (127, "Devourer", 0, 0, 10, "Devours the hero's upgrades."),
    (128, "Defiler", 0, 0, 5, "Removes the hero's armor durability."),
    (129, "MeatShield", 0, 2, 15, "Shields the other enemies."),
    (130, "Fleeing", 0, 0, 5, "Flees from the board."),
    (131, "Lich", 1, 1, 10, "Returns from its reliquary."),
    (132, "Sealer", 0, 0, 5, "Seals a skill slot."),
    (133, "BloodSeeker", 0, 0, 5, "Seeks the hero's blood."),
    (134, "Unfortunate", 0, 0, 5, "Brings misfortune."),
    (135, "MimicGrove", 0, 1, 5, "Clones itself."),
    (136, "Blitter", 1, 0, 5, "Blinks across the board."),
    (137, "PumpkinKing", 2, 2, 25, "Rules the pumpkins."),
    (138, "DarkSanta", 1, 1, 20, "Brings dark gifts."),
]


def special_enemy_rows():
    rows = [{"id": eid, "name": name, "damage": dmg, "defense": arm, "health": hp,
             "sprite_name": "special_%d" % eid, "desc": desc}
            for eid, name, dmg, arm, hp, desc in SPECIAL_ENEMIES]
    assert [r["id"] for r in rows] == list(range(100, 139))
    return rows


# ---------------------------------------------------------------------------------------
# Block weights: harder difficulties bring more skulls and fewer potions.
BLOCK_WEIGHTS = [
    # difficulty, sword, shield, coin, potion, enemy
    (0, 30, 20, 20, 12, 18),
    (1, 30, 20, 20, 10, 20),
    (2, 29, 20, 20, 9, 22),
    (3, 28, 19, 20, 8, 25),
]


def block_probability_rows():
    rows = []
    for diff, sword, shield, coin, potion, enemy in BLOCK_WEIGHTS:
        rows.append({"id": diff + 1, "difficulty": diff, "sword": sword, "shield": shield, "coin": coin,
                     "potion": potion, "enemy": enemy, "sum": str(sword + shield + coin + potion + enemy)})
    return rows


def about_message_rows():
    keys = [("BRAM", "about_bram_message_0")]
    keys += [("QD", "about_dq_message_%d" % i) for i in range(12)]
    keys += [("HL", "about_hl_message_%d" % i) for i in range(13)]
    return [{"id": i + 1, "name": name, "message_key": key} for i, (name, key) in enumerate(keys)]


NAME_STARTS = ["Al", "Bor", "Cael", "Dar", "El", "Fen", "Gar", "Hal", "Ir", "Jor"]
NAME_ENDS = ["dric", "wyn", "mir", "ion", "ara", "ric", "oth", "en", "is", "us"]


def random_character_name_rows():
    return [{"id": i, "nickname": shown("random_nickname_%d" % i, NAME_STARTS[i // 10] + NAME_ENDS[i % 10])}
            for i in range(100)]


LEVEL_GIFTS = [
    "Starts with the class's first perk and flaw.",
    "2 skill changes.",
    "Flask slot 1 opens.",
    "4 skill changes.",
    "Race change.",
    "6 skill changes.",
    "Flask slot 2 opens.",
    "8 skill changes.",
    "Flask slot 3 opens.",
    "10 skill changes.",
]


def level_up_desc_rows():
    return [{"id": i + 1, "level": i + 1, "desc": text} for i, text in enumerate(LEVEL_GIFTS)]


# ---------------------------------------------------------------------------------------
# Balance curves. Each follows its closed-form model so that the fall-back beyond the
# end joins without a step; the early turns ramp in more gently than the raw models,
# which start with heavy armour and (for special enemies) negative values.
# Constants per difficulty: easy, normal, hard, veryhard.
ENEMY_TURNS = 1000
GOAL_LEVELS = 100
APPEARANCES = 200


def linear(k, c):
    return lambda x: x * k + c


def stepped(k, c):
    return lambda x: math.floor(x / 100) * 100 * k + c


MODELS = {
    "enemy_armor": [linear(0.052, 9.5297), linear(0.06, 10.5), linear(0.07, 12), linear(0.08, 14)],
    "enemy_armor_piercing": [lambda x, p=p, k=k: x ** p * k + 15
                             for p, k in [(1.05, 0.025), (1.1, 0.0225), (1.15, 0.01875), (1.2, 0.0175)]],
    "enemy_damage": [lambda x, k=k, c=c: max(0.0, x * k + c)
                     for k, c in [(0.0141, -2.4742), (0.015, -2.5), (0.016, -2.55), (0.017, -2.6)]],
    "enemy_durability": [linear(0.015, 56.269), linear(0.02393275, 56.269), linear(0.025, 60),
                         linear(0.03, 65)],
    "enemy_health": [linear(0.06, 2.8097), linear(0.0977, 2.8097), linear(0.09, 3.5), linear(0.1, 4)],
    "special_enemy_armor": [stepped(0.15, -20), stepped(0.1992, -33.488), stepped(0.22, -35),
                            stepped(0.25, -40)],
    "special_enemy_armor_piercing": [stepped(0.07, -10), stepped(0.0841, -4.0619), stepped(0.09, -6),
                                     stepped(0.1, -8)],
    "special_enemy_damage": [stepped(0.018, -5), stepped(0.0246, -4.6992), stepped(0.028, -6),
                             stepped(0.032, -8)],
    "special_enemy_durability": [stepped(0.015, 60), stepped(0.0247, 75.535), stepped(0.03, 80),
                                 stepped(0.035, 90)],
    "special_enemy_health": [stepped(0.08, 60), stepped(0.1222, 84.464), stepped(0.14, 90), stepped(0.16, 100)],
    "gold_goal": [lambda x, k=k, a=a: math.exp(x * k) * a
                  for k, a in [(0.1, 15), (0.1123, 20.909), (0.12, 25), (0.13, 30)]],
    "upgrade_goal": [lambda x, k=k: math.exp(x * k) * 25.78 for k in [0.08, 0.1008, 0.11, 0.12]],
    "exp_goal": [lambda x, k=k, a=a: math.exp(x * k) * a
                 for k, a in [(0.07, 25), (0.0808, 34.35), (0.085, 40), (0.09, 45)]],
}

# Early ramps: (value at the start per difficulty, index where the model takes over).
RAMPS = {
    "enemy_armor": ([1, 1, 2, 3], 400),
    "enemy_damage": ([1, 1, 2, 2], 450),
    "special_enemy_armor": ([2, 3, 4, 6], 300),
    "special_enemy_armor_piercing": ([5, 6, 8, 10], 300),
    "special_enemy_damage": ([1, 2, 2, 3], 500),
    "special_enemy_health": ([20, 25, 30, 35], 300),
}

# Floor and ceiling of each stored value: percentages stay within 0-100, health at least 1.
LIMITS = {
    "enemy_health": (1, None),
    "enemy_durability": (0, 100),
    "enemy_armor_piercing": (0, 100),
    "special_enemy_durability": (0, 100),
    "special_enemy_armor_piercing": (0, 100),
    "special_enemy_health": (1, None),
    "gold_goal": (1, None),
    "upgrade_goal": (1, None),
    "exp_goal": (1, None),
}

# Turns to the next special enemy: (first value, lowest value), one step down every 10 appearances.
APPEARANCE = [(12, 9), (10, 8), (9, 7), (8, 6)]


def curve_values(key, d):
    if key == "special_enemy_appearance":
        start, low = APPEARANCE[d]
        return [float(max(low, start - n // 10)) for n in range(APPEARANCES)]
    goal = key.endswith("_goal")
    model = MODELS[key][d]
    xs = range(1, GOAL_LEVELS + 1) if goal else range(ENEMY_TURNS)
    values = []
    for x in xs:
        v = model(x)
        if key in RAMPS:
            starts, join = RAMPS[key]
            if x < join:
                v = starts[d] + (model(join) - starts[d]) * x / join
        values.append(v)
    lo, hi = LIMITS.get(key, (0, None))
    out = []
    for v in values:
        v = float(math.trunc(v))
        v = max(lo, v)
        if hi is not None:
            v = min(hi, v)
        out.append(v)
    # Never falling within a run.
    for i in range(1, len(out)):
        out[i] = max(out[i], out[i - 1])
    return out


def curves():
    result = {}
    for key in list(MODELS) + ["special_enemy_appearance"]:
        per_diff = [curve_values(key, d) for d in range(4)]
        # A harder difficulty is never easier at any point: fewer turns between special
        # enemies, more of everything else.
        for d in range(1, 4):
            prev = per_diff[d - 1]
            if key == "special_enemy_appearance":
                per_diff[d] = [min(a, b) for a, b in zip(per_diff[d], prev)]
            else:
                per_diff[d] = [max(a, b) for a, b in zip(per_diff[d], prev)]
        result[key] = per_diff
    return result


def format_number(v):
    return str(int(v)) if float(v).is_integer() else repr(v)


def write_curves():
    for key, per_diff in curves().items():
        for d, name in enumerate(DIFFICULTIES):
            folder = os.path.join(BALANCES, name, "0")
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, "%s_%s_0.csv" % (name, key))
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write("".join(format_number(v) + "\n" for v in per_diff[d]))


def report():
    """Prints the curves at a few points per difficulty, to eyeball the balance."""
    all_curves = curves()
    turns = [0, 50, 100, 250, 500, 999]
    levels = [1, 5, 10, 25, 50, 100]
    for key, per_diff in all_curves.items():
        points = [0, 1, 10, 50, 100, 199] if key == "special_enemy_appearance" else (
            [level - 1 for level in levels] if key.endswith("_goal") else turns)
        print(key, "at", points)
        for d, name in enumerate(DIFFICULTIES):
            print("  %-9s" % name, " ".join("%8s" % format_number(per_diff[d][i]) for i in points))


def main():
    if "--report" in sys.argv:
        report()
        return
    write_table("class_data", class_rows())
    write_table("race_data", race_rows())
    write_table("skill_data", skill_rows())
    write_table("item_data", item_rows())
    write_table("upgrade_data", upgrade_rows())
    write_table("flask_data", flask_rows())
    write_table("special_enemy_data", special_enemy_rows())
    write_table("class_skill_group_data", class_skill_group_rows())
    write_table("block_probability_data", block_probability_rows())
    write_table("about_message_data", about_message_rows())
    write_table("random_character_name_data", random_character_name_rows())
    write_table("level_up_desc_data", level_up_desc_rows())
    write_curves()


if __name__ == "__main__":
    main()
