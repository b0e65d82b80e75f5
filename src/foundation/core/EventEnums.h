#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The ids of the event bus.
namespace GameEnums {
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

// Event ids the class edit screen uses on the bus while it is open.
enum class eUIEventType : int {
    NONE = -1,
    MOUNT_FLASK = 0,
    UNMOUNT_FLASK = 1,
    SELECT_FLASK = 2,
    SELECT_RACE = 3,
    UPDATE_FLASK = 4,
};

enum class eSceneEventType : int {
    SCENE_LOADED_BEFORE_ACTIVE = 0,
};
} // namespace GameEnums

using GameEnums::eEventType;
using GameEnums::eSceneEventType;
using GameEnums::eUIEventType;

// The event bus carries ids as 16-bit numbers.
constexpr short EventId(eEventType type) {
    return static_cast<short>(type);
}
constexpr short EventId(eUIEventType type) {
    return static_cast<short>(type);
}

// The name tables, as spelt in saved files, logs and text keys, are in EventEnums.cpp.
template <> struct EnumNames<GameEnums::eEventType> {
    static const std::span<const EnumEntry<GameEnums::eEventType>> entries;
};
template <> struct EnumNames<GameEnums::eUIEventType> {
    static const std::span<const EnumEntry<GameEnums::eUIEventType>> entries;
};
template <> struct EnumNames<GameEnums::eSceneEventType> {
    static const std::span<const EnumEntry<GameEnums::eSceneEventType>> entries;
};

} // namespace morvane
