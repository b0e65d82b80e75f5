#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "foundation/localization/IHeroDifficulty.h"
#include "platform/Application.h"

namespace morvane {

namespace platform {
template <class T> class ProcessInstance;
}

// Every text the player reads, by key, in fifteen languages. The table "Data/localization_data"
// is loaded once at start-up; the language comes from the preference "Language", else from the
// system language. A missing key or language answers a fixed English marker; there is no
// fallback to another language.
class LocalizationManager {
public:
    static constexpr const char* kKeyNotFound = "Localization key not found";
    static constexpr const char* kLanguagePreference = "Language";
    static constexpr const char* kResourcePath = "Data/localization_data";
    // The table's columns, in order.
    static constexpr std::array<const char*, 15> kLanguages = {
        "kr", "en", "jp", "th", "zh", "hi", "it", "fr", "de", "ind", "vi", "ru", "ar", "sv", "es"};

    static LocalizationManager& Instance();
    static void ResetForTests();
    // Where GetDifficulty() reads the current hero from; none installed reads as no hero.
    static Slot<const IHeroDifficulty>& HeroDifficulty();

    void Init();
    // The stored language, lower-cased; a stored value that is not one of the fifteen codes
    // falls back to the system language's code (and that, should it ever be unknown, to "en").
    std::string GetSavedLanguageOrDefault();
    std::string GetSavedLanguageOrDefault(platform::SystemLanguage systemLanguage);
    static std::string ConvertSystemLanguageToCode(platform::SystemLanguage systemLanguage);

    void LoadLocalizationData();
    // The same from a text (tests and tools); answers whether the text was a table.
    bool LoadLocalizationDataFromText(std::string_view text);

    const std::string& GetLanguage() const { return language; }
    void SetLanguage(const std::string& lan);
    static bool IsSupportedLanguage(std::string_view code);

    std::string GetLocalizedText(const std::string& id) const;
    std::string GetLocalizedText(const std::string& id, const std::string& languageCode) const;
    bool HasKey(const std::string& key) const;

    // The localised difficulty name of the current hero ("" when there is no hero or the
    // difficulty has no name).
    std::string GetDifficulty() const;
    std::string GetDifficulty(eDifficulty difficulty) const;

    size_t KeyCount() const { return localizationData.size(); }

private:
    friend class platform::ProcessInstance<LocalizationManager>;
    LocalizationManager() = default;

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> localizationData;
    std::string language = "en";
};

} // namespace morvane
