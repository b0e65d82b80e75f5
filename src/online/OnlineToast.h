#pragma once
#include <string>

namespace morvane {

// What the online services tell the player goes to the system toast of the screens (through the
// presenter the composition root installs); logged when none is installed.
struct OnlineToast {
    static void Show(const std::string& text, float seconds);
};

} // namespace morvane
