#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform {

enum class LogLevel { Debug, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Where log lines go. Errors always reach stderr; debug and warning lines only in dev
// builds. Texts are kept verbatim, rich-text tags included.
class Log {
public:
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});
    // The two seed lines of a run go to stdout whatever the build.
    static void WriteSeed(std::string_view text);

    // Tests: record every line in order (and keep printing as usual).
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static void ClearCaptured();
    static bool CapturedContains(LogLevel level, std::string_view fragment);

    // Silences stderr/stdout echo (tests that expect many errors).
    static void SetEcho(bool on);
};

} // namespace morvane::platform
