#include "platform/Clock.h"

namespace morvane::platform {
void Clock::OnFrame(double) {}
} // namespace morvane::platform
