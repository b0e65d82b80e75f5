#pragma once

namespace morvane::platform {
class Object;
}

namespace morvane {

class UpdateManager;

// The title screen's online objects: the balance mirror and the update check, made under the
// screen's root by whichever builds the title.
struct TitleOnlineServices {
    // Answers the update check, whose popup the title hooks up.
    static UpdateManager& Add(platform::Object& titleRoot);
    // The title's mirror or update check still waits for an answer; a headless run that stops at
    // the title waits for them first.
    static bool Pending();
};

} // namespace morvane
