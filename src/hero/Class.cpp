/*
 * Builds the hero's class, which shares its record with the caller and takes its table row from
 * the data manager, and the race, which keeps its type and that type's name.
 */
#include "hero/Class.h"

#include <stdexcept>

#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "platform/Text.h"

namespace morvane {

Class::Class(std::shared_ptr<ClassInfo> info) : classInfo(std::move(info)) {
    // Reads the id through the member, since the parameter has already been moved into it.
    classData = DataManager::Instance().classDatas.Get(classInfo->id);
    classInfo->level = 1;
}

Race::Race(eRaceType type) : raceName(platform::enumName(type)), raceType(type) {}

std::unique_ptr<Class> ClassFactory::CreateJob(eClassType classType) {
    if (classType == eClassType::Adventurer)
        return nullptr;
    throw std::invalid_argument("Invalid job type");
}

} // namespace morvane
