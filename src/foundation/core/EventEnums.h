#pragma once
#include "foundation/core/EnumTypes.h"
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

// The event bus carries ids as 16-bit numbers.
constexpr short EventId(eEventType type) {
    return static_cast<short>(type);
}
constexpr short EventId(eUIEventType type) {
    return static_cast<short>(type);
}
} // namespace morvane
