#pragma once
#include <string>

namespace morvane::platform {

// "MAJOR.MINOR.PATCH" of this build, from the CMake project version.
const std::string& version();

// True in Debug and test builds and with --dev; stands in for every "debug build" check.
bool isDevBuild();
void setDevBuild(bool on);

} // namespace morvane::platform
