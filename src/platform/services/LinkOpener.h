#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform {

// Percent-escapes the UTF-8 bytes: A-Z a-z 0-9 ( ) * - . _ ~ stay, a space is "%20", every
// other byte "%XX" in upper-case hex.
std::string escapeUrl(std::string_view text);

struct OpenedLink {
    std::string url;
    bool handedOn = false;
};

// Opens http, https and mailto links. On the desktop the link goes to "xdg-open" (spawned
// with an argument vector, never a shell); headless it is only logged. Every attempt is
// recorded for tests, with whether it was handed on.
class LinkOpener {
public:
    enum class Mode { LogOnly, Desktop, Scripted };
    // Longer mailto links are still handed on, and their body is also written to
    // "mail/<yyyyMMdd_HHmmss>.txt" in the data folder.
    static constexpr size_t kLongMailto = 2000;

    static LinkOpener& Instance();
    static void ResetForTests();

    // True only when the link was handed to an opener.
    bool Open(std::string_view url);

    void SetMode(Mode mode) { mode_ = mode; }
    // Scripted mode: what the stand-in opener answers.
    void SetScriptedAnswer(bool handedOn) { scriptedAnswer_ = handedOn; }
    const std::vector<OpenedLink>& Opened() const { return opened_; }

    static bool AllowedScheme(std::string_view url);

private:
    bool spawnOpener(const std::string& url);

    Mode mode_ = Mode::LogOnly;
    bool scriptedAnswer_ = true;
    std::vector<OpenedLink> opened_;
};

} // namespace morvane::platform
