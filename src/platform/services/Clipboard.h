#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace morvane::platform {

// Text for the system clipboard. Headless keeps it in memory; the front end installs a
// sink that hands it to the system and says whether that worked.
class Clipboard {
public:
    using Sink = std::function<bool(const std::string&)>;

    static Clipboard& Instance();
    static void ResetForTests();

    // True when the text reached the system clipboard (always false headless, where the
    // text is only kept for Text()).
    bool SetText(std::string_view utf8);
    const std::string& Text() const { return text_; }
    void InstallSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::string text_;
    Sink sink_;
};

} // namespace morvane::platform
