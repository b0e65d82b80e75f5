/*
 * Routes a message by testing for a presenter on each call; the log fallback drops the duration.
 */
#include "online/OnlineToast.h"

#include "foundation/core/Debug.h"
#include "foundation/device/AndroidBackButtonHandler.h"

namespace morvane {

void OnlineToast::Show(const std::string& text, float seconds) {
    if (auto& toast = AndroidBackButtonHandler::ToastPresenter())
        toast(text, seconds);
    else
        Debug::Log("Toast: " + text);
}

} // namespace morvane
