#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Storage.h"

namespace morvane::platform {

// The settings of the implementation: server addresses, accounts, recipients. None is built in.
//
// They live in "settings.json" in the data folder, one JSON object of text (or number)
// members, owner-only (mode 0600: a file others may read is made owner-only when read). Each
// member is also taken from the environment as MORVANE_ and the member's name in capitals
// (rank_server_url -> MORVANE_RANK_SERVER_URL); the environment wins over the file. A missing
// file is no error; a damaged one is named once and ignored. Values are never logged: they
// may hold addresses with accounts, or keys.
//
// Members in use (each Part that adds one lists it here):
//   rank_server_url          the rank server's base address, ending in "/api/"
//   rank_server_ca_file      a CA certificate file that the rank server's TLS is checked against
//   request_timeout_seconds  the overall time-out of every HTTP request (default 30)
//   local_player_id          the desktop stand-in of the platform player (signs in when set)
//   export_recipient         the address the saved game is mailed to
//   content_server_url       the content server's scheme and host (balance mirror, credits)
//   content_server_ca_file   a CA certificate file that the content server's TLS is checked against
//   content_login_path       the path of the content server's login (default "/login")
//   content_account          the content server's account name
//   content_password         the content server's account password
//   update_feed_url          the scheme and host that serve the update feed
//   cloud_folder             the folder of the desktop cloud store (default "cloud" in the data folder)
//   privileged_ids           platform player ids given semi-auto play without the progress it
//                            asks (separated by commas or spaces); none is shipped
//   admin_code               the developers' access code of the administrator popup
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kRankServerUrl = "rank_server_url";
    static constexpr const char* kRankServerCaFile = "rank_server_ca_file";
    static constexpr const char* kRequestTimeoutSeconds = "request_timeout_seconds";
    static constexpr const char* kLocalPlayerId = "local_player_id";
    static constexpr const char* kExportRecipient = "export_recipient";
    static constexpr const char* kContentServerUrl = "content_server_url";
    static constexpr const char* kContentServerCaFile = "content_server_ca_file";
    static constexpr const char* kContentLoginPath = "content_login_path";
    static constexpr const char* kContentAccount = "content_account";
    static constexpr const char* kContentPassword = "content_password";
    static constexpr const char* kUpdateFeedUrl = "update_feed_url";
    static constexpr const char* kCloudFolder = "cloud_folder";
    static constexpr const char* kExportKey = "export_key";
    static constexpr const char* kStorePageUrl = "store_page_url";
    static constexpr const char* kWebSiteUrl = "web_site_url";
    static constexpr const char* kPrivilegedIds = "privileged_ids";
    static constexpr double kDefaultRequestTimeoutSeconds = 30.0;

    static Settings& Instance();
    static void ResetForTests();

    // The member's value: the environment's, else the file's; none when neither has it.
    // An empty text counts as not set.
    std::optional<std::string> Get(std::string_view member);
    std::string GetOr(std::string_view member, std::string_view fallback = {});
    // request_timeout_seconds as a positive number; anything else gives the default (warned
    // once, naming the member only).
    double RequestTimeoutSeconds();

    // Writes the member into the file (owner-only, atomically); an empty value removes it.
    IoResult Store(std::string_view member, std::string_view value);

    // "MORVANE_" + the member in capitals.
    static std::string EnvironmentName(std::string_view member);

    // Forgets what was read; the next use reads the file again (tests, a data-folder change).
    void Unload();

private:
    struct Member {
        std::string name;
        std::string value;
    };
    void ensureLoaded();
    const Member* fileMember(std::string_view member) const;

    std::recursive_mutex mutex_;
    bool loaded_ = false;
    std::string loadedFrom_;
    std::vector<Member> members_;
    bool timeoutWarned_ = false;
};

} // namespace morvane::platform
