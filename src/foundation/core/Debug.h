#pragma once
#include <string>
#include <string_view>

#include "foundation/core/LogEnums.h"

namespace morvane {

// The one door to the log for game code. Debug and warning lines show only in dev builds
// (the platform log decides); errors always show. Callers format their own texts.
class Debug {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, std::string_view context);
    // Receives a format and its arguments and drops both: nothing formats on behalf of a silent level.
    template <class... Args> static void LogFormat(std::string_view /*format*/, const Args&... /*args*/) {}
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, std::string_view context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, std::string_view context);

    // Developer line and ray drawing: accepted and ignored (there is no debug overlay).
    template <class Point, class Color>
    static void DrawLine(const Point&, const Point&, const Color&, float duration = 0.0f,
                         bool depthTest = true) {
        (void)duration;
        (void)depthTest;
    }
    template <class Point, class Color>
    static void DrawRay(const Point&, const Point&, const Color&, float duration = 0.0f,
                        bool depthTest = true) {
        (void)duration;
        (void)depthTest;
    }

    static bool isDebugBuild();
    // An impossible internal state: when the condition is false, logs the message with where
    // it was asserted as an error and throws std::runtime_error with the same text.
    // The place is the caller's, filled in by the compiler (both GCC and Clang know these).
    static void Assert(bool condition, std::string_view message = "assertion failed",
                       const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                       const char* function = __builtin_FUNCTION());
};

class DebugExtensions {
public:
    static std::string GetColorHex(GameEnums::LogColor color);
    // Builds "<color=#..>message</color>" and hands it to the debug level.
    template <class... Args>
    static void LogColorFormat(GameEnums::LogColor color, std::string_view message, const Args&... args) {
        Debug::LogFormat("<color=" + GetColorHex(color) + ">" + std::string(message) + "</color>", args...);
    }
};

} // namespace morvane
