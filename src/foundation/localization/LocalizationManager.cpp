/*
 * Holds the text table as a map from key to a map from language code to text, and answers lookups
 * in the current language. Init picks the language and then fills the table, which a later load
 * replaces as a whole. Language codes are matched letter for letter against kLanguages, so stored
 * and requested codes are lower-cased before they are checked. Failures are logged and end in a
 * marker, an empty string or an unchanged language, not in an error the caller must handle.
 */
#include "foundation/localization/LocalizationManager.h"

#include <algorithm>
#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/RunEnums.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane {

namespace {

// The language preference goes through the typed preferences, so it joins their key index.
std::string readLanguagePreference(const std::string& fallback) {
    return PlayerPrefsManager::Instance().GetString(LocalizationManager::kLanguagePreference, fallback);
}

void writeLanguagePreference(const std::string& code) {
    PlayerPrefsManager::Instance().SetString(LocalizationManager::kLanguagePreference, code);
}

} // namespace

LocalizationManager& LocalizationManager::Instance() {
    return ProcessInstance<LocalizationManager>::Get("LocalizationManager");
}

void LocalizationManager::ResetForTests() {
    ProcessInstance<LocalizationManager>::Drop();
}

// Until a table has been loaded, every lookup answers the marker, so this must run before texts
// are drawn.
void LocalizationManager::Init() {
    language = GetSavedLanguageOrDefault();
    LoadLocalizationData();
}

std::string LocalizationManager::GetSavedLanguageOrDefault() {
    return GetSavedLanguageOrDefault(platform::Application::systemLanguage());
}

// The system code doubles as the fallback of the preference read, so a first start takes the
// system language without a warning. A stored "KR" becomes "kr"; a stored "xx" on a German system
// logs the warning and gives "de". The result is not written back, so an unsupported value stays
// stored until SetLanguage replaces it.
std::string LocalizationManager::GetSavedLanguageOrDefault(platform::SystemLanguage systemLanguage) {
    const std::string systemCode = ConvertSystemLanguageToCode(systemLanguage);
    const std::string stored = platform::toLower(readLanguagePreference(systemCode));
    if (IsSupportedLanguage(stored))
        return stored;
    // A stored code we cannot show would turn every text into the marker.
    Debug::LogWarning("Stored language \"" + stored + "\" is not supported; using \"" + systemCode + "\".");
    // Each code the conversion returns today is in kLanguages; "en" only matters if a new case
    // adds a code the table has no column for.
    return IsSupportedLanguage(systemCode) ? systemCode : std::string("en");
}

// These are the table's column names, not always ISO codes: Japanese is "jp", Korean "kr" and
// Indonesian "ind". A new case needs the same spelling in kLanguages.
std::string LocalizationManager::ConvertSystemLanguageToCode(platform::SystemLanguage systemLanguage) {
    using platform::SystemLanguage;
    switch (systemLanguage) {
    case SystemLanguage::Arabic:
        return "ar";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Indonesian:
        return "ind";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Japanese:
        return "jp";
    case SystemLanguage::Korean:
        return "kr";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::Swedish:
        return "sv";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Vietnamese:
        return "vi";
    case SystemLanguage::ChineseTraditional:
        return "zh";
    case SystemLanguage::Hindi:
        return "hi";
    default:
        return "en";
    }
}

void LocalizationManager::LoadLocalizationData() {
    std::optional<std::string> text = platform::Resources::LoadText(kResourcePath);
    // Clearing here keeps texts of an earlier load from outliving a failed one.
    if (!text) {
        Debug::LogError("Localization data not found.");
        localizationData.clear();
        return;
    }
    LoadLocalizationDataFromText(*text);
}

// The old table goes before parsing, so a failed parse leaves no texts at all. An empty array
// counts as a table: the answer is true with KeyCount() at 0.
bool LocalizationManager::LoadLocalizationDataFromText(std::string_view text) {
    localizationData.clear();
    platform::json::Result parsed = platform::json::parse(text);
    if (!parsed.hasValue() || !parsed.value().isArray()) {
        // A damaged table must not stop start-up; every lookup shows the marker instead.
        Debug::LogError("Localization data is not a JSON array of rows.");
        return false;
    }
    for (const platform::json::Value& row : parsed.value().items()) {
        // A row that is not an object and a row without an id both end as a null pointer, so one
        // test covers them.
        const platform::json::Value* id = row.isObject() ? row.find("id") : nullptr;
        if (!id || !id->isString()) {
            Debug::LogWarning("Localization row without a string id skipped.");
            continue;
        }
        std::map<std::string, std::string, std::less<>> texts;
        // Only known columns holding strings are copied. A missing one gets no entry, so that
        // language shows the marker although HasKey() is true for the row.
        for (const char* code : kLanguages)
            if (const platform::json::Value* t = row.find(code); t && t->isString())
                texts[code] = t->asString();
        // A later row with the same key replaces the earlier one.
        localizationData[id->asString()] = std::move(texts);
    }
    return true;
}

// An unsupported code leaves both the current language and the stored preference as they were.
void LocalizationManager::SetLanguage(const std::string& lan) {
    const std::string code = platform::toLower(lan);
    if (!IsSupportedLanguage(code)) {
        Debug::LogError("Invalid language input: " + lan);
        return;
    }
    language = code;
    writeLanguagePreference(code);
}

bool LocalizationManager::IsSupportedLanguage(std::string_view code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const char* c) { return code == c; });
}

std::string LocalizationManager::GetLocalizedText(const std::string& id) const {
    return GetLocalizedText(id, language);
}

// The code is used as given: "KR" finds nothing where "kr" does. A missing row and a missing
// column give the same marker, so callers cannot tell them apart.
std::string LocalizationManager::GetLocalizedText(const std::string& id,
                                                  const std::string& languageCode) const {
    auto row = localizationData.find(id);
    if (row == localizationData.end())
        return kKeyNotFound;
    auto text = row->second.find(languageCode);
    if (text == row->second.end())
        return kKeyNotFound;
    return text->second;
}

bool LocalizationManager::HasKey(const std::string& key) const {
    return localizationData.find(key) != localizationData.end();
}

// No installed source and a source without a hero both become an empty optional, and so "".
std::string LocalizationManager::GetDifficulty() const {
    const IHeroDifficulty* hero = HeroDifficulty().Get();
    std::optional<eDifficulty> difficulty = hero ? hero->CurrentHeroDifficulty() : std::nullopt;
    return difficulty ? GetDifficulty(*difficulty) : "";
}

// Created on first use and kept outside the instance, so a source can be installed before the
// manager exists and ResetForTests() does not remove it.
Slot<const IHeroDifficulty>& LocalizationManager::HeroDifficulty() {
    static Slot<const IHeroDifficulty> slot;
    return slot;
}

// A value without a case gives "", while a named difficulty whose key is missing from the table
// gives the marker.
std::string LocalizationManager::GetDifficulty(eDifficulty difficulty) const {
    switch (difficulty) {
    case eDifficulty::Easy:
        return GetLocalizedText("home_static_easy");
    case eDifficulty::Normal:
        return GetLocalizedText("home_static_normal");
    case eDifficulty::Hard:
        return GetLocalizedText("home_static_hard");
    case eDifficulty::VeryHard:
        return GetLocalizedText("home_static_veryhard");
    default:
        return "";
    }
}

} // namespace morvane
