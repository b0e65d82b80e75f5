/*
 * Passes game messages to the platform log, with the level fixed by the method called and the
 * context, if given, handed on as a separate argument. A failed assertion takes the same error
 * path before it throws, and the colour lookup supplies the hex text that LogColorFormat puts in
 * its tag.
 */
#include "foundation/core/Debug.h"

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Version.h"

namespace morvane {

using platform::LogLevel;

void Debug::Log(std::string_view message) {
    platform::Log::Write(LogLevel::Debug, message);
}
void Debug::Log(std::string_view message, std::string_view context) {
    platform::Log::Write(LogLevel::Debug, message, context);
}
void Debug::LogWarning(std::string_view message) {
    platform::Log::Write(LogLevel::Warning, message);
}
void Debug::LogWarning(std::string_view message, std::string_view context) {
    platform::Log::Write(LogLevel::Warning, message, context);
}
void Debug::LogError(std::string_view message) {
    platform::Log::Write(LogLevel::Error, message);
}
void Debug::LogError(std::string_view message, std::string_view context) {
    platform::Log::Write(LogLevel::Error, message, context);
}

bool Debug::isDebugBuild() {
    return platform::isDevBuild();
}

void Debug::Assert(bool condition, std::string_view message, const char* file, int line,
                   const char* function) {
    if (condition)
        return;
    // Built only after a failure, so a passing check allocates nothing here. The shape is "message
    // (file:12, function)".
    const std::string text =
        std::string(message) + " (" + file + ":" + std::to_string(line) + ", " + function + ")";
    // Logged before the throw, so the report remains even when a caller catches the exception.
    LogError(text);
    throw std::runtime_error(text);
}

std::string DebugExtensions::GetColorHex(GameEnums::LogColor color) {
    switch (color) {
    case GameEnums::LogColor::Red:
        return "#FF3737";
    case GameEnums::LogColor::Green:
        return "#00FF00";
    case GameEnums::LogColor::Blue:
        return "#0000FF";
    case GameEnums::LogColor::Yellow:
        return "#FFFF00";
    case GameEnums::LogColor::Magenta:
        return "#FF00FF";
    case GameEnums::LogColor::Cyan:
        return "#00FFFF";
    case GameEnums::LogColor::White:
        return "#FFFFFF";
    }
    // Reached by a value that matches no case above; it gets the same colour as White.
    return "#FFFFFF";
}

} // namespace morvane
