#include "platform/services/Clipboard.h"

#include "platform/Singletons.h"

namespace morvane::platform {

Clipboard& Clipboard::Instance() {
    static Clipboard clipboard;
    static bool registered = Singletons::Register("Clipboard", [] { clipboard = Clipboard(); });
    (void)registered;
    return clipboard;
}

bool Clipboard::SetText(std::string_view utf8) {
    text_ = std::string(utf8);
    return sink_ ? sink_(text_) : false;
}

} // namespace morvane::platform
