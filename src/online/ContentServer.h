#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Http.h"
#include "platform/JsonRecord.h"
#include "platform/Task.h"

namespace morvane {

struct LoginRequest {
    std::string username;
    std::string password;
    template <class Io> void Members(Io& io) {
        io("username", username);
        io("password", password);
    }
};

struct LoginResponse {
    std::string token; // empty or missing: refused
    template <class Io> void Members(Io& io) { io("token", token); }
};

// The content server's address, account and sign-in, shared by the balance mirror and the
// credits download.
//
// The settings content_server_url (scheme and host), content_login_path (default "/login"),
// content_account and content_password; content_server_ca_file checks its TLS. The account is
// sent only over https or to this machine (loopback). The token the login answers is kept in
// the preference "JWT" (the owner-only preference file); neither the account nor the token is
// ever logged.
class ContentServer {
public:
    static constexpr const char* kJwtPreference = "JWT";
    static constexpr const char* kDefaultLoginPath = "/login";

    enum class SignInOutcome {
        Failed,     // not configured, refused address, no answer, time-out or an error status
        Unparsable, // the answer is not a login answer
        NoToken,    // the answer holds no token
        SignedIn,   // the token is stored in "JWT"
    };

    // content_server_url without a trailing "/"; empty when not set.
    static std::string BaseUrl();
    // Why the account must not go to the content server (empty when it may).
    static std::string AccountRefusal();
    // The token in "JWT" now, empty when none.
    static std::string StoredToken();

    // A GET of a path below the base address, with the bearer token of "JWT" when asked.
    static platform::HttpRequest Get(const std::string& path, bool bearer,
                                     std::optional<double> totalTimeout);
    // POSTs the configured account to the login path with this overall time-out.
    static platform::Task<SignInOutcome> SignIn(double timeoutSeconds, std::string_view who);

    // A name taken from the server's files (a folder, a pattern, a table) that may become one
    // component of a local path and of an address; the reason it is refused, or empty.
    static std::string ComponentRefusal(std::string_view name);
    // The name as a JSON text, so that a warning shows control characters escaped.
    static std::string Quoted(std::string_view name);
};

} // namespace morvane
