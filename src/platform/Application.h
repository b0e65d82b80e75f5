#pragma once
#include <string>
#include <string_view>

#include "platform/Vector.h"

namespace morvane::platform {

enum class SystemLanguage {
    Korean,
    English,
    Japanese,
    Thai,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Hindi,
    Italian,
    French,
    German,
    Indonesian,
    Vietnamese,
    Russian,
    Arabic,
    Swedish,
    Spanish,
    Other
};

enum class RuntimePlatform { Android, IPhone, Windows, MacOS, Linux, Other };

// Process-level settings and facts the game reads.
class Application {
public:
    // Stored only: the desktop front end caps its loop with it; headless ignores both.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool runInBackground();
    static void setRunInBackground(bool on);

    // From LC_ALL, then LC_MESSAGES, then LANG ("ko_KR.UTF-8", "zh_TW", "C" ...).
    static SystemLanguage systemLanguage();
    // The mapping of one locale text (exposed for tests).
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static RuntimePlatform platform() { return RuntimePlatform::Linux; }

    // Asks the front end to end the loop after this frame; OnApplicationQuit runs at exit.
    static void Quit();
    static bool quitRequested();

    static void Reset();
};

// Controller actions ("Move" a 2D value, "Submit" and "Reset" buttons). Nothing maps a
// gamepad headless, so they read zero and false unless the front end sets them.
class ControllerInput {
public:
    static Vector2 ReadValue(std::string_view action);
    static bool IsPressed(std::string_view action);
    // Front end.
    static void SetValue(std::string_view action, Vector2 value);
    static void SetPressed(std::string_view action, bool pressed);
    static void Reset();
};

} // namespace morvane::platform
