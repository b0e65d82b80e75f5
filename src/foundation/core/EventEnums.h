#pragma once
#include <span>

#include "foundation/core/EnumNames.h"
#include "foundation/core/EventList.h"

namespace morvane {

// The ids of the event bus, made from the one list of events (EventList.h).
namespace GameEnums {
#define MORVANE_EVENT_VALUE(name, number, ...) name = number,
// The events of the bus.
enum class eEventType : int { MORVANE_BUS_EVENTS(MORVANE_EVENT_VALUE, MORVANE_EVENT_VALUE) };

// The events the class edit screen uses on the bus while it is open.
enum class eUIEventType : int { MORVANE_UI_EVENTS(MORVANE_EVENT_VALUE, MORVANE_EVENT_VALUE) };

// The events of the scene loader.
enum class eSceneEventType : int { MORVANE_SCENE_EVENTS(MORVANE_EVENT_VALUE, MORVANE_EVENT_VALUE) };
#undef MORVANE_EVENT_VALUE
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
