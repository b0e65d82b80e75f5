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

// Where log lines go. Errors always reach stderr and the log file; debug and warning lines
// only in dev builds or with --verbose. Texts are kept verbatim, rich-text tags included.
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

    // Debug and warning lines printed in release builds too (--verbose).
    static void SetVerbose(bool on);
    static bool Verbose();

    // Also appends printed lines to this file ("morvane.log" in the data folder). A file
    // beyond 1 MB is moved to "<name>.1" first. Answers false (and keeps logging to stderr)
    // when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static constexpr const char* kFileName = "morvane.log";
};

} // namespace morvane::platform
