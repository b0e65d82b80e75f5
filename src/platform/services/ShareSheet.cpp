/*
 * Writes one share into a folder of its own and reports the outcome later through a task. The
 * screenshot is tried only after the text is written, and a failed write of either makes the
 * result Failed.
 */
#include "platform/services/ShareSheet.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/Task.h"

namespace morvane::platform {

namespace {
struct ShareState {
    ShareSheet::ScreenshotSource source;
    std::string lastFolder;
};
ShareState& state() {
    static ShareState s;
    // Clears the folder but keeps the installed screenshot source.
    static const bool registered = Singletons::Register("ShareSheet", [] { s.lastFolder.clear(); });
    (void)registered;
    return s;
}
} // namespace

void ShareSheet::InstallScreenshotSource(ScreenshotSource source) {
    state().source = std::move(source);
}

const std::string& ShareSheet::LastFolder() {
    return state().lastFolder;
}

void ShareSheet::Show() {
    Storage& storage = Storage::Instance();
    const std::string stamp = "share/" + DateTime::Now().ToString("yyyyMMdd_HHmmss");
    std::string folder = stamp;
    // Shares within one second get separate folders: the second ends in "_2", the third in "_3".
    for (int n = 2; storage.Exists(folder); ++n)
        folder = stamp + "_" + std::to_string(n);
    IoResult written = storage.WriteAllText(folder + "/text.txt", text_);
    if (written && screenshot_) {
        std::optional<std::string> png = state().source ? state().source() : std::nullopt;
        // No source or no frame leaves the text's result standing, so the share still counts as
        // Shared.
        if (png)
            written = storage.WriteAllBytes(folder + "/screenshot.png", *png);
    }
    const ShareResult result = written ? ShareResult::Shared : ShareResult::Failed;
    if (written) {
        state().lastFolder = folder;
        Log::Write(LogLevel::Debug, "Share: written to " + folder);
    } else
        Log::Write(LogLevel::Warning, "Share: could not write " + folder + ": " + written.error());
    // Captures copies, so the sheet itself need not outlive the delay.
    delay(0).then([done = done_, result](const Task<Unit>&) {
        if (done)
            done(result);
    });
}

} // namespace morvane::platform
