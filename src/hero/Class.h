#pragma once
#include <memory>
#include <string>

#include "foundation/core/EnumTypes.h"
#include "foundation/data/DataRows.h"
#include "foundation/records/ClassInfo.h"

namespace morvane {

// The hero's class for the run: the run's class record paired with its class table row, the
// base of every derived statistic.
class Class {
public:
    // Looks the row up by the record's id (which must be in the table) and resets the record's
    // level to 1; the hero's owner sets the level again from the unlocked class.
    explicit Class(std::shared_ptr<ClassInfo> classInfo);

    const ClassData& Data() const { return *classData; }
    const std::string& GetName() const { return classData->class_name; }
    int GetLevel() const { return classInfo->level; }
    const std::shared_ptr<ClassInfo>& GetClassInfo() const { return classInfo; }

    std::shared_ptr<ClassInfo> classInfo;
    std::shared_ptr<const ClassData> classData;
};

class IRace {
public:
    virtual ~IRace() = default;
    virtual std::string GetName() const = 0;
    virtual void SetCharacteristic() = 0;
    virtual void SetMotalEnemy() = 0;
};

// Only names the race: each race's effect is a test of the hero's race where it acts.
class Race : public IRace {
public:
    explicit Race(eRaceType raceType);
    std::string GetName() const override { return raceName; }
    void SetCharacteristic() override {}
    void SetMotalEnemy() override {}

    std::string raceName; // the enumeration's spelling ("Drawf")
    eRaceType raceType;
};

class ClassFactory {
public:
    // None for an Adventurer; any other type throws std::invalid_argument("Invalid job type").
    static std::unique_ptr<Class> CreateJob(eClassType classType);
};

} // namespace morvane
