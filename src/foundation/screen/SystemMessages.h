#pragma once
#include <functional>
#include <string>

#include "foundation/core/Slot.h"
#include "platform/ui/Listeners.h"

namespace morvane {

// The process-wide toast and OK/Cancel dialog as every layer reaches them. The screens' toast
// and dialog install themselves when they wake; while none is installed a toast is logged, so
// that no message is lost.
class ISystemMessage {
public:
    virtual ~ISystemMessage() = default;
    // Queues a toast; toasts show one at a time, in the order posted.
    virtual void Open(const std::string& message, float displayDuration) = 0;
    // Raised once the queue is found empty after a toast has faded out.
    virtual platform::Listeners<>& OnAllMessagesProcessed() = 0;
    // Raised as each toast begins to show, with its text.
    virtual platform::Listeners<const std::string&>& OnMessageDisplayed() = 0;
};

class ISystemMessageDialog {
public:
    virtual ~ISystemMessageDialog() = default;
    // Ignored while a dialog is open. Each button runs its action (either may be empty) and
    // then closes the dialog; a positive displayDuration closes it after that many seconds.
    virtual void Open(const std::string& message, const std::string& okButtonText,
                      const std::string& cancelButtonText, std::function<void()> onOk,
                      std::function<void()> onCancel, float displayDuration = -1.0f) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

struct SystemMessages {
    // How long a toast stays fully shown, as a rule.
    static constexpr float kToastSeconds = 1.5f;
    static Slot<ISystemMessage>& Toast();
    static Slot<ISystemMessageDialog>& Dialog();
};

// Posts a toast on the installed toast, or logs the text where there is none.
void ShowToast(const std::string& text, float seconds = SystemMessages::kToastSeconds);

} // namespace morvane
