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
// only in dev builds or with --verbose. The terminal and the file get the texts without their
// rich-text tags; captured lines keep them verbatim.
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

    // Watches the lines for a sequence of fragments: the first line holding the first fragment,
    // then a later line holding the second, and so on, compared with the lines as printed
    // (without markup, context in brackets), whatever is printed. A new watch starts anew.
    static void Watch(std::vector<std::string> fragments);
    // How many of the watched fragments have been seen so far, in their order.
    static size_t WatchedSeen();

    // Silences stderr/stdout echo (tests that expect many errors).
    static void SetEcho(bool on);

    // Debug and warning lines printed in release builds too (--verbose).
    static void SetVerbose(bool on);
    static bool Verbose();

    // A problem that lasts the whole run (an unusable data folder): this line is written, and
    // later lines that repeat `problem` are kept from the terminal and the file.
    static void ReportLasting(LogLevel level, std::string_view problem, std::string_view text);
    static void ClearLasting();

    // Also appends printed lines to this file ("morvane.log" in the data folder), after a line
    // with the start's date (UTC) and the version. A file beyond 1 MB is moved to "<name>.1"
    // first. Answers false (and keeps logging to stderr) when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static constexpr const char* kFileName = "morvane.log";
};

} // namespace morvane::platform
