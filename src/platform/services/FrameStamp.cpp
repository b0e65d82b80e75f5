/*
 * Reads the frame count from the Runtime singleton at each call.
 */
#include "platform/services/FrameStamp.h"

#include "platform/Runtime.h"

namespace morvane::platform {

int64_t recordFrame() {
    return Runtime::Instance().frameCount();
}

} // namespace morvane::platform
