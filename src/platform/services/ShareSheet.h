#pragma once
#include <functional>
#include <optional>
#include <string>

namespace morvane::platform {

enum class ShareResult { Shared, Cancelled, Failed };

// The platform's share sheet. The desktop stand-in writes what is shared to
// "share/<yyyyMMdd_HHmmss>/" in the data folder: "text.txt", and "screenshot.png" when a
// screenshot was asked for and the front end has a frame (none headless). It answers shared
// only when written, at a task step.
class ShareSheet {
public:
    // The front end's last frame as PNG bytes, or none.
    using ScreenshotSource = std::function<std::optional<std::string>()>;
    static void InstallScreenshotSource(ScreenshotSource source);

    void AddText(std::string text) { text_ += text; }
    void AddScreenshot() { screenshot_ = true; }
    void SetCompletion(std::function<void(ShareResult)> done) { done_ = std::move(done); }
    void Show();

    // The folder the last share was written to ("" before any), for tests.
    static const std::string& LastFolder();

private:
    std::string text_;
    bool screenshot_ = false;
    std::function<void(ShareResult)> done_;
};

} // namespace morvane::platform
