/*
 * Separates each enumeration's type, visible here, from its values, which stay in the family's
 * header. The enums are declared first, aliases then lift the nested ones into morvane, and each
 * enum finally gets an EnumNames specialization whose span is declared without its rows. The
 * templates in EnumNames.h reach a table through the enum's type, so IsDefined, EnumToString and
 * ParseEnum accept these enums with no family header included, and the linker connects the rows. A
 * new enum therefore needs a declaration, an alias if nested, a specialization and a table
 * definition.
 */
#pragma once
#include <span>

#include "foundation/core/EnumNames.h"

namespace morvane {

// The game's enumerations declared only, with their name tables: enough to hold, pass, compare,
// print or parse a value. Code that names a member (eBlockType::coin) includes its family's
// header (BlockEnums.h, ...), so that a new member rebuilds only the code that uses that family.
namespace GameEnums {
// The written int must match the full definition, or the two declarations conflict. It also fixes
// the size, which is why a value can be held here before its members are known.
enum class eBuff : int;
enum class eDebuff : int;
// Scoped enums keep their member names apart, so eBlockType, eBlockState and eMoverType can each
// have a `none`.
enum class eBlockType : int;
enum class eBlockState : int;
enum class eBlockGuideDefaultBlockType : int;
enum class eMoverType : int;
// Numbers do not carry over between families: Acidic is 1 here, while eMoverType::acidic_potion is
// 5, so map by member and not by a cast. There is also no member for "no potion"; zero is Health.
enum class ePotionType : int;
enum class eWeaponType : int;
enum class eEnemyType : int;
enum class eEnemyState : int;
// Here zero means none, but in eEnemyState zero is stand_by and none is -1, so a zero-initialised
// field starts differently in the two.
enum class eSpecialEnemyState : int;
enum class eEventType : int;
enum class eUIEventType : int;
enum class eSceneEventType : int;
enum class eClassType : int;
enum class eRaceType : int;
enum class ePopupType : int;
enum class Platform : int;
enum class eItemType : int;
enum class eFlaskType : int;
enum class eFlask : int;
enum class eUpgradeType : int;
enum class LogColor : int;
enum class eDifficulty : int;
enum class eTurnType : int;
enum class eOperator : int;
enum class eSkill : int;
enum class ePassiveSkill : int;
} // namespace GameEnums

// These four live directly in morvane, so they have no alias below; their full definitions must be
// in this same namespace, or they would declare different types.
enum class GameLogType : int;
enum class eSkillType : int;
enum class GameSceneLibrarySounds : int;
enum class GameSceneLibraryMusic : int;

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
using GameEnums::LogColor;
using GameEnums::Platform;

// Each family's name tables, as spelt in saved files, logs and text keys, are in its .cpp.
template <> struct EnumNames<GameEnums::eBuff> {
    // The specialization must be seen before the first use of EnumNames with this enum, because
    // the primary template has no body and NamedEnum would fail. The table lists single flags:
    // "BoostGold,BoostShield" parses to 2 | 4 = 6, yet IsDefined is false for 6.
    static const std::span<const EnumEntry<GameEnums::eBuff>> entries;
};
template <> struct EnumNames<GameEnums::eDebuff> {
    static const std::span<const EnumEntry<GameEnums::eDebuff>> entries;
};
// The order of the rows matters: GetBlockTypesExcluding returns the values in the order it finds
// them here.
template <> struct EnumNames<GameEnums::eBlockType> {
    static const std::span<const EnumEntry<GameEnums::eBlockType>> entries;
};
template <> struct EnumNames<GameEnums::eBlockState> {
    static const std::span<const EnumEntry<GameEnums::eBlockState>> entries;
};
template <> struct EnumNames<GameEnums::eBlockGuideDefaultBlockType> {
    static const std::span<const EnumEntry<GameEnums::eBlockGuideDefaultBlockType>> entries;
};
template <> struct EnumNames<GameEnums::eMoverType> {
    static const std::span<const EnumEntry<GameEnums::eMoverType>> entries;
};
template <> struct EnumNames<GameEnums::ePotionType> {
    static const std::span<const EnumEntry<GameEnums::ePotionType>> entries;
};
template <> struct EnumNames<GameEnums::eWeaponType> {
    static const std::span<const EnumEntry<GameEnums::eWeaponType>> entries;
};
// The declared values have a gap, Regular at 0 and then 100 to 138, so a range test cannot replace
// the table: IsDefined is false for 50.
template <> struct EnumNames<GameEnums::eEnemyType> {
    static const std::span<const EnumEntry<GameEnums::eEnemyType>> entries;
};
template <> struct EnumNames<GameEnums::eEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eEnemyState>> entries;
};
template <> struct EnumNames<GameEnums::eSpecialEnemyState> {
    static const std::span<const EnumEntry<GameEnums::eSpecialEnemyState>> entries;
};
// The event ids behind this table and the next are narrowed to short by EventId, so a number above
// 32767 would not survive the trip to the bus.
template <> struct EnumNames<GameEnums::eEventType> {
    static const std::span<const EnumEntry<GameEnums::eEventType>> entries;
};
template <> struct EnumNames<GameEnums::eUIEventType> {
    static const std::span<const EnumEntry<GameEnums::eUIEventType>> entries;
};
template <> struct EnumNames<GameEnums::eSceneEventType> {
    static const std::span<const EnumEntry<GameEnums::eSceneEventType>> entries;
};
template <> struct EnumNames<GameEnums::eClassType> {
    static const std::span<const EnumEntry<GameEnums::eClassType>> entries;
};
template <> struct EnumNames<GameEnums::eRaceType> {
    static const std::span<const EnumEntry<GameEnums::eRaceType>> entries;
};
template <> struct EnumNames<GameLogType> { static const std::span<const EnumEntry<GameLogType>> entries; };
template <> struct EnumNames<GameEnums::ePopupType> {
    static const std::span<const EnumEntry<GameEnums::ePopupType>> entries;
};
template <> struct EnumNames<GameEnums::Platform> {
    static const std::span<const EnumEntry<GameEnums::Platform>> entries;
};
template <> struct EnumNames<GameEnums::eItemType> {
    static const std::span<const EnumEntry<GameEnums::eItemType>> entries;
};
template <> struct EnumNames<GameEnums::eFlaskType> {
    static const std::span<const EnumEntry<GameEnums::eFlaskType>> entries;
};
template <> struct EnumNames<GameEnums::eFlask> {
    static const std::span<const EnumEntry<GameEnums::eFlask>> entries;
};
template <> struct EnumNames<GameEnums::eUpgradeType> {
    static const std::span<const EnumEntry<GameEnums::eUpgradeType>> entries;
};
template <> struct EnumNames<GameEnums::LogColor> {
    static const std::span<const EnumEntry<GameEnums::LogColor>> entries;
};
template <> struct EnumNames<GameEnums::eDifficulty> {
    static const std::span<const EnumEntry<GameEnums::eDifficulty>> entries;
};
template <> struct EnumNames<GameEnums::eTurnType> {
    static const std::span<const EnumEntry<GameEnums::eTurnType>> entries;
};
template <> struct EnumNames<GameEnums::eOperator> {
    static const std::span<const EnumEntry<GameEnums::eOperator>> entries;
};
template <> struct EnumNames<GameEnums::eSkill> {
    static const std::span<const EnumEntry<GameEnums::eSkill>> entries;
};
template <> struct EnumNames<GameEnums::ePassiveSkill> {
    static const std::span<const EnumEntry<GameEnums::ePassiveSkill>> entries;
};
// As with GameLogType, the argument carries no GameEnums prefix because the enum is declared in
// morvane itself.
template <> struct EnumNames<eSkillType> { static const std::span<const EnumEntry<eSkillType>> entries; };
template <> struct EnumNames<GameSceneLibrarySounds> {
    static const std::span<const EnumEntry<GameSceneLibrarySounds>> entries;
};
template <> struct EnumNames<GameSceneLibraryMusic> {
    static const std::span<const EnumEntry<GameSceneLibraryMusic>> entries;
};

} // namespace morvane
