/*
 * Builds the name tables of the three event enumerations from the lists that also give the enums
 * their numbers, so an event added to a list appears in both.
 */
#include "foundation/core/EventEnums.h"

namespace morvane {

namespace {
// The list takes two row macros, and both are the same one here because a row needs just the name.
// The `...` absorbs whatever an entry carries after its number.
constexpr EnumEntry<GameEnums::eEventType> eEventTypeNames[] = {
#define MORVANE_EVENT_NAME(name, number, ...) {GameEnums::eEventType::name, #name},
    MORVANE_BUS_EVENTS(MORVANE_EVENT_NAME, MORVANE_EVENT_NAME)
#undef MORVANE_EVENT_NAME
};
constexpr EnumEntry<GameEnums::eUIEventType> eUIEventTypeNames[] = {
#define MORVANE_EVENT_NAME(name, number, ...) {GameEnums::eUIEventType::name, #name},
    MORVANE_UI_EVENTS(MORVANE_EVENT_NAME, MORVANE_EVENT_NAME)
#undef MORVANE_EVENT_NAME
};
constexpr EnumEntry<GameEnums::eSceneEventType> eSceneEventTypeNames[] = {
#define MORVANE_EVENT_NAME(name, number, ...) {GameEnums::eSceneEventType::name, #name},
    MORVANE_SCENE_EVENTS(MORVANE_EVENT_NAME, MORVANE_EVENT_NAME)
#undef MORVANE_EVENT_NAME
};
} // namespace

const std::span<const EnumEntry<GameEnums::eEventType>> EnumNames<GameEnums::eEventType>::entries{
    eEventTypeNames};
const std::span<const EnumEntry<GameEnums::eUIEventType>> EnumNames<GameEnums::eUIEventType>::entries{
    eUIEventTypeNames};
const std::span<const EnumEntry<GameEnums::eSceneEventType>> EnumNames<GameEnums::eSceneEventType>::entries{
    eSceneEventTypeNames};

} // namespace morvane
