#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Task.h"

// The HTTP client: libcurl on one worker thread, results on the main thread.
//
//   HttpRequest request{.method = "POST", .url = base + "create-user", .headers = {{"Content-Type",
//                       "application/json"}}, .body = text, .connectTimeout = 10};
//   Http::Instance().send(request, token).then([](const Task<HttpResponse>& t) { ... t.value() ... });
//
// The task always succeeds with a response; its outcome says whether an answer came:
// answered (any status), no answer (refused, unresolved, reset, TLS failure, connect
// time-out: status 0), timed out (the overall time-out: status 0) or cancelled (the token
// fired first; a late answer is dropped). Every request has an overall time-out: its own, or
// the setting request_timeout_seconds (30 s by default). HTTP/1.1 only, TLS always verified
// (against the system store, or `caFile`), redirects not followed, no cookies, no
// "Expect: 100-continue", a "User-Agent: Morvane/<version>" header; a request with a body gets a
// connection of its own, so it is never sent twice. Only http and https; an
// http:// address is refused (as no answer) unless its host is loopback. The log gets the
// method and the address's path, never the query, a header value or a body.
namespace morvane::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    std::vector<std::pair<std::string, std::string>> headers{}; // sent in this order
    std::string body{};
    std::optional<double> connectTimeout{}; // seconds; unset is libcurl's own
    std::optional<double> totalTimeout{};   // seconds; unset is request_timeout_seconds
    std::string caFile{};                   // a CA file to verify the server against, else the system's
};

enum class HttpOutcome { Answered, NoAnswer, TimedOut, Cancelled };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NoAnswer;
    int status = 0; // 0 unless answered
    std::string reason;
    std::string body; // bytes as received; UTF-8 text for the JSON answers
    const std::string& text() const { return body; }

    bool answered() const { return outcome == HttpOutcome::Answered; }
    // 200-299 or 304.
    bool success() const { return answered() && ((status >= 200 && status <= 299) || status == 304); }
    // "HTTP/1.1 <status> <reason>", "Cannot connect to destination host", "Request timeout" or
    // "Request aborted"; empty for a success.
    std::string errorMessage() const;
};

class Http {
public:
    static Http& Instance();
    static void ResetForTests();

    Task<HttpResponse> send(HttpRequest request, CancellationToken cancellation = {});

    // Requests sent and not yet delivered.
    size_t inFlight() const;
    // An address the client would refuse, with why (tests, settings checks); empty when allowed.
    static std::string refusal(const std::string& url);
    // The address names this machine (localhost, 127.x.x.x, ::1).
    static bool isLoopback(const std::string& url);
    // The path of an address, for the log ("https://h/api/rank?x=1" -> "/api/rank").
    static std::string pathOf(const std::string& url);

    ~Http();

private:
    template <class> friend class ProcessInstance;
    Http();
    struct Impl;
    Impl* impl_;
};

} // namespace morvane::platform
