#pragma once
#include <array>
#include <memory>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/records/SkillInfo.h"
#include "platform/JsonRecord.h"
#include "platform/Nullable.h"

namespace morvane {

// One flask slot of a class.
struct FlaskInfo {
    int slotIdx = 0;
    bool isLock = false;
    int perkId = 0;
    int flawId = 0;

    FlaskInfo& CreateNew(int perkId, int flawId, int slotIdx, bool isLock);
    std::shared_ptr<FlaskInfo> DeepCopy() const { return std::make_shared<FlaskInfo>(*this); }

    template <class Io> void Members(Io& io) {
        io("slotIdx", slotIdx);
        io("isLock", isLock);
        io("perkId", perkId);
        io("flawId", flawId);
    }
};

// A class as the player unlocked and set it up; lives across runs.
struct UnlockedClassInfo {
    eClassType classType = eClassType(0);
    eRaceType raceType = eRaceType(0);
    eRaceType overrideRaceType = eRaceType(0);
    int level = 0;
    int availableSkillChanges = 0;
    bool isRaceChangeLocked = false;
    int playCount = 0;
    int killedEnemyCount = 0;
    platform::Nullable<std::array<std::shared_ptr<FlaskInfo>, 4>> flaskInfos;
    platform::Nullable<std::vector<std::shared_ptr<SkillPoolInfo>>> skillPool;

    // Level 1 with the class's base race, four locked empty slots (slot 0 opened with the class's
    // perk and flaw unless Adventurer) and the class's skill pool in table order. False, with an
    // error logged, when the class or its race is not in the tables.
    bool CreateNew(eClassType classType);

    template <class Io> void Members(Io& io) {
        io("classType", classType);
        io("raceType", raceType);
        io("overrideRaceType", overrideRaceType);
        io("level", level);
        io("availableSkillChanges", availableSkillChanges);
        io("isRaceChangeLocked", isRaceChangeLocked);
        io("playCount", playCount);
        io("killedEnemyCount", killedEnemyCount);
        io("flaskInfos", flaskInfos);
        io("skillPool", skillPool);
    }
};

// The hero's class for the run, copied from its unlocked class.
struct ClassInfo {
    int id = 0;
    eClassType classType = eClassType(0);
    eRaceType raceType = eRaceType(0);
    int level = 0;
    platform::Nullable<std::array<std::shared_ptr<FlaskInfo>, 4>> flaskInfos;
    platform::Nullable<std::vector<std::shared_ptr<SkillPoolInfo>>> skillPool;

    // Deep copies: later changes to the unlocked class do not reach this record.
    void Init(const UnlockedClassInfo& unlocked);

    // Whether a slot of this run's copy holds the flask (a locked slot counts too). The run reads
    // its own copy, so a flask changed on the home or edit screen does not reach a continued run.
    bool HasFlask(eFlaskType flaskType, eFlask flask) const;

    template <class Io> void Members(Io& io) {
        io("id", id);
        io("classType", classType);
        io("raceType", raceType);
        io("level", level);
        io("flaskInfos", flaskInfos);
        io("skillPool", skillPool);
    }
};

} // namespace morvane
