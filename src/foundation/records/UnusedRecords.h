/*
 * Small value records for a race's lock state, an enemy's stats at a given turn and a single stat
 * upgrade.
 */
#pragma once
#include <string>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// Declared records that nothing creates, saves or reads; kept for completeness.
struct RaceInfo {
    eRaceType raceType = eRaceType(0);
    bool isLock = false;
    // Leaves the race locked whatever its former state; UnLock is the counterpart that opens it.
    RaceInfo& Init(eRaceType type) {
        raceType = type;
        isLock = true;
        return *this;
    }
    void UnLock(); // logs that the race was unlocked
};

struct EnemyStatsInfo {
    int turn = 0, damage = 0, armor = 0, health = 0, armorDurability = 0, armorPiercing = 0;
    EnemyStatsInfo(int turn, int damage, int armor, int health, int armorDurability, int armorPiercing)
        : turn(turn), damage(damage), armor(armor), health(health), armorDurability(armorDurability),
          armorPiercing(armorPiercing) {}
    // The color tags are rich-text markup around the turn. Armor durability and armor piercing are
    // not part of the text.
    std::string ToString() const {
        return "<color=yellow>turn: " + std::to_string(turn) + "</color>, dmg: " + std::to_string(damage) +
               ", armor: " + std::to_string(armor) + ", hp: " + std::to_string(health);
    }
};

struct UpgradeHistoryInfo {
    int turnCount = 0;
    std::string from;
    std::string statsName;
    float val = 0.0f;
    // Inside each initializer the name means the parameter, so the strings are moved from the
    // arguments into the members.
    UpgradeHistoryInfo(int turnCount, std::string from, std::string statsName, float val)
        : turnCount(turnCount), from(std::move(from)), statsName(std::move(statsName)), val(val) {}
};

} // namespace morvane
