#include "platform/services/FrameStamp.h"

namespace morvane::platform {

int64_t recordFrame() {
    return 0;
}

} // namespace morvane::platform
