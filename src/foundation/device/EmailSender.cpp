/*
 * On start, reads the saved game from storage and hands it to the platform's link opener as the
 * body of a mail link. A missing or unreadable file is logged and ends the attempt before a link
 * is built.
 */
#include "foundation/device/EmailSender.h"

#include <cstdlib>

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/services/LinkOpener.h"

namespace morvane {

void EmailSender::Start() {
    platform::Storage& storage = platform::Storage::Instance();
    const auto resolved = storage.Resolve(GameConstants::GAME_INFO_PATH);
    // The resolved path serves only the error messages; storage itself is asked with the constant
    // path.
    const std::string path = resolved.ok() ? resolved.value().string() : GameConstants::GAME_INFO_PATH;
    if (!storage.Exists(GameConstants::GAME_INFO_PATH)) {
        Debug::LogError("JSON 파일을 찾을 수 없습니다: " + path);
        return;
    }
    auto text = storage.ReadAllText(GameConstants::GAME_INFO_PATH);
    if (!text.ok()) {
        Debug::LogError("JSON 파일을 찾을 수 없습니다: " + path);
        return;
    }
    SendEmail(text.value());
}

bool EmailSender::SendEmail(const std::string& jsonContent) {
    std::string address = supportAddress;
    // The component's own address wins; the setting is read only when that is empty.
    if (address.empty())
        address = platform::Settings::Instance().GetOr(platform::Settings::kExportRecipient);
    if (address.empty()) {
        Debug::LogWarning("Support e-mail address not configured.");
        return false;
    }
    return platform::LinkOpener::Instance().Open(MailLink(address, kSubject, jsonContent));
}

std::string EmailSender::MailLink(const std::string& address, const std::string& subject,
                                  const std::string& body) {
    // Subject and body are escaped separately, because a raw "&" in the saved game would end the
    // body field early.
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string EmailSender::MyEscapeURL(std::string_view text) {
    return platform::escapeUrl(text);
}

} // namespace morvane
