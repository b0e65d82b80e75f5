/*
 * Provides the build's version text and a process-wide development flag, whose starting value
 * depends on MORVANE_DEV_BUILD and which setDevBuild can change at run time.
 */
#include "platform/Version.h"

#include "platform/BuildVersion.h"

namespace morvane::platform {
namespace {
#ifdef MORVANE_DEV_BUILD
bool devBuild = true;
#else
bool devBuild = false;
#endif
} // namespace

const std::string& version() {
    static const std::string text = MORVANE_VERSION;
    return text;
}

bool isDevBuild() {
    return devBuild;
}
void setDevBuild(bool on) {
    devBuild = on;
}

} // namespace morvane::platform
