/*
 * Puts the saved-game records into their starting state, copies an unlocked class into the one a
 * hero plays, and turns records into JSON text and back. Each CreateNew here overwrites an
 * existing object and returns that same object, so calls can be chained. GameInfo ties the run
 * together: it points to the hero and the dungeon, and its JSON text carries both. The fields in
 * that text come from the Members templates, while the two type sets here list the concrete block
 * records that polymorphic fields may hold.
 */
#include <algorithm>

#include "foundation/core/Debug.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/records/BlockInfo.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/records/HighScoreInfo.h"
#include "foundation/records/ItemInfo.h"
#include "platform/Version.h"

namespace morvane {

namespace json = platform::json;

// An id of -1 stands for no perk or no flaw, which is how UnlockedClassInfo::CreateNew fills its
// locked slots.
FlaskInfo& FlaskInfo::CreateNew(int perkId_, int flawId_, int slotIdx_, bool isLock_) {
    perkId = perkId_;
    flawId = flawId_;
    slotIdx = slotIdx_;
    isLock = isLock_;
    return *this;
}

// The flask type decides which id is compared, so equal numbers do not mix: a slot with perkId 3
// and flawId 5 matches Perk 3 and Flaw 5, but not Perk 5. The lock flag plays no part in the
// answer.
bool ClassInfo::HasFlask(eFlaskType flaskType, eFlask flask) const {
    for (const auto& slot : flaskInfos) {
        if (!slot)
            continue;
        if (flaskType == eFlaskType::Perk && slot->perkId == int(flask))
            return true;
        if (flaskType == eFlaskType::Flaw && slot->flawId == int(flask))
            return true;
    }
    return false;
}

void ClassInfo::Init(const UnlockedClassInfo& unlocked) {
    id = int(unlocked.classType);
    classType = unlocked.classType;
    // An override race wins over the class's own race; None means there is no override.
    raceType = unlocked.overrideRaceType != eRaceType::None ? unlocked.overrideRaceType : unlocked.raceType;
    level = unlocked.level;
    flaskInfos.clear();
    // The flasks and pool entries are deep copies, so later changes to the hero's class do not
    // reach the unlocked record. Each flask keeps its index, and null entries are skipped.
    for (size_t i = 0; i < unlocked.flaskInfos.size(); ++i)
        if (unlocked.flaskInfos[i])
            flaskInfos[i] = unlocked.flaskInfos[i]->DeepCopy();
    skillPool.clear();
    for (const auto& entry : unlocked.skillPool)
        if (entry)
            skillPool.push_back(entry->DeepCopy());
}

CharacterInfo& CharacterInfo::CreateNew(const std::string& nickname_, eDifficulty difficulty_) {
    nickname = nickname_;
    difficulty = difficulty_;
    goldPoint = 0.0f;
    upgradePoint = 0.0f;
    expPoint = 0.0f;
    maxArmor = 0;
    itemInfos.clear();
    upgradeInfos.clear();
    passiveSkillInfos.clear();
    debuffInfos.clear();
    buffInfos.clear();
    activeSkillInfos.clear();
    return *this;
}

// Starts out empty, so it has to be installed before the first CreateNew that should use the
// schedule.
std::function<float(int)> DungeonInfo::nextSpecialEnemyAppearanceTurn;

DungeonInfo& DungeonInfo::CreateNew() {
    boardInfos.clear();
    turnCount = 1;
    if (nextSpecialEnemyAppearanceTurn) {
        // The cast drops the fraction: a schedule value of 7.9 for turn 1 gives a countdown of 7.
        specialEnemyAppearenceCountDown = int(nextSpecialEnemyAppearanceTurn(1));
    } else {
        // Without the schedule the first special enemy would come at once; say so loudly.
        Debug::LogError("DungeonInfo.CreateNew: the special-enemy schedule is not installed, so the "
                        "first countdown is 0");
        specialEnemyAppearenceCountDown = 0;
    }
    playTime = 0;
    killedEnemyCount = 0;
    scoreGp = scoreXp = scoreUp = scoreTurn = 0.0f;
    return *this;
}

// Only the pointers are released here; a hero or run that is still shared elsewhere stays alive.
// lastPlayedCharacterInfo and isTutorial keep their values.
GameInfo& GameInfo::CreateNew() {
    version = platform::version();
    unlockedClassInfos.clear();
    characterInfo.reset();
    dungeonInfo.reset();
    dicTutorial.clear();
    return *this;
}

// Multi-line text for display or logging. Debuffs appear only as a count, and the line labelled
// "cooldown" shows the countdown field.
std::string EnemyBlockInfo::ToString() const {
    std::string s =
        "(" + std::to_string(row) + "," + std::to_string(col) + ") " + EnumToString(eBlockType(blockType));
    s += "\nid: " + std::to_string(id);
    s += "\n" + EnumToString(eEnemyType(enemyType));
    s += "\ndamage: " + std::to_string(damage);
    s += "\narmor: " + std::to_string(armor) + " / " + std::to_string(maxArmor);
    s += "\nhealth: " + std::to_string(health) + " / " + std::to_string(maxHealth);
    s += "\ndebuffInfos: " + std::to_string(debuffInfos.size());
    s += "\ncooldown: " + std::to_string(countdown);
    return s;
}

// The set is built on the first call and then shared by reference. A new block record that can lie
// on the board has to be added here as well as declared.
const json::TypeSet<BlockInfo>& BoardCellTypes() {
    static const auto types =
        json::TypeSet<BlockInfo>::of<BlockInfo, CoinBlockInfo, PotionBlockInfo, ShieldBlockInfo,
                                     SwordBlockInfo, PumpkinBlockInfo, DarkGiftBlockInfo, EnemyBlockInfo,
                                     PumpkinKingEnemyBlockInfo, DarkSantaBlockInfo, CitizenBlockInfo,
                                     SniperEnemyBlockInfo, GungyeEnemyBlockInfo>();
    return types;
}

// Narrower than the board's set: a waiting enemy is a plain EnemyBlockInfo or one of the two
// special kinds.
const json::TypeSet<EnemyBlockInfo>& WaitingSpecialEnemyTypes() {
    static const auto types =
        json::TypeSet<EnemyBlockInfo>::of<EnemyBlockInfo, PumpkinKingEnemyBlockInfo, DarkSantaBlockInfo>();
    return types;
}

// Assigns every field, so nothing from an earlier use of the object remains. The list and the time
// text are taken by value and moved into place.
ScoreInfo& ScoreInfo::CreateNew(eClassType classType_, eRaceType raceType_, eDifficulty difficulty_,
                                int turnCount_, int gp_, int xp_, int up_, int score_,
                                std::vector<int> skillIds_, std::string currentTime_) {
    classType = classType_;
    raceType = raceType_;
    difficulty = difficulty_;
    turnCount = turnCount_;
    gp = gp_;
    xp = xp_;
    up = up_;
    score = score_;
    skillIds = std::move(skillIds_);
    currentTime = std::move(currentTime_);
    return *this;
}

std::string GameInfo::ToJson() const {
    return json::write(*this, json::Compact);
}
json::ReadResult<GameInfo> GameInfo::FromJson(std::string_view text, const json::Options& options) {
    return json::readText<GameInfo>(text, options);
}
std::string HighScoreInfo::ToJson() const {
    return json::write(*this, json::Compact);
}
json::ReadResult<HighScoreInfo> HighScoreInfo::FromJson(std::string_view text, const json::Options& options) {
    return json::readText<HighScoreInfo>(text, options);
}
std::string GameLogInfo::ToJson() const {
    return json::write(*this, json::Indented);
}
json::ReadResult<GameLogInfo> GameLogInfo::FromJson(std::string_view text, const json::Options& options) {
    return json::readText<GameLogInfo>(text, options);
}
std::string AppInfo::ToJson() const {
    return json::write(*this, json::Indented);
}
json::ReadResult<AppInfo> AppInfo::FromJson(std::string_view text, const json::Options& options) {
    return json::readText<AppInfo>(text, options);
}

} // namespace morvane

#include "foundation/records/UnusedRecords.h"

namespace morvane {
// Changes only the flag in memory. Calling it on an unlocked race leaves the flag as it is but
// logs again.
void RaceInfo::UnLock() {
    isLock = false;
    Debug::Log(EnumToString(raceType) + " unlocked");
}
} // namespace morvane
