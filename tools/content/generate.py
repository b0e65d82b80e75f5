#!/usr/bin/env python3
"""Writes the packaged data tables and balance curves under resources/.

Run from anywhere:
  python3 tools/content/generate.py            write every table and curve, and the header of
                                               content ids (src/foundation/core/ContentIds.h)
  python3 tools/content/generate.py --verify   write nothing; fail when a packaged file is not
                                               what this script makes (CTest runs this)
  python3 tools/content/generate.py --report   print the curves at a few points per difficulty
Numbers and ids are derived from the lists and functions below, so a balance change is one
edit here followed by a re-run; the generated files are committed alongside.
Every text a table carries (names, descriptions, the unread columns too) is the English text
of its localisation key in tools/localization/texts/en.json, so each fact has one source.
The localisation table itself is not written here.
"""

import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "resources", "Data")
BALANCES = os.path.join(ROOT, "resources", "Balances")
CONTENT_IDS = os.path.join(ROOT, "src", "foundation", "core", "ContentIds.h")

DIFFICULTIES = ["easy", "normal", "hard", "veryhard"]


ENGLISH_TEXTS = os.path.join(ROOT, "tools", "localization", "texts", "en.json")


def load_english_texts():
    with open(ENGLISH_TEXTS, encoding="utf-8") as f:
        return json.load(f)


# The screens show the localised text of a row while logs, popups and the unread columns
# show the table's own; both come from the one English text.
ENGLISH = load_english_texts()


def text(key):
    value = ENGLISH.get(key)
    if not value:
        sys.exit("generate.py: no English text for %s in %s" % (key, ENGLISH_TEXTS))
    return value


def table_text(rows):
    ids = [r["id"] for r in rows]
    assert ids == sorted(ids) and len(set(ids)) == len(ids)
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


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
    "reduce_enemies_attack": 0, "attacking_gives_health": 0, "max_health": 46, "defense_per_shield": 1,
    "health_per_potion": 2, "experience_per_skull": 1, "gold_per_coin": 1, "upgrade_per_shield": 1,
}

# Perks and flaws by id, for the class list below.
CUNNING, STRONG, GIFTED, INTIMIDATING, FAITHFUL, DARING, AGILE, FRUGAL, TOUGH, UNEXPECTED = range(1000, 1010)
SNEAKY, RECKLESS, FRAIL, ZEALOUS, CAUTIOUS, COCKY, SLIM, CLUMSY, NOISY, CONFUSED = range(1010, 1020)

# Each class gets the perk and the flaw that suit it, each flask exactly once, so that every
# flask can be unlocked. A perk must do something for its class (Faithful doubles a
# regeneration it has), and a flaw never takes a statistic below 0 (the content check holds
# both). The Adventurer never mounts its pair; its level-1 text names them.
CLASSES = [
    # id, enum name, perk, flaw, changes to the baseline
    (100, "Adventurer", CUNNING, CLUMSY, {}),
    (101, "Ranger", AGILE, CAUTIOUS, {"dexterity": 2, "luck": 2, "armor_piercing": 25, "bonus_coin_chance": 15,
                               "max_health": 34, "max_armor": 3, "defense_per_shield": 2}),
    (102, "Raider", FRUGAL, NOISY, {"luck": 2, "bonus_coin_chance": 20, "gold_per_coin": 2, "max_health": 42,
                               "armor_durability": 25}),
    (103, "Priest", FAITHFUL, CONFUSED, {"recover_health_per_turn": 1, "max_health": 46}),
    (104, "Barbarian", STRONG, RECKLESS, {"strength": 3, "base_damage": 3, "max_armor": 1, "armor_durability": 30,
                                     "damage_attackers": 1, "max_health": 62}),
    (105, "Mage", GIFTED, SLIM, {"bonus_xp_chance": 15, "reduce_cooldown": 1, "max_health": 42,
                       "max_armor": 3, "defense_per_shield": 2}),
    (106, "Rouge", DARING, SNEAKY, {"dexterity": 3, "armor_piercing": 30, "bonus_coin_chance": 15,
                             "poison_for_3_turns": 1, "max_health": 36}),
    (107, "Paladin", INTIMIDATING, ZEALOUS, {"reduce_enemies_attack": 1, "max_health": 46, "defense_per_shield": 2}),
    (108, "Warrior", UNEXPECTED, COCKY, {"strength": 2, "weapon_damage": 2, "base_damage": 2, "max_health": 46}),
    (109, "Assassin", TOUGH, FRAIL, {"dexterity": 2, "base_damage": 2, "armor_piercing": 40,
                              "attacking_gives_health": 5, "bonus_xp_chance": 15, "max_health": 40,
                              "max_armor": 1}),
]


# Each class's character: the statistics it raises most above the baseline and lowers most
# below it, each measured against its baseline value (a statistic raised from 0 counts as the
# highest rise). Balancing a class changes its numbers, never these.
CHARACTER = {
    "Adventurer": (set(), set()),
    "Ranger": ({"armor_piercing"}, {"max_health"}),
    "Raider": ({"luck", "bonus_coin_chance", "gold_per_coin"}, {"armor_durability"}),
    "Priest": ({"recover_health_per_turn"}, set()),
    "Barbarian": ({"damage_attackers"}, {"max_armor"}),
    "Mage": ({"reduce_cooldown"}, {"max_health"}),
    "Rouge": ({"poison_for_3_turns"}, {"max_health"}),
    "Paladin": ({"reduce_enemies_attack"}, set()),
    "Warrior": ({"strength", "weapon_damage", "base_damage"}, set()),
    "Assassin": ({"attacking_gives_health"}, {"max_armor"}),
}


def character(changes):
    """The statistics a class raises most and lowers most against the baseline."""
    def rise(col):
        base, value = BASE_STATS[col], changes[col]
        return (value - base) / base if base else (float("inf") if value > 0 else 0.0)
    rises = {col: rise(col) for col in changes if changes[col] != BASE_STATS[col]}
    top = max([r for r in rises.values() if r > 0], default=None)
    bottom = min([r for r in rises.values() if r < 0], default=None)
    return ({c for c, r in rises.items() if r == top}, {c for c, r in rises.items() if r == bottom})


def class_rows():
    rows = []
    for _cid, enum_name, _perk, _flaw, changes in CLASSES:
        assert character(changes) == CHARACTER[enum_name], (enum_name, character(changes))
    assert sorted(c[2] for c in CLASSES) == list(range(1000, 1010))
    assert sorted(c[3] for c in CLASSES) == list(range(1010, 1020))
    for i, (cid, enum_name, perk, flaw, changes) in enumerate(CLASSES):
        row = {
            "id": cid,
            "class_name": text("class_type_%d" % cid),
            "race_type": 100 + i,
            "sprite_name": "job_" + enum_name.lower(),
            "perks_id": perk,
            "flaws_id": flaw,
            "default_item_set_id": 0,
            "level": 1,
        }
        for col in STAT_COLUMNS:
            row[col] = changes.get(col, BASE_STATS[col])
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------
# Races and their mortal enemies: distinct special kinds of the weighted pool. Eight kinds act
# harder against their race (Freeze, Poisonous, Corrosive, Thief, Chaotic, Assassin, Unstable,
# Vampire); with nine races one mortal enemy (the Undead's Healer) has no rule of its own, and
# its text says so.
RACES = [(100, -1), (101, 108), (102, 113), (103, 103), (104, 118), (105, 112), (106, 115), (107, 119),
         (108, 111), (109, 107)]


def race_rows():
    rows = []
    for rid, mortal in RACES:
        rows.append({
            "id": rid,
            "sprite_name": "race_%d" % rid,
            "race_name": text("race_type_%d" % rid),
            "racial_bonus_name": text("None") if rid == 100 else text("racial_bonus_name_%d" % rid),
            "racial_bonus_desc": text("racial_bonus_desc_%d" % rid),
            "mortal_enemy_id": mortal,
            "mortal_enemy_name": text("None") if mortal == -1 else text("special_enemy_name_%d" % mortal),
            "mortal_enemy_effect": text("mortal_enemy_effect_%d" % rid),
        })
    return rows


# ---------------------------------------------------------------------------------------
# Skills: (id, enum name, val, cooldown, max_cooldown, max_level, common); the original name is
# the skill's English name.
PASSIVE_SKILLS = [
    (2000, "Charisma", 3),
    (2001, "WeaponDamage", 2),
    (2002, "Defense", 2),
    (2003, "Dexterity", 1),
    (2004, "Luck", 1),
    (2005, "Strength", 1),
    (2006, "Vitality", 5),
]

ACTIVE_SKILLS = [
    (2007, "BOOST_DAMAGE", 2, 10, 5, 5, False),
    (2008, "BOOST_HEALTH", 3, 10, 5, 5, False),
    (2009, "COUNTERATTACK", 1, 12, 6, 5, False),
    (2010, "DAZZLE", 1, 12, 6, 5, False),
    (2011, "EARTHQUAKE", 2, 14, 7, 5, False),
    (2012, "ENCHANT", 2, 12, 6, 5, False),
    (2013, "EXPLOSIVE_ARMOR", 2, 12, 6, 5, False),
    (2014, "EXPLOSIVE_POTION", 2, 11, 5, 5, True),
    (2015, "FIREBALL", 3, 10, 4, 5, False),
    (2016, "FREEZE", 2, 12, 6, 5, False),
    (2017, "GOLDEN_TOUCH", 2, 12, 6, 5, False),
    (2018, "HEAL", 5, 9, 4, 5, False),
    (2019, "MANA_POTION", 2, 12, 6, 5, True),
    (2020, "REPAIR", 2, 9, 4, 5, False),
    (2021, "SCAVENGE", 2, 10, 5, 5, True),
    (2022, "SHATTER", 2, 12, 6, 5, False),
    (2023, "SKILL_ELIXIR", 1, 15, 8, 5, False),
    (2024, "STEAL", 2, 11, 5, 5, False),
    (2025, "TELEPORT", 1, 8, 3, 5, False),
    (2026, "TRAP", 2, 12, 6, 5, False),
    (2027, "TRASURE_CHAMBER", 2, 15, 8, 5, False),
    (2028, "TRASURE", 2, 12, 6, 5, True),
    (2029, "SLASH", 2, 9, 4, 5, False),
    (2030, "BOOST_ARMOR", 2, 10, 5, 5, False),
    (2031, "BOOST_GOLD", 2, 10, 5, 5, False),
    (2032, "DISARM", 1, 12, 6, 5, False),
    (2033, "BIG_GAME_HUNTER", 3, 15, 8, 5, False),
    (2034, "BANISH", 1, 18, 10, 5, False),
    (2035, "EXORCISE", 2, 14, 7, 5, False),
    (2036, "MAGIC_SWORD", 1, 12, 6, 5, False),
    (2037, "CHARGE", 2, 10, 5, 5, False),
    (2038, "VOLLERY", 2, 10, 5, 5, False),
    (2039, "WISH", 1, 14, 7, 5, True),
    (2040, "BERSERK", 1, 12, 6, 5, False),
    (2041, "RUNE", 2, 12, 6, 5, False),
    (2042, "GREED", 2, 12, 6, 5, False),
    (2043, "LAST_STAND", 1, 20, 12, 5, False),
    (2044, "HASTE", 1, 12, 6, 5, False),
    (2045, "MASOCHISM", 2, 10, 5, 5, False),
]


def skill_rows():
    rows = []
    for sid, enum_name, val in PASSIVE_SKILLS:
        rows.append({"cnt": len(rows) + 1, "id": sid, "name": enum_name,
                     "original_name": text("skill_id_%d" % sid), "type": 0,
                     "common": False, "val": val, "sprite_name": "skill_%d" % sid, "cooldown": 1,
                     "max_cooldown": 1, "max_level": 5})
    for sid, enum_name, val, cooldown, max_cooldown, max_level, common in ACTIVE_SKILLS:
        assert cooldown >= max_cooldown >= 1 and max_level >= 1
        rows.append({"cnt": len(rows) + 1, "id": sid, "name": enum_name,
                     "original_name": text("skill_id_%d" % sid), "type": 1,
                     "common": common, "val": val, "sprite_name": "skill_%d" % sid, "cooldown": cooldown,
                     "max_cooldown": max_cooldown, "max_level": max_level})
    assert [r["id"] for r in rows] == list(range(2000, 2046))
    return rows


# The first skill of a pool is the class's fixed skill.
CLASS_SKILL_POOLS = [
    (100, [2018, 2029, 2020, 2017]),
    (101, [2038, 2016, 2025, 2033]),
    (102, [2024, 2031, 2042, 2027]),
    (103, [2018, 2035, 2031, 2017]),
    (104, [2040, 2011, 2007, 2045]),
    (105, [2015, 2016, 2012, 2023, 2036]),
    (106, [2026, 2032, 2024, 2010]),
    (107, [2030, 2013, 2020, 2043]),
    (108, [2037, 2007, 2022, 2029]),
    (109, [2044, 2022, 2026, 2041]),
]


def class_skill_group_rows():
    names = {c[0]: c[1] for c in CLASSES}
    rows = []
    for cid, skills in CLASS_SKILL_POOLS:
        assert len(set(skills)) == len(skills)
        for sid in skills:
            rows.append({"id": len(rows) + 1, "job_id": cid, "job_name": names[cid], "skill_id": sid})
    return rows


# ---------------------------------------------------------------------------------------
# Items: five slots of 48; the names are the items' English texts.
def item_rows():
    rows = []
    for item_type in range(5):
        for n in range(48):
            item_id = 100 + item_type * 48 + n
            rows.append({"id": item_id, "type": item_type, "name": text("item_name_%d" % item_id),
                         "sprite_name": "item_%d" % item_id})
    assert [r["id"] for r in rows] == list(range(100, 340))
    return rows


# ---------------------------------------------------------------------------------------
# Upgrades: (id, enum name, level-1 value). Whole values for the integer kinds.
UPGRADES = [
    (1000, "ArmorPiercing", 5.0),
    (1001, "MaximumDefense", 1.0),
    (1002, "BasicAttackPower", 1.0),
    (1003, "EnemyAttackReduction", 1.0),
    (1004, "Dexterity", 1.0),
    (1005, "GoldPerCoin", 0.5),
    (1006, "Luck", 1.0),
    (1007, "Strength", 1.0),
    (1008, "UpgradePerShield", 0.5),
    (1009, "Vitality", 1.0),
    (1010, "ExperienceGainIncrease", 0.5),
    (1011, "Durability", 5.0),
    (1012, "AttackingGivesHealth", 3.0),
    (1013, "Poison3Turns", 1.0),
    (1014, "LifeRecovery", 1.0),
    (1015, "ArmorRepair", 1.0),
    (1016, "DamageReflection", 1.0),
    (1017, "WeaponDamage", 1.0),
    (1018, "ReduceCooldown", 1.0),
]


def upgrade_rows():
    return [{"id": uid, "name": name, "display_name": text("upgrade_display_name_%d" % uid),
             "val": val, "icon_name": "upgrade_%d" % uid, "probability": 1.0} for uid, name, val in UPGRADES]


# ---------------------------------------------------------------------------------------
def flask_rows():
    return [{"id": fid, "type": 0 if fid < 1010 else 1, "name": text("flask_name_%d" % fid),
             "desc": text("flask_desc_%d" % fid), "sprite_name": "flask_%d" % fid} for fid in range(1000, 1020)]


# ---------------------------------------------------------------------------------------
# Special enemies: (id, enum name, extra damage, extra armour, extra health); the log
# description is the enemy's English description.
SPECIAL_ENEMIES = [
    (100, "Boss", 2, 2, 20),
    (101, "Spiked", 0, 1, 5),
    (102, "Golden", 0, 0, 5),
    (103, "Healer", 0, 0, 5),
    (104, "Invisible", 1, 0, 10),
    (105, "Acidic", 1, 0, 5),
    (106, "Flaming", 1, 0, 5),
    (107, "Freeze", 0, 1, 5),
    (108, "Poisonous", 0, 0, 5),
    (109, "Kamikaze", 3, 0, 0),
    (110, "Overseer", 0, 2, 10),
    (111, "Corrosive", 0, 0, 5),
    (112, "Thief", 0, 0, 5),
    (113, "Chaotic", 1, 0, 5),
    (114, "Mage", 1, 0, 5),
    (115, "Assassin", 2, 0, 0),
    (116, "Doppelganger", 0, 0, 5),
    (117, "Alchemist", 0, 0, 5),
    (118, "Unstable", 1, 0, 0),
    (119, "Vampire", 1, 0, 10),
    (120, "Vengeful", 1, 0, 5),
    (121, "Trampling", 1, 1, 5),
    (122, "Greasy", 0, 0, 5),
    (123, "Alpha", 1, 1, 10),
    (124, "Magnetic", 0, 1, 5),
    (125, "Brute", 2, 1, 10),
    (126, "Armoured", 0, 3, 5),
    (127, "Devourer", 0, 0, 10),
    (128, "Defiler", 0, 0, 5),
    (129, "MeatShield", 0, 2, 15),
    (130, "Fleeing", 0, 0, 5),
    (131, "Lich", 1, 1, 10),
    (132, "Sealer", 0, 0, 5),
    (133, "BloodSeeker", 0, 0, 5),
    (134, "Unfortunate", 0, 0, 5),
    (135, "MimicGrove", 0, 1, 5),
    (136, "Blitter", 1, 0, 5),
    (137, "PumpkinKing", 2, 2, 25),
    (138, "DarkSanta", 1, 1, 20),
]


# The two seasonal kinds come only in their season, outside the weighted pool of the others.
SEASONAL_ENEMIES = ("PumpkinKing", "DarkSanta")


def special_enemy_rows():
    rows = [{"id": eid, "name": name, "damage": dmg, "defense": arm, "health": hp,
             "sprite_name": "special_%d" % eid, "desc": text("special_enemy_desc_%d" % eid)}
            for eid, name, dmg, arm, hp in SPECIAL_ENEMIES]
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


def random_character_name_rows():
    return [{"id": i, "nickname": text("random_nickname_%d" % i)} for i in range(100)]


# The level gifts as the edit screen words them (placeholders and all: the rows are not read).
def level_up_desc_rows():
    return [{"id": level, "level": level, "desc": text("edit_level_%d_desc" % level)} for level in range(1, 11)]


# ---------------------------------------------------------------------------------------
# Balance curves. Each follows its closed-form model so that the fall-back beyond the
# end joins without a step; the early turns ramp in more gently than the raw models,
# which start with heavy armour and (for special enemies) negative values.
# Constants per difficulty: easy, normal, hard, veryhard; they are the game's models
# (src/foundation/data/BalanceModels.cpp), which the content check holds the curves' ends to.
# The lengths are the ones the content check expects.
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
    "enemy_health": [linear(0.06, 2.8097), linear(0.0977, 2.8097), linear(0.099, 3.5), linear(0.1, 4)],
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

# Floor and ceiling of each stored value: health at least 1, piercing within 0-100. Durability
# has no ceiling: the hero's armour piercing is taken from it, and beyond the curve the model
# passes 100 anyway, so a ceiling would only make a jump where the curve ends.
LIMITS = {
    "enemy_health": (1, None),
    "enemy_armor_piercing": (0, 100),
    "special_enemy_armor_piercing": (0, 100),
    "special_enemy_health": (1, None),
    "gold_goal": (1, None),
    "upgrade_goal": (1, None),
    "exp_goal": (1, None),
}

# Turns to the next special enemy: (first value, lowest value), one step down every 10
# appearances. Beyond the curve every difficulty follows the same model (9 turns for the
# first few hundred appearances), so over the last APPEARANCE_REJOIN appearances the curve
# climbs back to it instead of jumping there.
APPEARANCE = [(12, 9), (10, 8), (9, 7), (8, 6)]
APPEARANCE_REJOIN = 50


def appearance_model(n):
    x = n + 1 if n < 1 else n
    return min(max(6.0 + 0.04 * x ** -0.05 * 100, 6.0), 9.0)


def appearance_values(d):
    start, low = APPEARANCE[d]
    rejoin = APPEARANCES - APPEARANCE_REJOIN
    end = math.trunc(appearance_model(APPEARANCES - 1))
    values = []
    for n in range(APPEARANCES):
        v = max(low, start - n // 10)
        if n >= rejoin:
            lifted = low + (end - low) * (n - rejoin + 1) / APPEARANCE_REJOIN
            v = max(v, math.trunc(lifted))
        values.append(float(v))
    return values


def curve_values(key, d):
    if key == "special_enemy_appearance":
        return appearance_values(d)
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


def curve_files():
    """Every curve file: path under the root -> text."""
    files = {}
    for key, per_diff in curves().items():
        for d, name in enumerate(DIFFICULTIES):
            path = os.path.join(BALANCES, name, "0", "%s_%s_0.csv" % (name, key))
            files[path] = "".join(format_number(v) + "\n" for v in per_diff[d])
    return files


def table_files():
    """Every data table file except the localisation table: path -> text."""
    tables = [
        ("class_data", class_rows()),
        ("race_data", race_rows()),
        ("skill_data", skill_rows()),
        ("item_data", item_rows()),
        ("upgrade_data", upgrade_rows()),
        ("flask_data", flask_rows()),
        ("special_enemy_data", special_enemy_rows()),
        ("class_skill_group_data", class_skill_group_rows()),
        ("block_probability_data", block_probability_rows()),
        ("about_message_data", about_message_rows()),
        ("random_character_name_data", random_character_name_rows()),
        ("level_up_desc_data", level_up_desc_rows()),
    ]
    return {os.path.join(DATA, name + ".json"): table_text(rows) for name, rows in tables}


def id_list(macro, rows):
    lines = ["#define %s(X) \\" % macro]
    lines += ["    X(%s, %d) \\" % (name, number) for number, name in rows[:-1]]
    lines.append("    X(%s, %d)" % (rows[-1][1], rows[-1][0]))
    return lines


def content_ids_header():
    """The skill and special kind ids by name, and their ranges, for the code."""
    passive = [(sid, name) for sid, name, _ in PASSIVE_SKILLS]
    active = [(row[0], row[1]) for row in ACTIVE_SKILLS]
    kinds = [(row[0], row[1]) for row in SPECIAL_ENEMIES]
    weighted = [k for k in kinds if k[1] not in SEASONAL_ENEMIES]
    assert kinds[:len(weighted)] == weighted, "the seasonal kinds come last"
    ranges = [
        ("kFirstPassiveSkill", passive[0][0]), ("kLastPassiveSkill", passive[-1][0]),
        ("kFirstActiveSkill", active[0][0]), ("kLastActiveSkill", active[-1][0]),
        ("kFirstSpecialKind", kinds[0][0]), ("kLastSpecialKind", kinds[-1][0]),
        ("kLastWeightedSpecialKind", weighted[-1][0]),
    ]
    lines = ["#pragma once", "",
             "// Written by tools/content/generate.py from its lists of skills and special enemies; edit",
             "// those and re-run it. X(name, id) for each, in id order: the enums (SkillEnums.h,",
             "// EnemyEnums.h) and their name tables are made from these lists; the registries, the",
             "// content check and the test tables use the names and the ranges.",
             "// clang-format off"]
    lines += id_list("MORVANE_PASSIVE_SKILLS", passive) + [""]
    lines += id_list("MORVANE_ACTIVE_SKILLS", active) + [""]
    lines += id_list("MORVANE_SPECIAL_KINDS", kinds)
    lines += ["// clang-format on", "", "namespace morvane::content {", "",
              "// First and last ids; the weighted pool of special kinds ends where the seasonal ones begin."]
    lines += ["inline constexpr int %s = %d;" % (name, number) for name, number in ranges]
    lines += ["", "} // namespace morvane::content", ""]
    return "\n".join(lines)


def all_files():
    files = table_files()
    files.update(curve_files())
    files[CONTENT_IDS] = content_ids_header()
    return files


def write_all():
    for path, content in all_files().items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)


def verify():
    """Names every packaged file that differs from what this script makes; 1 when any does."""
    stale = []
    for path, content in all_files().items():
        try:
            with open(path, encoding="utf-8", newline="") as f:
                packaged = f.read()
        except OSError:
            packaged = None
        if packaged != content:
            stale.append(os.path.relpath(path, ROOT))
    for path in stale:
        print("stale: %s (run python3 tools/content/generate.py)" % path)
    if stale:
        return 1
    print("content up to date")
    return 0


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
        return 0
    if "--verify" in sys.argv:
        return verify()
    write_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
