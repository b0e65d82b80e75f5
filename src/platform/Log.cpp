/*
 * Routes log lines to a capture buffer, a fragment watch, the terminal and an optional file. A
 * written line is first captured if capturing is on, then offered to the watch, and only after
 * that filtered by echo, build, verbosity and known lasting problems, so tests also see lines that
 * are never printed. The state is shared by the whole process and guarded by one mutex.
 */
#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/Version.h"
#include "platform/ui/RichText.h"

namespace morvane::platform {
namespace {
// Not recursive: the helpers in this namespace take no lock and count on the caller holding it,
// and a method that holds it must not call another that locks.
std::mutex logMutex;
bool capturing = false;
bool echo = true;
bool verbose = false;
std::FILE* logFile = nullptr;
// Built on first use, so logging from another static object's constructor still finds a live
// vector.
std::vector<LogEntry>& captureBuffer() {
    static std::vector<LogEntry> entries;
    return entries;
}

// `seen` is both the count of matched fragments and the index of the next one to look for.
struct Watch {
    std::vector<std::string> fragments;
    size_t seen = 0;
};
Watch& watch() {
    static Watch w;
    return w;
}

// Matches the layout of writeLine without the "[tag] " prefix, so a watched fragment can span text
// and context, as in "failed (scene".
std::string printedForm(std::string_view text, std::string_view context) {
    std::string line = richTextPlain(text, true);
    if (!context.empty())
        line += " (" + richTextPlain(context, true) + ")";
    return line;
}

// A line may hold several fragments in turn only once each: one line moves the watch one step.
void advanceWatch(std::string_view text, std::string_view context) {
    Watch& w = watch();
    // Also covers the initial state, where no fragments are set and indexing would run past the
    // end.
    if (w.seen >= w.fragments.size())
        return;
    // With fragments "a" and "b", the line "a b" raises `seen` to 1 only; a later line holding "b"
    // makes it 2.
    if (printedForm(text, context).find(w.fragments[w.seen]) != std::string::npos)
        ++w.seen;
}

std::vector<std::string>& lastingProblems() {
    static std::vector<std::string> problems;
    return problems;
}

bool repeatsLastingProblem(std::string_view text) {
    for (const std::string& problem : lastingProblems())
        if (text.find(problem) != std::string_view::npos)
            return true;
    return false;
}

// Terminals and log files show what a label would draw, not its markup.
void writeLine(std::FILE* to, const char* tag, std::string_view rawText, std::string_view rawContext) {
    // The precision passed to printf is taken from the stripped string, not from the raw view.
    const std::string text = richTextPlain(rawText, true);
    const std::string context = richTextPlain(rawContext, true);
    if (context.empty())
        std::fprintf(to, "[%s] %.*s\n", tag, int(text.size()), text.data());
    else
        std::fprintf(to, "[%s] %.*s (%.*s)\n", tag, int(text.size()), text.data(), int(context.size()),
                     context.data());
}
} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    std::lock_guard lock(logMutex);
    if (capturing)
        captureBuffer().push_back({level, std::string(text)});
    advanceWatch(text, context);
    // Returns before the file is reached as well, so with echo off nothing from here is appended
    // to it.
    if (!echo)
        return;
    if (level != LogLevel::Error && !isDevBuild() && !verbose)
        return;
    // Applies to errors too, and looks at the text alone, not the context.
    if (repeatsLastingProblem(text))
        return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "log";
    writeLine(stderr, tag, text, context);
    if (logFile) {
        writeLine(logFile, tag, text, context);
        // Flushed after each line so that a crash does not lose what is still in the stdio buffer.
        std::fflush(logFile);
    }
}

void Log::WriteSeed(std::string_view text) {
    std::lock_guard lock(logMutex);
    if (capturing)
        captureBuffer().push_back({LogLevel::Debug, std::string(text)});
    advanceWatch(text, {});
    std::fprintf(stdout, "%.*s\n", int(text.size()), text.data());
    std::fflush(stdout);
    if (logFile) {
        writeLine(logFile, "log", text, {});
        std::fflush(logFile);
    }
}

void Log::ReportLasting(LogLevel level, std::string_view problem, std::string_view text) {
    // Written before the problem is registered, otherwise a text containing it would be held back
    // as a repeat. Write also takes the mutex itself, so the lock has to come after.
    Write(level, text);
    std::lock_guard lock(logMutex);
    // An empty string is found in every text and would hold back all later lines.
    if (!problem.empty())
        lastingProblems().emplace_back(problem);
}

void Log::ClearLasting() {
    std::lock_guard lock(logMutex);
    lastingProblems().clear();
}

void Log::StartCapture() {
    std::lock_guard lock(logMutex);
    capturing = true;
    captureBuffer().clear();
}

// Leaves the entries in place, so they can still be examined afterwards.
void Log::StopCapture() {
    std::lock_guard lock(logMutex);
    capturing = false;
}

const std::vector<LogEntry>& Log::Captured() {
    return captureBuffer();
}

void Log::ClearCaptured() {
    std::lock_guard lock(logMutex);
    captureBuffer().clear();
}

// Searches the raw text, markup included; the context is not captured and cannot match.
bool Log::CapturedContains(LogLevel level, std::string_view fragment) {
    std::lock_guard lock(logMutex);
    for (const LogEntry& e : captureBuffer())
        if (e.level == level && e.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void Log::Watch(std::vector<std::string> fragments) {
    std::lock_guard lock(logMutex);
    watch() = {std::move(fragments), 0};
}

size_t Log::WatchedSeen() {
    std::lock_guard lock(logMutex);
    return watch().seen;
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(logMutex);
    echo = on;
}

void Log::SetVerbose(bool on) {
    std::lock_guard lock(logMutex);
    verbose = on;
}

bool Log::Verbose() {
    std::lock_guard lock(logMutex);
    return verbose;
}

bool Log::OpenFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::lock_guard lock(logMutex);
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
    std::error_code ec;
    // 1u << 20 is 1048576 bytes; a file of exactly that size is still appended to. The error code
    // keeps a failed rename from throwing, and the existing file then simply grows.
    if (fs::exists(path, ec) && fs::file_size(path, ec) > (1u << 20))
        fs::rename(path, path + ".1", ec);
    logFile = std::fopen(path.c_str(), "ae");
    if (!logFile) {
        // Printed directly because Write would lock the mutex already held here.
        std::fprintf(stderr, "[error] cannot open the log file \"%s\"\n", path.c_str());
        return false;
    }
    // The wall clock, not the game's: a headless run's fake clock is not the date of the start.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char stamp[32] = "unknown date";
    // If the conversion fails, the stamp stays "unknown date".
    if (gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
    std::fprintf(logFile, "[start] %s, Morvane %s\n", stamp, version().c_str());
    std::fflush(logFile);
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(logMutex);
    if (logFile)
        std::fclose(logFile);
    // Reset so that later writes skip the file and a second close does nothing.
    logFile = nullptr;
}

} // namespace morvane::platform
