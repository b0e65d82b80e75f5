// The run's gains with their goals and level-ups, class unlocks and class levels, and the
// special-enemy schedule. Part of GameManager; what needs the live hero comes through its
// IHeroService.
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/BalanceModels.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "platform/Text.h"

namespace morvane {
namespace {

// Sends an event that carries no arguments; the id is a template parameter, so each use is bound
// to its event at compile time.
template <eEventType Id> void send() {
    Events::Send<Id>();
}

// Points stored through the hero's setter rule: nothing below 0.
float addPoints(float points, float gain) {
    // A loss larger than the stock empties it: 3 points with a gain of -5 give -2, which is stored
    // as 0.
    const float sum = points + gain;
    return sum <= 0.0f ? 0.0f : sum;
}

// Any value other than Easy, Hard and VeryHard falls to the normal state, so the caller gets a
// usable object even for a difficulty outside the four and needs no null check.
std::unique_ptr<ISpecialEnemyAppearanceState> appearanceState(eDifficulty difficulty) {
    switch (difficulty) {
    case eDifficulty::Easy:
        return std::make_unique<EasySpecialEnemyAppearanceState>();
    case eDifficulty::Hard:
        return std::make_unique<HardSpecialEnemyAppearanceState>();
    case eDifficulty::VeryHard:
        return std::make_unique<VeryHardSpecialEnemyAppearanceState>();
    default:
        return std::make_unique<NormalSpecialEnemyAppearanceState>();
    }
}

// The slot index is not range-checked, so callers must pass one that exists; ApplyClassLevelReward
// uses 0 to 3. An empty slot is reported and left empty, since there is no flask whose lock could
// be opened.
void unlockFlaskSlot(UnlockedClassInfo& info, size_t slot) {
    if (!info.flaskInfos[slot]) {
        Debug::LogWarning(
            platform::format("Flask slot {0} of the class is missing; nothing to unlock.", int(slot)));
        return;
    }
    info.flaskInfos[slot]->isLock = false;
}

} // namespace

// A mover still in flight when the run is settled lands on no hero: that gain is simply
// dropped. Without a run over, a gain without a hero is a fault.
void GameManager::LogGainWithoutHero(const char* gain) const {
    if (isGameOver)
        Debug::Log(std::string(gain) + ": the run is over; the gain is dropped.");
    else
        Debug::LogError(std::string(gain) + ": there is no hero.");
}

// The live hero's record wins over the one in the saved game, which serves while no hero is on the
// field or the hero has no record yet. The result can be null, and each caller tests it. Callers
// hold the shared pointer, so the record outlives the events they send.
std::shared_ptr<CharacterInfo> GameManager::GetHeroRecord() const {
    if (character)
        if (std::shared_ptr<CharacterInfo> hero = character->GetCharacterInfo())
            return hero;
    return gameInfo ? gameInfo->characterInfo : nullptr;
}

// Stores the gain, scores it at 2 points per gold, then tests the goal. With 40 gold, a goal of 50
// and a gain of 15, the stock becomes 55, the score part grows by 30 and LevelUpCoin sets the
// stock to 0. The 5 above the goal are not carried over, and one call raises at most one level
// however large the gain.
void GameManager::IncreaseGold(float gold) {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero) {
        LogGainWithoutHero("IncreaseGold");
        return;
    }
    hero->goldPoint = addPoints(hero->goldPoint, gold);
    ScoreManager::Instance().AddScoreGp(gold * 2.0f);
    // Sent before the goal test, so the display is told of the full stock before a level-up
    // empties it.
    send<eEventType::UPDATE_COIN_UI>();
    if (hero->goldPoint >= float(hero->goldGoal))
        LevelUpCoin();
}

// Same path as gold with a weight of 1.2, so 10 points score 12. The value is added directly,
// without the floor at 0 that addPoints gives gold.
void GameManager::IncreaseUpgradePoint(float value) {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero) {
        LogGainWithoutHero("IncreaseUpgradePoint");
        return;
    }
    hero->upgradePoint += value;
    ScoreManager::Instance().AddScoreUp(value * 1.2f);
    send<eEventType::UPDATE_UPGRADE_POINT_UI>();
    if (hero->upgradePoint >= float(hero->upgradeGoal))
        LevelUpUpgrade();
}

// Adds experience and returns nothing, despite its name. The weight is 3, so 20 experience score
// 60, and reaching the goal exactly is enough for a level-up.
void GameManager::GetExpPoint(float exp) {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero) {
        LogGainWithoutHero("GetExpPoint");
        return;
    }
    hero->expPoint += exp;
    ScoreManager::Instance().AddScoreXp(exp * 3.0f);
    send<eEventType::UPDATE_EXP_UI>();
    if (hero->expPoint >= float(hero->expGoal))
        LevelUpExpPoint();
}

// The level must rise before the goal is computed, because the formula is asked for the goal of
// the new level; swapping the two would repeat the goal just reached.
void GameManager::LevelUpCoin() {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero)
        return;
    hero->goldLevel += 1;
    hero->goldPoint = 0.0f;
    // The conversion to int drops any fraction of the formula's result, so the goal is a whole
    // number and the test against it is made on that smaller value.
    hero->goldGoal = int(FormulaManager::Instance().GetNextGoldGoal(hero->goldLevel, int(Difficulty)));
    if (services.hud)
        services.hud->ClearExpectedCoinGauge();
    // A second update after the one in IncreaseGold: this one makes the display read the emptied
    // stock and the new goal. The popup event comes last, so its handlers find the level-up
    // complete.
    send<eEventType::UPDATE_COIN_UI>();
    send<eEventType::OPEN_ITEM_SHOP_POPUP>();
}

// Follows the order of LevelUpCoin: level, points, goal, gauge, popup. It does no goal test of its
// own, so calling it directly grants a level whatever the points are.
void GameManager::LevelUpUpgrade() {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero)
        return;
    hero->upgradeLevel += 1;
    hero->upgradePoint = 0.0f;
    hero->upgradeGoal =
        int(FormulaManager::Instance().GetNextUpgradeGoal(hero->upgradeLevel, int(Difficulty)));
    if (services.hud)
        services.hud->ClearExpectedUpgradeGauge();
    send<eEventType::OPEN_UPGRADE_POPUP>();
}

void GameManager::LevelUpExpPoint() {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero)
        return;
    hero->expLevel += 1;
    hero->expPoint = 0.0f;
    hero->expGoal = int(FormulaManager::Instance().GetNextExpGoal(hero->expLevel, int(Difficulty)));
    Debug::Log(platform::format("ExpGoal: {0}", hero->expGoal));
    // The display is refreshed by direct calls here, after points and goal are both set, so text
    // and gauge show the new level's values.
    if (services.hud) {
        services.hud->ClearExpectedExpGauge();
        services.hud->UpdateExpPointText();
        services.hud->UpdatExpPointGauge();
    }
    // A Wood Elf's level-up lifts health below a quarter of the maximum to that quarter.
    if (hero->classInfo && hero->classInfo->raceType == eRaceType::WoodElf && character) {
        // The maximum is tested first because it is the divisor. With a maximum of 90 and health
        // of 10, the share is about 11.1 percent, so health becomes 22.5 rounded, which is 22
        // under the default half-to-even mode. Health at exactly 25 percent is left as it is.
        const int maxHealth = character->GetMaxHealth();
        if (maxHealth > 0 && float(hero->health) / float(maxHealth) * 100.0f < 25.0f) {
            hero->health = int(std::nearbyint(float(maxHealth) * 0.25f));
            if (services.hud)
                services.hud->UpdateHealthUI();
        }
    }
    // Sent after the health change, so whatever the popup reads from the hero is already final for
    // this level.
    send<eEventType::OPEN_SKILL_POPUP>();
}

// Calling this for a class already unlocked changes nothing and writes nothing. A new entry joins
// the list only after CreateNew succeeds, so a failed creation leaves no half-built class, and the
// save follows at once.
void GameManager::UnlockClass(eClassType classType) {
    if (!gameInfo) {
        Debug::LogError("UnlockClass: no saved game is installed.");
        return;
    }
    if (GetUnlockedClassInfo(classType))
        return;
    auto info = std::make_shared<UnlockedClassInfo>();
    if (!info->CreateNew(classType))
        return;
    gameInfo->unlockedClassInfos.push_back(std::move(info));
    SaveGameInfo();
}

// Two records carry the class level: the hero's own and the one in the unlocked list. The unlocked
// one leads: with 3 on the hero and 4 in the list, both end at 5 and the reward for level 5 is
// applied. Adventurer has no class levels here. Nothing is saved by this method.
void GameManager::ClassLevelUp() {
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (!hero || !hero->classInfo) {
        Debug::LogError("ClassLevelUp: there is no hero.");
        return;
    }
    ClassInfo& current = *hero->classInfo;
    if (current.classType == eClassType::Adventurer)
        return;
    // Level 10 is the last: 9 may still rise, 10 may not. The same limit is tested again on the
    // unlocked record, since the two levels can differ.
    if (current.level > 9)
        return;
    std::shared_ptr<UnlockedClassInfo> unlocked = GetUnlockedClassInfo(current.classType);
    if (!unlocked) {
        Debug::LogError("ClassLevelUp: the hero's class is not unlocked.");
        return;
    }
    if (unlocked->level > 9)
        return;
    unlocked->level += 1;
    current.level = unlocked->level;
    ApplyClassLevelReward(*unlocked, unlocked->level);
}

// Raises just the given record, without the limit, the Adventurer test or the copy to the hero
// that the other overload makes; the caller has to decide whether a level is due. Above 10 the
// level still rises but brings no reward.
void GameManager::ClassLevelUp(UnlockedClassInfo& unlockedClassInfo) {
    unlockedClassInfo.level += 1;
    ApplyClassLevelReward(unlockedClassInfo, unlockedClassInfo.level);
}

// Gives the reward of exactly this level, not of those below it, so levels must be gained one at a
// time. Levels 1, 3, 7 and 9 open flask slots 0 to 3, level 5 sets the race flag, and even levels
// grant skill changes equal to the level, such as 4 at level 4.
void GameManager::ApplyClassLevelReward(UnlockedClassInfo& info, int level) {
    switch (level) {
    case 1:
        unlockFlaskSlot(info, 0);
        break;
    case 3:
        unlockFlaskSlot(info, 1);
        break;
    case 7:
        unlockFlaskSlot(info, 2);
        break;
    case 9:
        unlockFlaskSlot(info, 3);
        break;
    case 5:
        info.isRaceChangeLocked = true;
        break;
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
        // Set, not added: changes left from the last reward are not carried.
        info.availableSkillChanges = level;
        break;
    default:
        break;
    }
}

// Changes the list in memory without saving it, unlike UnlockClass. Every entry of the class is
// removed, duplicates included, while null entries stay.
void GameManager::LockClass(eClassType selectedClassType) {
    if (!gameInfo || !GetUnlockedClassInfo(selectedClassType)) {
        Debug::Log(
            platform::format("LockClass: {0} is not unlocked.", platform::enumName(selectedClassType)));
        return;
    }
    auto& list = gameInfo->unlockedClassInfos;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& info) { return info && info->classType == selectedClassType; }),
               list.end());
}

// Acts only when an override race is set, and then takes the race from the class table. If the
// class has no row, the error is logged and the record keeps its present race.
void GameManager::ResetRace(UnlockedClassInfo& info) {
    if (info.overrideRaceType == eRaceType::None)
        return;
    auto row = DataManager::Instance().TryGetClassData(int(info.classType));
    if (!row) {
        Debug::LogError(
            platform::format("ResetRace: class {0} is not in the class table.", int(info.classType)));
        return;
    }
    info.raceType = eRaceType(row->race_type);
}

// All four slots get new flask objects with ids of -1 first, so a class without its own flasks, or
// one missing from the table, still ends with no null slot. Pointers taken to the old flasks no
// longer belong to the record.
void GameManager::ResetFlasks(UnlockedClassInfo& info) {
    for (int i = 0; i < 4; ++i) {
        auto slot = std::make_shared<FlaskInfo>();
        slot->CreateNew(-1, -1, i, true);
        info.flaskInfos[i] = std::move(slot);
    }
    if (info.classType == eClassType::Adventurer)
        return;
    auto row = DataManager::Instance().TryGetClassData(int(info.classType));
    if (!row) {
        Debug::LogError(
            platform::format("ResetFlasks: class {0} is not in the class table.", int(info.classType)));
        return;
    }
    // Only slot 0 carries the class's own perk and flaw; it replaces the placeholder made for that
    // slot above.
    auto first = std::make_shared<FlaskInfo>();
    first->CreateNew(row->perks_id, row->flaws_id, 0, false);
    info.flaskInfos[0] = std::move(first);
}

void GameManager::ResetSkills(UnlockedClassInfo& info) {
    // The pool goes to the record being reset, the one whose skill changes are cleared.
    info.availableSkillChanges = 0;
    // Cleared before filling, so repeated resets do not pile up skills. The pool follows table
    // order, and a class without rows ends with an empty pool.
    info.skillPool.clear();
    for (const ClassSkillGroupData& row : DataManager::Instance().jobSkillGroupDatas)
        if (row.job_id == int(info.classType))
            info.skillPool.push_back(std::make_shared<SkillPoolInfo>(row.skill_id));
}

// Reads the balance curve where it has an entry and computes the rest. With five entries, 4 reads
// the last one and 5 goes to the model as 5.0. Below 1 the model gets the number plus one, so 0
// with an empty curve is computed as 1.0.
double GameManager::GetNextSpecialEnemyAppearanceTurn(int specialEnemyAppearance) const {
    const int n = specialEnemyAppearance;
    const std::vector<double>& curve =
        BalanceManager::Instance().GetList("special_enemy_appearance", Difficulty);
    double value = 0.0;
    if (n >= 0 && size_t(n) < curve.size()) {
        value = curve[size_t(n)];
    } else {
        SpecialEnemyAppearanceModel model(appearanceState(Difficulty));
        value = model.CalculateAppearance(n < 1 ? double(n) + 1.0 : double(n));
    }
    // The Zealous flaw shortens the wait by one turn, and the floor is applied after it: 1.5 would
    // become 0.5 and is returned as 1.
    std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    if (hero && hero->classInfo && hero->classInfo->HasFlask(eFlaskType::Flaw, eFlask::Zealous))
        value -= 1.0;
    return std::max(value, 1.0);
}

} // namespace morvane
