/*
 * Holds process-wide settings and controller input in function-local statics, made on first use,
 * and works out the system language from the environment. The public methods are thin reads and
 * writes of that state, except for quitting, which is passed on to Runtime. A reset callback
 * registered on first access restores both states to their defaults.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <map>
#include <string>

#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane::platform {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool runInBackground = false;
};

AppState& app() {
    // The static initialiser makes the registration happen once, on the first call, however often
    // the state is read.
    static const bool registered = Singletons::Register("platform.Application", [] {
        Application::Reset();
        ControllerInput::Reset();
    });
    (void)registered;
    static AppState s;
    return s;
}

struct ControllerState {
    // The transparent comparator lets find() take a string_view without building a string for each
    // lookup.
    std::map<std::string, Vector2, std::less<>> values;
    std::map<std::string, bool, std::less<>> buttons;
};
ControllerState& controller() {
    // Called for its side effect: it registers the reset even if the program touches only
    // controller input.
    app();
    static ControllerState s;
    return s;
}

} // namespace

int Application::targetFrameRate() {
    return app().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    app().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return app().runInBackground;
}
void Application::setRunInBackground(bool on) {
    app().runInBackground = on;
}

// Splits the text into language and region. "zh_TW.UTF-8" becomes "zh_tw", then "zh" and "tw",
// which gives ChineseTraditional.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    std::string l = toLower(locale);
    // Drop the encoding and modifier: "zh_TW.UTF-8@x" -> "zh_tw".
    if (size_t cut = l.find_first_of(".@"); cut != std::string::npos)
        l.resize(cut);
    std::string lang = l.substr(0, l.find_first_of("_-"));
    // Without a separator lang is the whole text; the size test then keeps substr from starting
    // past the end, which would throw.
    std::string region = l.size() > lang.size() ? l.substr(lang.size() + 1) : std::string();
    if (lang == "ko")
        return SystemLanguage::Korean;
    if (lang == "en")
        return SystemLanguage::English;
    if (lang == "ja")
        return SystemLanguage::Japanese;
    if (lang == "th")
        return SystemLanguage::Thai;
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        if (region == "cn" || region == "sg" || region == "hans")
            return SystemLanguage::ChineseSimplified;
        // Chinese with no region, or one not listed above, stays the general value.
        return SystemLanguage::Chinese;
    }
    if (lang == "hi")
        return SystemLanguage::Hindi;
    if (lang == "it")
        return SystemLanguage::Italian;
    if (lang == "fr")
        return SystemLanguage::French;
    if (lang == "de")
        return SystemLanguage::German;
    // "in" is the older ISO 639 code for Indonesian.
    if (lang == "id" || lang == "in")
        return SystemLanguage::Indonesian;
    if (lang == "vi")
        return SystemLanguage::Vietnamese;
    if (lang == "ru")
        return SystemLanguage::Russian;
    if (lang == "ar")
        return SystemLanguage::Arabic;
    if (lang == "sv")
        return SystemLanguage::Swedish;
    if (lang == "es")
        return SystemLanguage::Spanish;
    return SystemLanguage::Other;
}

SystemLanguage Application::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty decides, even if its language is unknown:
        // LC_ALL=C gives Other although LANG may say ko_KR.
        if (v && *v)
            return LanguageFromLocale(v);
    }
    return SystemLanguage::Other;
}

void Application::Quit() {
    Runtime::Instance().requestQuit();
}
bool Application::quitRequested() {
    return Runtime::Instance().quitRequested();
}

void Application::Reset() {
    // Puts back -1 and false. The quit request lives in Runtime and is not changed here.
    app() = AppState();
}

Vector2 ControllerInput::ReadValue(std::string_view action) {
    auto& v = controller().values;
    auto it = v.find(action);
    // An action that was never set reads as a default Vector2, and looking it up adds no entry.
    return it == v.end() ? Vector2{} : it->second;
}
bool ControllerInput::IsPressed(std::string_view action) {
    auto& b = controller().buttons;
    auto it = b.find(action);
    return it != b.end() && it->second;
}
void ControllerInput::SetValue(std::string_view action, Vector2 value) {
    controller().values[std::string(action)] = value;
}
void ControllerInput::SetPressed(std::string_view action, bool pressed) {
    controller().buttons[std::string(action)] = pressed;
}
void ControllerInput::Reset() {
    controller() = ControllerState();
}

} // namespace morvane::platform
