#pragma once
#include <string>

#include "platform/Vector.h"

namespace morvane::platform {
class Object;
}

namespace morvane {

// An instance of the packaged template under `parent` at local `at`; without the template, a
// bare object of that name with its layout rectangle there, which the caller fills.
platform::Object& MakeFromTemplate(const std::string& name, platform::Object* parent,
                                   const platform::Vector3& at);

} // namespace morvane
