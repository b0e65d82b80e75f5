#pragma once
#include "platform/ProcessInstance.h"

namespace morvane {
// The game's managers spell it without the platform's namespace.
using platform::ProcessInstance;
} // namespace morvane
