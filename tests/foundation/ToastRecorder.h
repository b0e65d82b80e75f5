/*
 * Catches toasts for as long as a recorder lives: the constructor puts it in the toast slot, Open
 * stores what is posted, and the token frees the slot.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/screen/SystemMessages.h"

namespace morvane::test {

// Stands in for the screens' toast: keeps every posted text with its seconds, in order.
class ToastRecorder : public ISystemMessage {
public:
    std::vector<std::pair<std::string, float>> posted;

    ToastRecorder() : token(SystemMessages::Toast().Install(*this)) {}
    void Open(const std::string& message, float displayDuration) override {
        posted.emplace_back(message, displayDuration);
    }
    platform::Listeners<>& OnAllMessagesProcessed() override { return processed; }
    platform::Listeners<const std::string&>& OnMessageDisplayed() override { return displayed; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& [text, seconds] : posted)
            out.push_back(text);
        return out;
    }

private:
    platform::Listeners<> processed;
    platform::Listeners<const std::string&> displayed;
    // Declared last, so it is made after the members above and destroyed before them; the slot is
    // given back while they still exist.
    Slot<ISystemMessage>::Token token;
};

} // namespace morvane::test
