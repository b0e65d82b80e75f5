#pragma once
#include <string_view>
#include <vector>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The enumerations the game's parts share. Names and numbers are those of the saved files and
// logs, misspellings included (Drawf, Rouge, UPDATE_ARMOOR, nonw, tropy ...).
namespace GameEnums {
// The platform game service in use.
enum class Platform : int {
    GPGS = 0,
    GameCenter = 1,
    Editor = 2,
    PC = 3,
};

// Block buffs, bit flags (there is no flag 1).
enum class eBuff : int {
    None = 0,
    BoostGold = 2,
    BoostShield = 4,
    BoostPotion = 8,
    BoostWeapon = 16,
};

// Block and hero debuffs, bit flags (no flag 1, no flag 4096).
enum class eDebuff : int {
    None = 0,
    CounterAttack = 2,
    Flame = 4,
    Freeze = 8,
    Poison = 16,
    Broken = 32,
    FireBreath = 64,
    Cripple = 128,
    Shackles = 256,
    Weak = 512,
    Fracture = 1024,
    Unfortunate = 2048,
    Lockdown = 8192,
};

enum class ePotionType : int {
    Health = 0,
    Acidic = 1,
    Explosive = 2,
    Mana = 3,
    Exp = 4,
    Pumpkin = 5,
};

enum class ePassiveSkill : int {
    NONE = -1,
    Charisma = 2000,
    WeaponDamage = 2001,
    Defense = 2002,
    Dexterity = 2003,
    Luck = 2004,
    Strength = 2005,
    Vitality = 2006,
};

enum class eSkill : int {
    NONE = 0,
    BOOST_DAMAGE = 2007,
    BOOST_HEALTH = 2008,
    COUNTERATTACK = 2009,
    DAZZLE = 2010,
    EARTHQUAKE = 2011,
    ENCHANT = 2012,
    EXPLOSIVE_ARMOR = 2013,
    EXPLOSIVE_POTION = 2014,
    FIREBALL = 2015,
    FREEZE = 2016,
    GOLDEN_TOUCH = 2017,
    HEAL = 2018,
    MANA_POTION = 2019,
    REPAIR = 2020,
    SCAVENGE = 2021,
    SHATTER = 2022,
    SKILL_ELIXIR = 2023,
    STEAL = 2024,
    TELEPORT = 2025,
    TRAP = 2026,
    TRASURE_CHAMBER = 2027,
    TRASURE = 2028,
    SLASH = 2029,
    BOOST_ARMOR = 2030,
    BOOST_GOLD = 2031,
    DISARM = 2032,
    BIG_GAME_HUNTER = 2033,
    BANISH = 2034,
    EXORCISE = 2035,
    MAGIC_SWORD = 2036,
    CHARGE = 2037,
    VOLLERY = 2038,
    WISH = 2039,
    BERSERK = 2040,
    RUNE = 2041,
    GREED = 2042,
    LAST_STAND = 2043,
    HASTE = 2044,
    MASOCHISM = 2045,
};

enum class eEnemyType : int {
    None = -1,
    Regular = 0,
    Boss = 100,
    Spiked = 101,
    Golden = 102,
    Healer = 103,
    Invisible = 104,
    Acidic = 105,
    Flaming = 106,
    Freeze = 107,
    Poisonous = 108,
    Kamikaze = 109,
    Overseer = 110,
    Corrosive = 111,
    Thief = 112,
    Chaotic = 113,
    Mage = 114,
    Assassin = 115,
    Doppelganger = 116,
    Alchemist = 117,
    Unstable = 118,
    Vampire = 119,
    Vengeful = 120,
    Trampling = 121,
    Greasy = 122,
    Alpha = 123,
    Magnetic = 124,
    Brute = 125,
    Armoured = 126,
    Devourer = 127,
    Defiler = 128,
    MeatShield = 129,
    Fleeing = 130,
    Lich = 131,
    Sealer = 132,
    BloodSeeker = 133,
    Unfortunate = 134,
    MimicGrove = 135,
    Blitter = 136,
    PumpkinKing = 137,
    DarkSanta = 138,
};

enum class eMoverType : int {
    none = -1,
    coin = 0,
    shield = 1,
    potion = 2,
    mana_potion = 3,
    exp = 4,
    acidic_potion = 5,
    pumpkin = 6,
};

enum class eOperator : int {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
};

enum class eItemType : int {
    none = -1,
    helmet = 0,
    armor = 1,
    weapon = 2,
    shield = 3,
    accessory = 4,
};

enum class eFlaskType : int {
    Perk = 0,
    Flaw = 1,
};

enum class eFlask : int {
    Cunning = 1000,
    Strong = 1001,
    Gifted = 1002,
    Intimidating = 1003,
    Faithful = 1004,
    Daring = 1005,
    Agile = 1006,
    Frugal = 1007,
    Tough = 1008,
    Unexpected = 1009,
    Sneaky = 1010,
    Reckless = 1011,
    Frail = 1012,
    Zealous = 1013,
    Cautious = 1014,
    Cocky = 1015,
    Slim = 1016,
    Clumsy = 1017,
    Noisy = 1018,
    Confused = 1019,
};

enum class eUpgradeType : int {
    None = 0,
    ArmorPiercing = 1000,
    MaximumDefense = 1001,
    BasicAttackPower = 1002,
    EnemyAttackReduction = 1003,
    Dexterity = 1004,
    GoldPerCoin = 1005,
    Luck = 1006,
    Strength = 1007,
    UpgradePerShield = 1008,
    Vitality = 1009,
    ExperienceGainIncrease = 1010,
    Durability = 1011,
    AttackingGivesHealth = 1012,
    Poison3Turns = 1013,
    LifeRecovery = 1014,
    ArmorRepair = 1015,
    DamageReflection = 1016,
    WeaponDamage = 1017,
    ReduceCooldown = 1018,
};

// Event ids the class edit screen uses on the bus while it is open.
enum class eUIEventType : int {
    NONE = -1,
    MOUNT_FLASK = 0,
    UNMOUNT_FLASK = 1,
    SELECT_FLASK = 2,
    SELECT_RACE = 3,
    UPDATE_FLASK = 4,
};

// Event ids of the bus.
enum class eEventType : int {
    NONE = -1,
    UPDATE_MAX_HEALTH = 0,
    UPDATE_DEFENSES = 1,
    UPDATE_ARMOOR = 2,
    UPDATE_BASE_DAMAGE = 3,
    UPDATE_WEAPON_DAMAGE = 4,
    UPDATE_ITEM = 5,
    UPDATE_PASSIVE_SKILL = 6,
    EXECUTE_SKILL_VITALITY = 7,
    EXECUTE_SKILL_STRENGTH = 8,
    EXECUTE_SKILL_LUCK = 9,
    EXECUTE_SKILL_DEXTERITY = 10,
    EXECUTE_SKILL_DEFENSE = 11,
    EXECUTE_SKILL_WEAPON_DAMAGE = 12,
    EXECUTE_SKILL_CHARISMA = 13,
    LEVEL_UP_ACTIVE_SKILL = 14,
    EQUIP_ITEM = 15,
    UN_EQEUIP_ITEM = 16,
    ACTIVATE_UPGRADE_BASE_DAMAGE = 17,
    ACTIVATE_UPGRADE_BOOST_STRENGTH = 18,
    ACTIVATE_UPGRADE_BOOST_VITALITY = 19,
    ACTIVATE_UPGRADE_DEFENSE = 20,
    ACTIVATE_UPGRADE_WEAPON_DAMAGE = 21,
    ACTIVATE_UPGRADE_DAMAGE_ATTACKERS = 22,
    UPDATE_TURN_COUNT = 23,
    PLAYER_TURN_STATE = 24,
    ENEMY_TURN_STATE = 25,
    RECOVERY_HEALTH = 26,
    CREATE_UI_TEXT_POISON = 27,
    CREATE_UI_TEXT_SPIKE = 28,
    UPDATE_HEALTH = 29,
    REDUCE_SKILL_COOLDOWN = 30,
    CONVERT_ALL_SWORD_TO_COIN = 31,
    CONVERT_WEAKEN_ALL_ENEMIES = 32,
    CONVERT_ALL_COIN_TO_SWORD = 33,
    CONVERT_ALL_SWORD_TO_SHIELD = 34,
    CONVERT_ALL_SHIELD_TO_SWORD = 35,
    COLLECT_ALL_POTIONS = 36,
    COLLECT_ALL_COINS = 37,
    COLLECT_ALL_SHIELDS = 38,
    APPLY_2X_EFFECT_TO_ALL_SWORDS = 39,
    APPLY_2X_EFFECT_TO_ALL_POTION = 40,
    NEXT_TURN_ENEMIES_ATTACK_THEMSELVES = 41,
    REARRANGE_ALL_BLOCKS = 42,
    ENCHANTMENT_ITEM = 43,
    DEAL_DAMAGE_EQUAL_TO_ARMOR = 44,
    DESTROY_THE_BLOCKS_AROUND_THE_POTION = 45,
    COLLECT_RANDOM_3X3_BLOCKS = 46,
    INCAPACITATES_ALL_ENEMIES_ON_THE_NEXT_TURN = 47,
    CONVERT_ALL_HEALTH_POTIONS_TO_MANA_POTIONS = 48,
    COLLECT_POTIONS_FOR_EXPERIENCE = 49,
    EARN_COINS_WHEN_ATTACKING_ENEMIES = 50,
    REPLACE_WITH_NEW_BLOCKS_WITHOUT_ENEMIES = 51,
    THE_NEXT_MONSTER_APPEARS_WITH_1_HP = 52,
    CREATE_NEW_BLOCK_WITH_COINS = 53,
    COUNTER_ATTACK = 54,
    BONUS = 55,
    BRUTE_ACTION = 56,
    INCREASE_PLAYER_HEALTH = 57,
    DECREASE_PLAYER_HEALTH = 58,
    SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY = 59,
    ENEMY_BLOCK_BEHAVIOUR_DESTROY = 60,
    BROKEN = 61,
    UPDATE_UPGRADE_POINT_UI = 62,
    UPDATE_COIN_UI = 63,
    UPDATE_EXP_UI = 64,
    UPDATE_ALL_BOTTOM_UI = 65,
    GET_HEALING_POTION = 66,
    GET_TROPHY = 67,
    OPEN_ITEM_SHOP_POPUP = 68,
    OPEN_UPGRADE_POPUP = 69,
    OPEN_SKILL_POPUP = 70,
    GAME_OVER = 71,
    GAME_OVER_SHOW_COMPLETED = 72,
    COMPLETED_SKILL = 73,
    UPDATE_TOTAL_SCORE = 74,
    CLOSED_ITEM_SHOP = 75,
    CLOSED_UPGRADE = 76,
    CLOSED_LEVELUP = 77,
    GAME_RESULT = 78,
    SPECIAL_ENEMY_APPEARED = 79,
    ESCAPE_FROM_BEGINNER = 80,
};

enum class ePopupType : int {
    NONE = -1,
    ITEM_SHOP = 0,
    LEVEL_UP = 1,
    UPGRADE = 2,
};

enum class eTurnType : int {
    Player = 0,
    Enemy = 1,
};

enum class eBlockGuideDefaultBlockType : int {
    potion = 0,
    potion_boost = 1,
    mana_potion = 2,
    acidic_potion = 3,
    explosive_potion = 4,
    axe = 5,
    axe_boost = 6,
    broken_axe = 7,
    magic_axe = 8,
    magic_axe_boost = 9,
    arrow = 10,
    arrow_boost = 11,
    broken_arrow = 12,
    coin = 13,
    coin_boost = 14,
    reliquary = 15,
    shield = 16,
    shield_boost = 17,
    broken_shield = 18,
    enemy_appear = 19,
    enemy_ready_to_attack = 20,
    enemy_immune = 21,
    mimic_groove_clone = 22,
    chain = 23,
    tropy = 24,
    pumpkin = 25,
    pumpkin_minion = 26,
    dark_gift = 27,
};

enum class eBlockType : int {
    none = -1,
    coin = 0,
    enemy = 1,
    potion = 2,
    shield = 3,
    sword = 4,
    chain = 5,
    trophy = 6,
    pumpkin = 7,
    dark_gift = 8,
};

enum class eEnemyState : int {
    none = -1,
    stand_by = 0,
    ready_for_attack = 1,
};

enum class eSpecialEnemyState : int {
    none = 0,
    doing = 1,
    complete = 2,
};

enum class eBlockState : int {
    none = -1,
    ready = 0,
    moving = 1,
};

enum class eWeaponType : int {
    nonw = -1,
    sword = 0,
    arrow = 1,
    magic_sword = 2,
};

enum class eClassType : int {
    None = -1,
    Adventurer = 100,
    Ranger = 101,
    Raider = 102,
    Priest = 103,
    Barbarian = 104,
    Mage = 105,
    Rouge = 106,
    Paladin = 107,
    Warrior = 108,
    Assassin = 109,
};

enum class eDifficulty : int {
    None = -1,
    Easy = 0,
    Normal = 1,
    Hard = 2,
    VeryHard = 3,
};

enum class eSceneEventType : int {
    SCENE_LOADED_BEFORE_ACTIVE = 0,
};

enum class eRaceType : int {
    None = -1,
    Human = 100,
    Elf = 101,
    Drawf = 102,
    Undead = 103,
    WoodElf = 104,
    Orc = 105,
    Beastman = 106,
    Werewolf = 107,
    Demon = 108,
    Lizardman = 109,
};

enum class LogColor : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Magenta = 4,
    Cyan = 5,
    White = 6,
};

} // namespace GameEnums

// Sound effect and music ids of the audio library.
enum class GameSceneLibrarySounds : int {
    potionstart1 = 0,
    potionstart2 = 1,
    potionstart3 = 2,
    shieldstart1 = 3,
    shieldstart2 = 4,
    shieldstart3 = 5,
    skull1 = 6,
    skull2 = 7,
    skull3 = 8,
    swordstart1 = 9,
    swordstart2 = 10,
    swordstart3 = 11,
    armour1 = 12,
    armour2 = 13,
    coin1 = 14,
    coin2 = 15,
    coin3 = 16,
    damage1 = 17,
    potion1 = 18,
    potion2 = 19,
    potion3 = 20,
    up1 = 21,
    up2 = 22,
    up3 = 23,
    xp1 = 24,
    xp2 = 25,
    xp3 = 26,
    armourbreak1 = 27,
    coinstart1 = 28,
    coinstart2 = 29,
    coinstart3 = 30,
    attackhit1 = 31,
    levelup1 = 32,
    upgrade1 = 33,
    shop1 = 34,
    attackmiss1 = 35,
    blunt1 = 36,
    start1 = 37,
    click1 = 38,
    lose1 = 39,
    shield1 = 40,
    shield2 = 41,
    shield3 = 42,
    crosspath1 = 43,
    appear1 = 44,
    heartbeat = 45,
    pumpkin = 46,
    attackhit2 = 47,
    attackhit3 = 48,
};

enum class GameSceneLibraryMusic : int {
    GameMusic = 0,
    TitleMusic = 1,
    MenuMusic = 2,
};

// Cause of a change of the hero's health, as the damage log records it.
enum class GameLogType : int {
    EDITOR_TOOL = 0,
    GAME_START = 1,
    TURN_COUNT = 2,
    DIE = 3,
    DAMAGE_FROM_POISON_DEBUFF = 4,
    DAMAGE_FROM_ACID_POTION = 5,
    DAMAGE_FROM_FIRE_BLOCK = 6,
    DAMAGE_FROM_SPIKED = 7,
    DAMAGE_FROM_ENEMY_ATTACK = 8,
    DAMAGE_FROM_ASSASSIN = 9,
    DAMAGE_FROM_BLOOD_SEECKER = 10,
    DAMAGE_FROM_SNIPER = 11,
    DAMAGE_FROM_BRUTE = 12,
    DAMAGE_FROM_KAMIKAZE = 13,
};

// Kind of a skill; the skill classes take it as their own eSkillType.
enum class eSkillType : int {
    none = -1,
    passive = 0,
    active = 1,
    scroll = 2,
};

// Short spellings for code outside the holder.
using GameEnums::eBlockGuideDefaultBlockType;
using GameEnums::eBlockState;
using GameEnums::eBlockType;
using GameEnums::eBuff;
using GameEnums::eClassType;
using GameEnums::eDebuff;
using GameEnums::eDifficulty;
using GameEnums::eEnemyState;
using GameEnums::eEnemyType;
using GameEnums::eEventType;
using GameEnums::eFlask;
using GameEnums::eFlaskType;
using GameEnums::eItemType;
using GameEnums::eMoverType;
using GameEnums::eOperator;
using GameEnums::ePassiveSkill;
using GameEnums::ePopupType;
using GameEnums::ePotionType;
using GameEnums::eRaceType;
using GameEnums::eSceneEventType;
using GameEnums::eSkill;
using GameEnums::eSpecialEnemyState;
using GameEnums::eTurnType;
using GameEnums::eUIEventType;
using GameEnums::eUpgradeType;
using GameEnums::eWeaponType;

namespace GameEnums {
// Name lookup ignoring case and surrounding blanks, or a decimal number; only a declared value
// is answered, anything else is None (so is a comma list, which reads as a combination).
eBuff GetBuffFromString(std::string_view buffName);
eDebuff GetDebuffFromString(std::string_view debuffName);
eBuff AddBuff(eBuff current, eBuff added);
eDebuff AddDebuff(eDebuff current, eDebuff added);
// Every declared flag sharing a bit with the composite, ascending; None and undeclared bits dropped.
std::vector<eBuff> SeparateCompositeBuff(eBuff composite);
std::vector<eDebuff> SeparateCompositeDebuff(eDebuff composite);
eBuff CombineSeparateBuff(const std::vector<eBuff>& buffs);
eDebuff CombineSeparateDebuff(const std::vector<eDebuff>& debuffs);

constexpr eBuff operator|(eBuff a, eBuff b) {
    return eBuff(int(a) | int(b));
}
constexpr eBuff operator&(eBuff a, eBuff b) {
    return eBuff(int(a) & int(b));
}
constexpr eDebuff operator|(eDebuff a, eDebuff b) {
    return eDebuff(int(a) | int(b));
}
constexpr eDebuff operator&(eDebuff a, eDebuff b) {
    return eDebuff(int(a) & int(b));
}
} // namespace GameEnums

class SoundTypeConverter {
public:
    // A sound name in any case, or a number; anything else is potionstart1 (0).
    static GameSceneLibrarySounds ConvertString2eSoundType(std::string_view name);
};

// The event bus carries ids as 16-bit numbers.
constexpr short EventId(eEventType type) {
    return static_cast<short>(type);
}
constexpr short EventId(eUIEventType type) {
    return static_cast<short>(type);
}

template <> struct EnumNames<GameEnums::Platform> {
    static constexpr EnumEntry<GameEnums::Platform> entries[] = {
        {GameEnums::Platform::GPGS, "GPGS"},
        {GameEnums::Platform::GameCenter, "GameCenter"},
        {GameEnums::Platform::Editor, "Editor"},
        {GameEnums::Platform::PC, "PC"},
    };
};
template <> struct EnumNames<GameEnums::eBuff> {
    static constexpr EnumEntry<GameEnums::eBuff> entries[] = {
        {GameEnums::eBuff::None, "None"},
        {GameEnums::eBuff::BoostGold, "BoostGold"},
        {GameEnums::eBuff::BoostShield, "BoostShield"},
        {GameEnums::eBuff::BoostPotion, "BoostPotion"},
        {GameEnums::eBuff::BoostWeapon, "BoostWeapon"},
    };
};
template <> struct EnumNames<GameEnums::eDebuff> {
    static constexpr EnumEntry<GameEnums::eDebuff> entries[] = {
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
};
template <> struct EnumNames<GameEnums::ePotionType> {
    static constexpr EnumEntry<GameEnums::ePotionType> entries[] = {
        {GameEnums::ePotionType::Health, "Health"},
        {GameEnums::ePotionType::Acidic, "Acidic"},
        {GameEnums::ePotionType::Explosive, "Explosive"},
        {GameEnums::ePotionType::Mana, "Mana"},
        {GameEnums::ePotionType::Exp, "Exp"},
        {GameEnums::ePotionType::Pumpkin, "Pumpkin"},
    };
};
template <> struct EnumNames<GameEnums::ePassiveSkill> {
    static constexpr EnumEntry<GameEnums::ePassiveSkill> entries[] = {
        {GameEnums::ePassiveSkill::NONE, "NONE"},
        {GameEnums::ePassiveSkill::Charisma, "Charisma"},
        {GameEnums::ePassiveSkill::WeaponDamage, "WeaponDamage"},
        {GameEnums::ePassiveSkill::Defense, "Defense"},
        {GameEnums::ePassiveSkill::Dexterity, "Dexterity"},
        {GameEnums::ePassiveSkill::Luck, "Luck"},
        {GameEnums::ePassiveSkill::Strength, "Strength"},
        {GameEnums::ePassiveSkill::Vitality, "Vitality"},
    };
};
template <> struct EnumNames<GameEnums::eSkill> {
    static constexpr EnumEntry<GameEnums::eSkill> entries[] = {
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
};
template <> struct EnumNames<GameEnums::eEnemyType> {
    static constexpr EnumEntry<GameEnums::eEnemyType> entries[] = {
        {GameEnums::eEnemyType::None, "None"},
        {GameEnums::eEnemyType::Regular, "Regular"},
        {GameEnums::eEnemyType::Boss, "Boss"},
        {GameEnums::eEnemyType::Spiked, "Spiked"},
        {GameEnums::eEnemyType::Golden, "Golden"},
        {GameEnums::eEnemyType::Healer, "Healer"},
        {GameEnums::eEnemyType::Invisible, "Invisible"},
        {GameEnums::eEnemyType::Acidic, "Acidic"},
        {GameEnums::eEnemyType::Flaming, "Flaming"},
        {GameEnums::eEnemyType::Freeze, "Freeze"},
        {GameEnums::eEnemyType::Poisonous, "Poisonous"},
        {GameEnums::eEnemyType::Kamikaze, "Kamikaze"},
        {GameEnums::eEnemyType::Overseer, "Overseer"},
        {GameEnums::eEnemyType::Corrosive, "Corrosive"},
        {GameEnums::eEnemyType::Thief, "Thief"},
        {GameEnums::eEnemyType::Chaotic, "Chaotic"},
        {GameEnums::eEnemyType::Mage, "Mage"},
        {GameEnums::eEnemyType::Assassin, "Assassin"},
        {GameEnums::eEnemyType::Doppelganger, "Doppelganger"},
        {GameEnums::eEnemyType::Alchemist, "Alchemist"},
        {GameEnums::eEnemyType::Unstable, "Unstable"},
        {GameEnums::eEnemyType::Vampire, "Vampire"},
        {GameEnums::eEnemyType::Vengeful, "Vengeful"},
        {GameEnums::eEnemyType::Trampling, "Trampling"},
        {GameEnums::eEnemyType::Greasy, "Greasy"},
        {GameEnums::eEnemyType::Alpha, "Alpha"},
        {GameEnums::eEnemyType::Magnetic, "Magnetic"},
        {GameEnums::eEnemyType::Brute, "Brute"},
        {GameEnums::eEnemyType::Armoured, "Armoured"},
        {GameEnums::eEnemyType::Devourer, "Devourer"},
        {GameEnums::eEnemyType::Defiler, "Defiler"},
        {GameEnums::eEnemyType::MeatShield, "MeatShield"},
        {GameEnums::eEnemyType::Fleeing, "Fleeing"},
        {GameEnums::eEnemyType::Lich, "Lich"},
        {GameEnums::eEnemyType::Sealer, "Sealer"},
        {GameEnums::eEnemyType::BloodSeeker, "BloodSeeker"},
        {GameEnums::eEnemyType::Unfortunate, "Unfortunate"},
        {GameEnums::eEnemyType::MimicGrove, "MimicGrove"},
        {GameEnums::eEnemyType::Blitter, "Blitter"},
        {GameEnums::eEnemyType::PumpkinKing, "PumpkinKing"},
        {GameEnums::eEnemyType::DarkSanta, "DarkSanta"},
    };
};
template <> struct EnumNames<GameEnums::eMoverType> {
    static constexpr EnumEntry<GameEnums::eMoverType> entries[] = {
        {GameEnums::eMoverType::none, "none"},
        {GameEnums::eMoverType::coin, "coin"},
        {GameEnums::eMoverType::shield, "shield"},
        {GameEnums::eMoverType::potion, "potion"},
        {GameEnums::eMoverType::mana_potion, "mana_potion"},
        {GameEnums::eMoverType::exp, "exp"},
        {GameEnums::eMoverType::acidic_potion, "acidic_potion"},
        {GameEnums::eMoverType::pumpkin, "pumpkin"},
    };
};
template <> struct EnumNames<GameEnums::eOperator> {
    static constexpr EnumEntry<GameEnums::eOperator> entries[] = {
        {GameEnums::eOperator::Add, "Add"},
        {GameEnums::eOperator::Subtract, "Subtract"},
        {GameEnums::eOperator::Multiply, "Multiply"},
        {GameEnums::eOperator::Divide, "Divide"},
    };
};
template <> struct EnumNames<GameEnums::eItemType> {
    static constexpr EnumEntry<GameEnums::eItemType> entries[] = {
        {GameEnums::eItemType::none, "none"},     {GameEnums::eItemType::helmet, "helmet"},
        {GameEnums::eItemType::armor, "armor"},   {GameEnums::eItemType::weapon, "weapon"},
        {GameEnums::eItemType::shield, "shield"}, {GameEnums::eItemType::accessory, "accessory"},
    };
};
template <> struct EnumNames<GameEnums::eFlaskType> {
    static constexpr EnumEntry<GameEnums::eFlaskType> entries[] = {
        {GameEnums::eFlaskType::Perk, "Perk"},
        {GameEnums::eFlaskType::Flaw, "Flaw"},
    };
};
template <> struct EnumNames<GameEnums::eFlask> {
    static constexpr EnumEntry<GameEnums::eFlask> entries[] = {
        {GameEnums::eFlask::Cunning, "Cunning"},   {GameEnums::eFlask::Strong, "Strong"},
        {GameEnums::eFlask::Gifted, "Gifted"},     {GameEnums::eFlask::Intimidating, "Intimidating"},
        {GameEnums::eFlask::Faithful, "Faithful"}, {GameEnums::eFlask::Daring, "Daring"},
        {GameEnums::eFlask::Agile, "Agile"},       {GameEnums::eFlask::Frugal, "Frugal"},
        {GameEnums::eFlask::Tough, "Tough"},       {GameEnums::eFlask::Unexpected, "Unexpected"},
        {GameEnums::eFlask::Sneaky, "Sneaky"},     {GameEnums::eFlask::Reckless, "Reckless"},
        {GameEnums::eFlask::Frail, "Frail"},       {GameEnums::eFlask::Zealous, "Zealous"},
        {GameEnums::eFlask::Cautious, "Cautious"}, {GameEnums::eFlask::Cocky, "Cocky"},
        {GameEnums::eFlask::Slim, "Slim"},         {GameEnums::eFlask::Clumsy, "Clumsy"},
        {GameEnums::eFlask::Noisy, "Noisy"},       {GameEnums::eFlask::Confused, "Confused"},
    };
};
template <> struct EnumNames<GameEnums::eUpgradeType> {
    static constexpr EnumEntry<GameEnums::eUpgradeType> entries[] = {
        {GameEnums::eUpgradeType::None, "None"},
        {GameEnums::eUpgradeType::ArmorPiercing, "ArmorPiercing"},
        {GameEnums::eUpgradeType::MaximumDefense, "MaximumDefense"},
        {GameEnums::eUpgradeType::BasicAttackPower, "BasicAttackPower"},
        {GameEnums::eUpgradeType::EnemyAttackReduction, "EnemyAttackReduction"},
        {GameEnums::eUpgradeType::Dexterity, "Dexterity"},
        {GameEnums::eUpgradeType::GoldPerCoin, "GoldPerCoin"},
        {GameEnums::eUpgradeType::Luck, "Luck"},
        {GameEnums::eUpgradeType::Strength, "Strength"},
        {GameEnums::eUpgradeType::UpgradePerShield, "UpgradePerShield"},
        {GameEnums::eUpgradeType::Vitality, "Vitality"},
        {GameEnums::eUpgradeType::ExperienceGainIncrease, "ExperienceGainIncrease"},
        {GameEnums::eUpgradeType::Durability, "Durability"},
        {GameEnums::eUpgradeType::AttackingGivesHealth, "AttackingGivesHealth"},
        {GameEnums::eUpgradeType::Poison3Turns, "Poison3Turns"},
        {GameEnums::eUpgradeType::LifeRecovery, "LifeRecovery"},
        {GameEnums::eUpgradeType::ArmorRepair, "ArmorRepair"},
        {GameEnums::eUpgradeType::DamageReflection, "DamageReflection"},
        {GameEnums::eUpgradeType::WeaponDamage, "WeaponDamage"},
        {GameEnums::eUpgradeType::ReduceCooldown, "ReduceCooldown"},
    };
};
template <> struct EnumNames<GameEnums::eUIEventType> {
    static constexpr EnumEntry<GameEnums::eUIEventType> entries[] = {
        {GameEnums::eUIEventType::NONE, "NONE"},
        {GameEnums::eUIEventType::MOUNT_FLASK, "MOUNT_FLASK"},
        {GameEnums::eUIEventType::UNMOUNT_FLASK, "UNMOUNT_FLASK"},
        {GameEnums::eUIEventType::SELECT_FLASK, "SELECT_FLASK"},
        {GameEnums::eUIEventType::SELECT_RACE, "SELECT_RACE"},
        {GameEnums::eUIEventType::UPDATE_FLASK, "UPDATE_FLASK"},
    };
};
template <> struct EnumNames<GameEnums::eEventType> {
    static constexpr EnumEntry<GameEnums::eEventType> entries[] = {
        {GameEnums::eEventType::NONE, "NONE"},
        {GameEnums::eEventType::UPDATE_MAX_HEALTH, "UPDATE_MAX_HEALTH"},
        {GameEnums::eEventType::UPDATE_DEFENSES, "UPDATE_DEFENSES"},
        {GameEnums::eEventType::UPDATE_ARMOOR, "UPDATE_ARMOOR"},
        {GameEnums::eEventType::UPDATE_BASE_DAMAGE, "UPDATE_BASE_DAMAGE"},
        {GameEnums::eEventType::UPDATE_WEAPON_DAMAGE, "UPDATE_WEAPON_DAMAGE"},
        {GameEnums::eEventType::UPDATE_ITEM, "UPDATE_ITEM"},
        {GameEnums::eEventType::UPDATE_PASSIVE_SKILL, "UPDATE_PASSIVE_SKILL"},
        {GameEnums::eEventType::EXECUTE_SKILL_VITALITY, "EXECUTE_SKILL_VITALITY"},
        {GameEnums::eEventType::EXECUTE_SKILL_STRENGTH, "EXECUTE_SKILL_STRENGTH"},
        {GameEnums::eEventType::EXECUTE_SKILL_LUCK, "EXECUTE_SKILL_LUCK"},
        {GameEnums::eEventType::EXECUTE_SKILL_DEXTERITY, "EXECUTE_SKILL_DEXTERITY"},
        {GameEnums::eEventType::EXECUTE_SKILL_DEFENSE, "EXECUTE_SKILL_DEFENSE"},
        {GameEnums::eEventType::EXECUTE_SKILL_WEAPON_DAMAGE, "EXECUTE_SKILL_WEAPON_DAMAGE"},
        {GameEnums::eEventType::EXECUTE_SKILL_CHARISMA, "EXECUTE_SKILL_CHARISMA"},
        {GameEnums::eEventType::LEVEL_UP_ACTIVE_SKILL, "LEVEL_UP_ACTIVE_SKILL"},
        {GameEnums::eEventType::EQUIP_ITEM, "EQUIP_ITEM"},
        {GameEnums::eEventType::UN_EQEUIP_ITEM, "UN_EQEUIP_ITEM"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE, "ACTIVATE_UPGRADE_BASE_DAMAGE"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH, "ACTIVATE_UPGRADE_BOOST_STRENGTH"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY, "ACTIVATE_UPGRADE_BOOST_VITALITY"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_DEFENSE, "ACTIVATE_UPGRADE_DEFENSE"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE, "ACTIVATE_UPGRADE_WEAPON_DAMAGE"},
        {GameEnums::eEventType::ACTIVATE_UPGRADE_DAMAGE_ATTACKERS, "ACTIVATE_UPGRADE_DAMAGE_ATTACKERS"},
        {GameEnums::eEventType::UPDATE_TURN_COUNT, "UPDATE_TURN_COUNT"},
        {GameEnums::eEventType::PLAYER_TURN_STATE, "PLAYER_TURN_STATE"},
        {GameEnums::eEventType::ENEMY_TURN_STATE, "ENEMY_TURN_STATE"},
        {GameEnums::eEventType::RECOVERY_HEALTH, "RECOVERY_HEALTH"},
        {GameEnums::eEventType::CREATE_UI_TEXT_POISON, "CREATE_UI_TEXT_POISON"},
        {GameEnums::eEventType::CREATE_UI_TEXT_SPIKE, "CREATE_UI_TEXT_SPIKE"},
        {GameEnums::eEventType::UPDATE_HEALTH, "UPDATE_HEALTH"},
        {GameEnums::eEventType::REDUCE_SKILL_COOLDOWN, "REDUCE_SKILL_COOLDOWN"},
        {GameEnums::eEventType::CONVERT_ALL_SWORD_TO_COIN, "CONVERT_ALL_SWORD_TO_COIN"},
        {GameEnums::eEventType::CONVERT_WEAKEN_ALL_ENEMIES, "CONVERT_WEAKEN_ALL_ENEMIES"},
        {GameEnums::eEventType::CONVERT_ALL_COIN_TO_SWORD, "CONVERT_ALL_COIN_TO_SWORD"},
        {GameEnums::eEventType::CONVERT_ALL_SWORD_TO_SHIELD, "CONVERT_ALL_SWORD_TO_SHIELD"},
        {GameEnums::eEventType::CONVERT_ALL_SHIELD_TO_SWORD, "CONVERT_ALL_SHIELD_TO_SWORD"},
        {GameEnums::eEventType::COLLECT_ALL_POTIONS, "COLLECT_ALL_POTIONS"},
        {GameEnums::eEventType::COLLECT_ALL_COINS, "COLLECT_ALL_COINS"},
        {GameEnums::eEventType::COLLECT_ALL_SHIELDS, "COLLECT_ALL_SHIELDS"},
        {GameEnums::eEventType::APPLY_2X_EFFECT_TO_ALL_SWORDS, "APPLY_2X_EFFECT_TO_ALL_SWORDS"},
        {GameEnums::eEventType::APPLY_2X_EFFECT_TO_ALL_POTION, "APPLY_2X_EFFECT_TO_ALL_POTION"},
        {GameEnums::eEventType::NEXT_TURN_ENEMIES_ATTACK_THEMSELVES, "NEXT_TURN_ENEMIES_ATTACK_THEMSELVES"},
        {GameEnums::eEventType::REARRANGE_ALL_BLOCKS, "REARRANGE_ALL_BLOCKS"},
        {GameEnums::eEventType::ENCHANTMENT_ITEM, "ENCHANTMENT_ITEM"},
        {GameEnums::eEventType::DEAL_DAMAGE_EQUAL_TO_ARMOR, "DEAL_DAMAGE_EQUAL_TO_ARMOR"},
        {GameEnums::eEventType::DESTROY_THE_BLOCKS_AROUND_THE_POTION, "DESTROY_THE_BLOCKS_AROUND_THE_POTION"},
        {GameEnums::eEventType::COLLECT_RANDOM_3X3_BLOCKS, "COLLECT_RANDOM_3X3_BLOCKS"},
        {GameEnums::eEventType::INCAPACITATES_ALL_ENEMIES_ON_THE_NEXT_TURN,
         "INCAPACITATES_ALL_ENEMIES_ON_THE_NEXT_TURN"},
        {GameEnums::eEventType::CONVERT_ALL_HEALTH_POTIONS_TO_MANA_POTIONS,
         "CONVERT_ALL_HEALTH_POTIONS_TO_MANA_POTIONS"},
        {GameEnums::eEventType::COLLECT_POTIONS_FOR_EXPERIENCE, "COLLECT_POTIONS_FOR_EXPERIENCE"},
        {GameEnums::eEventType::EARN_COINS_WHEN_ATTACKING_ENEMIES, "EARN_COINS_WHEN_ATTACKING_ENEMIES"},
        {GameEnums::eEventType::REPLACE_WITH_NEW_BLOCKS_WITHOUT_ENEMIES,
         "REPLACE_WITH_NEW_BLOCKS_WITHOUT_ENEMIES"},
        {GameEnums::eEventType::THE_NEXT_MONSTER_APPEARS_WITH_1_HP, "THE_NEXT_MONSTER_APPEARS_WITH_1_HP"},
        {GameEnums::eEventType::CREATE_NEW_BLOCK_WITH_COINS, "CREATE_NEW_BLOCK_WITH_COINS"},
        {GameEnums::eEventType::COUNTER_ATTACK, "COUNTER_ATTACK"},
        {GameEnums::eEventType::BONUS, "BONUS"},
        {GameEnums::eEventType::BRUTE_ACTION, "BRUTE_ACTION"},
        {GameEnums::eEventType::INCREASE_PLAYER_HEALTH, "INCREASE_PLAYER_HEALTH"},
        {GameEnums::eEventType::DECREASE_PLAYER_HEALTH, "DECREASE_PLAYER_HEALTH"},
        {GameEnums::eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY,
         "SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY"},
        {GameEnums::eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY, "ENEMY_BLOCK_BEHAVIOUR_DESTROY"},
        {GameEnums::eEventType::BROKEN, "BROKEN"},
        {GameEnums::eEventType::UPDATE_UPGRADE_POINT_UI, "UPDATE_UPGRADE_POINT_UI"},
        {GameEnums::eEventType::UPDATE_COIN_UI, "UPDATE_COIN_UI"},
        {GameEnums::eEventType::UPDATE_EXP_UI, "UPDATE_EXP_UI"},
        {GameEnums::eEventType::UPDATE_ALL_BOTTOM_UI, "UPDATE_ALL_BOTTOM_UI"},
        {GameEnums::eEventType::GET_HEALING_POTION, "GET_HEALING_POTION"},
        {GameEnums::eEventType::GET_TROPHY, "GET_TROPHY"},
        {GameEnums::eEventType::OPEN_ITEM_SHOP_POPUP, "OPEN_ITEM_SHOP_POPUP"},
        {GameEnums::eEventType::OPEN_UPGRADE_POPUP, "OPEN_UPGRADE_POPUP"},
        {GameEnums::eEventType::OPEN_SKILL_POPUP, "OPEN_SKILL_POPUP"},
        {GameEnums::eEventType::GAME_OVER, "GAME_OVER"},
        {GameEnums::eEventType::GAME_OVER_SHOW_COMPLETED, "GAME_OVER_SHOW_COMPLETED"},
        {GameEnums::eEventType::COMPLETED_SKILL, "COMPLETED_SKILL"},
        {GameEnums::eEventType::UPDATE_TOTAL_SCORE, "UPDATE_TOTAL_SCORE"},
        {GameEnums::eEventType::CLOSED_ITEM_SHOP, "CLOSED_ITEM_SHOP"},
        {GameEnums::eEventType::CLOSED_UPGRADE, "CLOSED_UPGRADE"},
        {GameEnums::eEventType::CLOSED_LEVELUP, "CLOSED_LEVELUP"},
        {GameEnums::eEventType::GAME_RESULT, "GAME_RESULT"},
        {GameEnums::eEventType::SPECIAL_ENEMY_APPEARED, "SPECIAL_ENEMY_APPEARED"},
        {GameEnums::eEventType::ESCAPE_FROM_BEGINNER, "ESCAPE_FROM_BEGINNER"},
    };
};
template <> struct EnumNames<GameEnums::ePopupType> {
    static constexpr EnumEntry<GameEnums::ePopupType> entries[] = {
        {GameEnums::ePopupType::NONE, "NONE"},
        {GameEnums::ePopupType::ITEM_SHOP, "ITEM_SHOP"},
        {GameEnums::ePopupType::LEVEL_UP, "LEVEL_UP"},
        {GameEnums::ePopupType::UPGRADE, "UPGRADE"},
    };
};
template <> struct EnumNames<GameEnums::eTurnType> {
    static constexpr EnumEntry<GameEnums::eTurnType> entries[] = {
        {GameEnums::eTurnType::Player, "Player"},
        {GameEnums::eTurnType::Enemy, "Enemy"},
    };
};
template <> struct EnumNames<GameEnums::eBlockGuideDefaultBlockType> {
    static constexpr EnumEntry<GameEnums::eBlockGuideDefaultBlockType> entries[] = {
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
};
template <> struct EnumNames<GameEnums::eBlockType> {
    static constexpr EnumEntry<GameEnums::eBlockType> entries[] = {
        {GameEnums::eBlockType::none, "none"},       {GameEnums::eBlockType::coin, "coin"},
        {GameEnums::eBlockType::enemy, "enemy"},     {GameEnums::eBlockType::potion, "potion"},
        {GameEnums::eBlockType::shield, "shield"},   {GameEnums::eBlockType::sword, "sword"},
        {GameEnums::eBlockType::chain, "chain"},     {GameEnums::eBlockType::trophy, "trophy"},
        {GameEnums::eBlockType::pumpkin, "pumpkin"}, {GameEnums::eBlockType::dark_gift, "dark_gift"},
    };
};
template <> struct EnumNames<GameEnums::eEnemyState> {
    static constexpr EnumEntry<GameEnums::eEnemyState> entries[] = {
        {GameEnums::eEnemyState::none, "none"},
        {GameEnums::eEnemyState::stand_by, "stand_by"},
        {GameEnums::eEnemyState::ready_for_attack, "ready_for_attack"},
    };
};
template <> struct EnumNames<GameEnums::eSpecialEnemyState> {
    static constexpr EnumEntry<GameEnums::eSpecialEnemyState> entries[] = {
        {GameEnums::eSpecialEnemyState::none, "none"},
        {GameEnums::eSpecialEnemyState::doing, "doing"},
        {GameEnums::eSpecialEnemyState::complete, "complete"},
    };
};
template <> struct EnumNames<GameEnums::eBlockState> {
    static constexpr EnumEntry<GameEnums::eBlockState> entries[] = {
        {GameEnums::eBlockState::none, "none"},
        {GameEnums::eBlockState::ready, "ready"},
        {GameEnums::eBlockState::moving, "moving"},
    };
};
template <> struct EnumNames<GameEnums::eWeaponType> {
    static constexpr EnumEntry<GameEnums::eWeaponType> entries[] = {
        {GameEnums::eWeaponType::nonw, "nonw"},
        {GameEnums::eWeaponType::sword, "sword"},
        {GameEnums::eWeaponType::arrow, "arrow"},
        {GameEnums::eWeaponType::magic_sword, "magic_sword"},
    };
};
template <> struct EnumNames<GameEnums::eClassType> {
    static constexpr EnumEntry<GameEnums::eClassType> entries[] = {
        {GameEnums::eClassType::None, "None"},         {GameEnums::eClassType::Adventurer, "Adventurer"},
        {GameEnums::eClassType::Ranger, "Ranger"},     {GameEnums::eClassType::Raider, "Raider"},
        {GameEnums::eClassType::Priest, "Priest"},     {GameEnums::eClassType::Barbarian, "Barbarian"},
        {GameEnums::eClassType::Mage, "Mage"},         {GameEnums::eClassType::Rouge, "Rouge"},
        {GameEnums::eClassType::Paladin, "Paladin"},   {GameEnums::eClassType::Warrior, "Warrior"},
        {GameEnums::eClassType::Assassin, "Assassin"},
    };
};
template <> struct EnumNames<GameEnums::eDifficulty> {
    static constexpr EnumEntry<GameEnums::eDifficulty> entries[] = {
        {GameEnums::eDifficulty::None, "None"},         {GameEnums::eDifficulty::Easy, "Easy"},
        {GameEnums::eDifficulty::Normal, "Normal"},     {GameEnums::eDifficulty::Hard, "Hard"},
        {GameEnums::eDifficulty::VeryHard, "VeryHard"},
    };
};
template <> struct EnumNames<GameEnums::eSceneEventType> {
    static constexpr EnumEntry<GameEnums::eSceneEventType> entries[] = {
        {GameEnums::eSceneEventType::SCENE_LOADED_BEFORE_ACTIVE, "SCENE_LOADED_BEFORE_ACTIVE"},
    };
};
template <> struct EnumNames<GameEnums::eRaceType> {
    static constexpr EnumEntry<GameEnums::eRaceType> entries[] = {
        {GameEnums::eRaceType::None, "None"},
        {GameEnums::eRaceType::Human, "Human"},
        {GameEnums::eRaceType::Elf, "Elf"},
        {GameEnums::eRaceType::Drawf, "Drawf"},
        {GameEnums::eRaceType::Undead, "Undead"},
        {GameEnums::eRaceType::WoodElf, "WoodElf"},
        {GameEnums::eRaceType::Orc, "Orc"},
        {GameEnums::eRaceType::Beastman, "Beastman"},
        {GameEnums::eRaceType::Werewolf, "Werewolf"},
        {GameEnums::eRaceType::Demon, "Demon"},
        {GameEnums::eRaceType::Lizardman, "Lizardman"},
    };
};
template <> struct EnumNames<GameEnums::LogColor> {
    static constexpr EnumEntry<GameEnums::LogColor> entries[] = {
        {GameEnums::LogColor::Red, "Red"},         {GameEnums::LogColor::Green, "Green"},
        {GameEnums::LogColor::Blue, "Blue"},       {GameEnums::LogColor::Yellow, "Yellow"},
        {GameEnums::LogColor::Magenta, "Magenta"}, {GameEnums::LogColor::Cyan, "Cyan"},
        {GameEnums::LogColor::White, "White"},
    };
};
template <> struct EnumNames<GameSceneLibrarySounds> {
    static constexpr EnumEntry<GameSceneLibrarySounds> entries[] = {
        {GameSceneLibrarySounds::potionstart1, "potionstart1"},
        {GameSceneLibrarySounds::potionstart2, "potionstart2"},
        {GameSceneLibrarySounds::potionstart3, "potionstart3"},
        {GameSceneLibrarySounds::shieldstart1, "shieldstart1"},
        {GameSceneLibrarySounds::shieldstart2, "shieldstart2"},
        {GameSceneLibrarySounds::shieldstart3, "shieldstart3"},
        {GameSceneLibrarySounds::skull1, "skull1"},
        {GameSceneLibrarySounds::skull2, "skull2"},
        {GameSceneLibrarySounds::skull3, "skull3"},
        {GameSceneLibrarySounds::swordstart1, "swordstart1"},
        {GameSceneLibrarySounds::swordstart2, "swordstart2"},
        {GameSceneLibrarySounds::swordstart3, "swordstart3"},
        {GameSceneLibrarySounds::armour1, "armour1"},
        {GameSceneLibrarySounds::armour2, "armour2"},
        {GameSceneLibrarySounds::coin1, "coin1"},
        {GameSceneLibrarySounds::coin2, "coin2"},
        {GameSceneLibrarySounds::coin3, "coin3"},
        {GameSceneLibrarySounds::damage1, "damage1"},
        {GameSceneLibrarySounds::potion1, "potion1"},
        {GameSceneLibrarySounds::potion2, "potion2"},
        {GameSceneLibrarySounds::potion3, "potion3"},
        {GameSceneLibrarySounds::up1, "up1"},
        {GameSceneLibrarySounds::up2, "up2"},
        {GameSceneLibrarySounds::up3, "up3"},
        {GameSceneLibrarySounds::xp1, "xp1"},
        {GameSceneLibrarySounds::xp2, "xp2"},
        {GameSceneLibrarySounds::xp3, "xp3"},
        {GameSceneLibrarySounds::armourbreak1, "armourbreak1"},
        {GameSceneLibrarySounds::coinstart1, "coinstart1"},
        {GameSceneLibrarySounds::coinstart2, "coinstart2"},
        {GameSceneLibrarySounds::coinstart3, "coinstart3"},
        {GameSceneLibrarySounds::attackhit1, "attackhit1"},
        {GameSceneLibrarySounds::levelup1, "levelup1"},
        {GameSceneLibrarySounds::upgrade1, "upgrade1"},
        {GameSceneLibrarySounds::shop1, "shop1"},
        {GameSceneLibrarySounds::attackmiss1, "attackmiss1"},
        {GameSceneLibrarySounds::blunt1, "blunt1"},
        {GameSceneLibrarySounds::start1, "start1"},
        {GameSceneLibrarySounds::click1, "click1"},
        {GameSceneLibrarySounds::lose1, "lose1"},
        {GameSceneLibrarySounds::shield1, "shield1"},
        {GameSceneLibrarySounds::shield2, "shield2"},
        {GameSceneLibrarySounds::shield3, "shield3"},
        {GameSceneLibrarySounds::crosspath1, "crosspath1"},
        {GameSceneLibrarySounds::appear1, "appear1"},
        {GameSceneLibrarySounds::heartbeat, "heartbeat"},
        {GameSceneLibrarySounds::pumpkin, "pumpkin"},
        {GameSceneLibrarySounds::attackhit2, "attackhit2"},
        {GameSceneLibrarySounds::attackhit3, "attackhit3"},
    };
};
template <> struct EnumNames<GameSceneLibraryMusic> {
    static constexpr EnumEntry<GameSceneLibraryMusic> entries[] = {
        {GameSceneLibraryMusic::GameMusic, "GameMusic"},
        {GameSceneLibraryMusic::TitleMusic, "TitleMusic"},
        {GameSceneLibraryMusic::MenuMusic, "MenuMusic"},
    };
};
template <> struct EnumNames<GameLogType> {
    static constexpr EnumEntry<GameLogType> entries[] = {
        {GameLogType::EDITOR_TOOL, "EDITOR_TOOL"},
        {GameLogType::GAME_START, "GAME_START"},
        {GameLogType::TURN_COUNT, "TURN_COUNT"},
        {GameLogType::DIE, "DIE"},
        {GameLogType::DAMAGE_FROM_POISON_DEBUFF, "DAMAGE_FROM_POISON_DEBUFF"},
        {GameLogType::DAMAGE_FROM_ACID_POTION, "DAMAGE_FROM_ACID_POTION"},
        {GameLogType::DAMAGE_FROM_FIRE_BLOCK, "DAMAGE_FROM_FIRE_BLOCK"},
        {GameLogType::DAMAGE_FROM_SPIKED, "DAMAGE_FROM_SPIKED"},
        {GameLogType::DAMAGE_FROM_ENEMY_ATTACK, "DAMAGE_FROM_ENEMY_ATTACK"},
        {GameLogType::DAMAGE_FROM_ASSASSIN, "DAMAGE_FROM_ASSASSIN"},
        {GameLogType::DAMAGE_FROM_BLOOD_SEECKER, "DAMAGE_FROM_BLOOD_SEECKER"},
        {GameLogType::DAMAGE_FROM_SNIPER, "DAMAGE_FROM_SNIPER"},
        {GameLogType::DAMAGE_FROM_BRUTE, "DAMAGE_FROM_BRUTE"},
        {GameLogType::DAMAGE_FROM_KAMIKAZE, "DAMAGE_FROM_KAMIKAZE"},
    };
};
template <> struct EnumNames<eSkillType> {
    static constexpr EnumEntry<eSkillType> entries[] = {
        {eSkillType::none, "none"},
        {eSkillType::passive, "passive"},
        {eSkillType::active, "active"},
        {eSkillType::scroll, "scroll"},
    };
};

} // namespace morvane
