#pragma once
#include <map>
#include <string>

#include "foundation/core/SkillEnums.h"

namespace morvane::test {

// A small, fixed content set for tests, independent of the packaged tables: every id range
// the code expects, with the values the game's rule examples assume (a Charisma with val 4,
// an active skill with cooldown 8 and floor 2, another with cooldown 5 and floor 3, upgrade
// values 2.7 and 0.5, block weights 30/20/20/10/20, 39 special enemies, 10 classes).
//
//   Resources::Instance().DisableRoot();
//   Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
//   DataManager::Instance().LoadAllData();
//   BalanceManager::Instance().InitializeAllDifficulties();
//
// The localisation, about-message, hero-name and level tables are empty arrays.
enum class FixtureCurves {
    // Every curve resource is present and empty: every index falls back to the models.
    None,
    // Turn curves of length 100 and goal curves of length 20 whose element i holds i + 0.5
    // (appearance: 100 elements of 7).
    Short,
};

// Resource path (without extension) -> text.
std::map<std::string, std::string> FixtureTables(FixtureCurves curves = FixtureCurves::None);

// The fixture's row ids, for tests that walk them.
constexpr int kFixtureVolleySkill = int(eSkill::VOLLERY);    // cooldown 8, max_cooldown 2
constexpr int kFixtureFireballSkill = int(eSkill::FIREBALL); // cooldown 5, max_cooldown 3
constexpr int kFixtureWeaponUpgrade = 1017;                  // val 2.7
constexpr int kFixtureGoldUpgrade = 1005;                    // val 0.5

} // namespace morvane::test
