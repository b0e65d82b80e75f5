#pragma once
#include <cstdint>

namespace morvane::platform {

// The frame number that the recording stand-ins stamp on each call.
int64_t recordFrame();

} // namespace morvane::platform
