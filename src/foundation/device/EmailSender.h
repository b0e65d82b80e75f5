#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace morvane {

// Opens the mail composer with the saved game as the body, addressed to the developers'
// support address (the setting export_recipient, or MORVANE_EXPORT_RECIPIENT, unless set on the
// component).
class EmailSender : public platform::Component {
public:
    static constexpr const char* kSubject = "Morvane GameInfo";

    std::string supportAddress;

    void Start() override;
    // Answers whether the link was handed to the mail composer.
    bool SendEmail(const std::string& jsonContent);
    // The UTF-8 bytes escaped for a link: unreserved characters kept, a blank as "%20".
    static std::string MyEscapeURL(std::string_view text);
    static std::string MailLink(const std::string& address, const std::string& subject,
                                const std::string& body);
};

} // namespace morvane
