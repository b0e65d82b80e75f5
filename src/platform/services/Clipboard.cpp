/*
 * Keeps the last text set in memory, then passes that stored copy to the sink if one is installed
 * and returns its answer.
 */
#include "platform/services/Clipboard.h"

#include "platform/ProcessInstance.h"

namespace morvane::platform {

Clipboard& Clipboard::Instance() {
    return ProcessInstance<Clipboard>::Get("Clipboard");
}

void Clipboard::ResetForTests() {
    if (Clipboard* live = ProcessInstance<Clipboard>::Peek())
        *live = Clipboard();
}

bool Clipboard::SetText(std::string_view utf8) {
    text_ = std::string(utf8);
    return sink_ ? sink_(text_) : false;
}

} // namespace morvane::platform
