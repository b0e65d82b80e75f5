/*
 * Checks a link's scheme, saves the body of a long mail link, then hands the link on as the mode
 * says: to a spawned xdg-open, to a scripted answer, or just to the log. Open runs these steps in
 * that order and records every attempt, refused links included. escapeUrl is a free helper for
 * callers that build links; unescapeUrl reverses such escapes when a mail body is saved as
 * readable text.
 */
#include "platform/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Storage.h"
#include "platform/Text.h"

// POSIX leaves this declaration to the program. spawnOpener passes it on so that the opener runs
// with this process's environment.
extern char** environ;

namespace morvane::platform {

std::string escapeUrl(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Bytes of 0x80 and above would be negative in a signed char and give a negative index
        // into kHex below.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::strchr("()*-._~", c) != nullptr) {
            out.push_back(ch);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out.push_back('%');
            // The high four bits come first: byte 0xC3 gives 12 and 3, so "%C3".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

LinkOpener& LinkOpener::Instance() {
    return ProcessInstance<LinkOpener>::Get("LinkOpener");
}

// The assignment also puts the mode back to LogOnly, so a test that needs Desktop or Scripted must
// set it again.
void LinkOpener::ResetForTests() {
    if (LinkOpener* live = ProcessInstance<LinkOpener>::Peek())
        *live = LinkOpener();
}

bool LinkOpener::AllowedScheme(std::string_view url) {
    // A link needs something after its scheme.
    for (std::string_view scheme :
         {std::string_view("http://"), std::string_view("https://"), std::string_view("mailto:")})
        if (url.size() > scheme.size() && equalsIgnoreCase(url.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

// True means that the opener process was started, not that it managed to open the link; its exit
// status is not looked at.
bool LinkOpener::spawnOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so rc is what strerror gets.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Write(LogLevel::Warning,
                   std::string("Link opener: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reap the opener without holding up the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

namespace {

// "a%2Fb" becomes "a/b". A percent sign without two hex digits after it is kept as plain text, and
// so is a plus sign.
std::string unescapeUrl(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexDigitValue(text[i + 1]), lo = hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Openers may cut a long mailto link; the body is kept in the data folder so nothing is lost.
void keepLongMailBody(const std::string& link) {
    const size_t query = link.find('?');
    if (query == std::string::npos)
        return;
    std::string body;
    size_t at = query + 1;
    // The last parameter has no '&' after it, so end becomes link.size() and at then passes it,
    // which ends the loop. If several parameters start with "body=", the last one wins.
    while (at <= link.size()) {
        size_t end = link.find('&', at);
        if (end == std::string::npos)
            end = link.size();
        std::string_view param(link.data() + at, end - at);
        if (param.starts_with("body="))
            body = unescapeUrl(param.substr(5));
        at = end + 1;
    }
    // A second long mail within the same second must not replace the first.
    const std::string stamp = "mail/" + DateTime::StampNow().ToString("yyyyMMdd_HHmmss");
    // The first mail of a second gets the plain stamp; later ones get "_2", "_3" and so on, up to
    // the first free name.
    std::string path = stamp + ".txt";
    for (int n = 2; Storage::Instance().Exists(path); ++n)
        path = stamp + "_" + std::to_string(n) + ".txt";
    const IoResult written = Storage::Instance().WriteAllText(path, body);
    if (written.ok())
        Log::Write(LogLevel::Debug, "Link opener: the mail body is also in " + path);
    else
        Log::Write(LogLevel::Warning, "Link opener: could not keep the mail body: " + written.error());
}

} // namespace

bool LinkOpener::Open(std::string_view url) {
    const std::string link(url);
    bool handedOn = false;
    // The opener receives the link as a C string, which would end at an embedded zero byte, so
    // such a link is refused whole.
    if (link.find('\0') != std::string::npos || !AllowedScheme(link)) {
        Log::Write(LogLevel::Warning, "Link opener: refused a link that is not http, https or mailto");
    } else {
        const bool mail = std::tolower(static_cast<unsigned char>(link[0])) == 'm'; // the scheme is checked
        // The body is saved before the link is handed on and in every mode, so it is kept even
        // when no opener starts. A link of exactly 2000 bytes does not count as long.
        if (mail && link.size() > kLongMailto)
            keepLongMailBody(link);
        switch (mode_) {
        case Mode::Desktop:
            handedOn = spawnOpener(link);
            break;
        case Mode::Scripted:
            handedOn = scriptedAnswer_;
            break;
        case Mode::LogOnly:
            // A mail link carries its recipient and body, which stay out of the log.
            Log::Write(LogLevel::Debug,
                       mail ? std::string("Link opener: no opener here, a mail link was not opened")
                            : "Link opener: no opener here, not opened: " + link);
            break;
        }
    }
    opened_.push_back({link, handedOn});
    return handedOn;
}

} // namespace morvane::platform
