#include "platform/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/Version.h"

namespace morvane::platform {
namespace {
std::mutex logMutex;
bool capturing = false;
bool echo = true;
std::vector<LogEntry>& captureBuffer() {
    static std::vector<LogEntry> entries;
    return entries;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    std::lock_guard lock(logMutex);
    if (capturing) captureBuffer().push_back({level, std::string(text)});
    if (!echo) return;
    if (level != LogLevel::Error && !isDevBuild()) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "log";
    if (context.empty())
        std::fprintf(stderr, "[%s] %.*s\n", tag, int(text.size()), text.data());
    else
        std::fprintf(stderr, "[%s] %.*s (%.*s)\n", tag, int(text.size()), text.data(), int(context.size()),
                     context.data());
}

void Log::WriteSeed(std::string_view text) {
    std::lock_guard lock(logMutex);
    if (capturing) captureBuffer().push_back({LogLevel::Debug, std::string(text)});
    std::fprintf(stdout, "%.*s\n", int(text.size()), text.data());
    std::fflush(stdout);
}

void Log::StartCapture() {
    std::lock_guard lock(logMutex);
    capturing = true;
    captureBuffer().clear();
}

void Log::StopCapture() {
    std::lock_guard lock(logMutex);
    capturing = false;
}

const std::vector<LogEntry>& Log::Captured() { return captureBuffer(); }

void Log::ClearCaptured() {
    std::lock_guard lock(logMutex);
    captureBuffer().clear();
}

bool Log::CapturedContains(LogLevel level, std::string_view fragment) {
    std::lock_guard lock(logMutex);
    for (const LogEntry& e : captureBuffer())
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(logMutex);
    echo = on;
}

} // namespace morvane::platform
