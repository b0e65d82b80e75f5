/*
 * Exercises the choice of a language, the lookup of texts in it and the reaction to a missing or
 * damaged table. Each fixture test starts from a small in-memory table, and single tests swap in
 * the packaged table or another text. The localization manager is reached through one shared
 * instance, and the chosen language also lives in the preferences under "Language", so the tests
 * check both places. The last test drives the same manager through buttons and a label.
 */
#include <gtest/gtest.h>

#include "foundation/core/RunEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "support/World.h"

using namespace morvane;
using platform::SystemLanguage;

namespace {

// The gaps are deliberate, as each row serves a case below: a key with one language only, a
// repeated id, and an id that is a number. Only the easy difficulty has a Korean text. Filling a
// gap would change what the lookup tests expect.
constexpr const char* kSmallTable = R"([
 {"id": "menu_yes", "kr": "예", "en": "Yes", "jp": "はい", "th": "ใช่", "zh": "是", "hi": "हाँ", "it": "Sì",
  "fr": "Oui", "de": "Ja", "ind": "Ya", "vi": "Có", "ru": "Да", "ar": "نعم", "sv": "Ja", "es": "Sí"},
 {"id": "only_english", "en": "Only English"},
 {"id": "empty_text", "kr": "", "en": ""},
 {"id": "replaced", "en": "first"},
 {"id": "replaced", "en": "second"},
 {"id": 7, "en": "no string id"},
 {"id": "home_static_easy", "en": "Easy", "kr": "쉬움"},
 {"id": "home_static_normal", "en": "Normal"},
 {"id": "home_static_hard", "en": "Hard"},
 {"id": "home_static_veryhard", "en": "Very Hard"}
])";

class LocalizationTest : public test::World {
protected:
    void SetUp() override {
        // The base set-up comes first. The table is then loaded for every test, because the
        // manager is a shared instance and an earlier test may have left another table in it.
        World::SetUp();
        ASSERT_TRUE(loc().LoadLocalizationDataFromText(kSmallTable));
    }
    LocalizationManager& loc() { return LocalizationManager::Instance(); }
    std::string storedLanguage() {
        // Reads the preferences directly, not through the manager under test, so the checks see
        // what was really stored. "<absent>" cannot be mistaken for a language code.
        return platform::Preferences::Instance().GetString("Language", "<absent>");
    }
};

TEST_F(LocalizationTest, SystemLanguagesMapToTheFifteenCodes) {
    struct Case {
        SystemLanguage system;
        const char* code;
    };
    // Eighteen system languages map onto fifteen codes. Only ChineseTraditional leads to "zh"; the
    // other two Chinese values share the English default.
    const Case cases[] = {
        {SystemLanguage::Arabic, "ar"},
        {SystemLanguage::French, "fr"},
        {SystemLanguage::German, "de"},
        {SystemLanguage::Indonesian, "ind"},
        {SystemLanguage::Italian, "it"},
        {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Korean, "kr"},
        {SystemLanguage::Russian, "ru"},
        {SystemLanguage::Spanish, "es"},
        {SystemLanguage::Swedish, "sv"},
        {SystemLanguage::Thai, "th"},
        {SystemLanguage::Vietnamese, "vi"},
        {SystemLanguage::ChineseTraditional, "zh"},
        {SystemLanguage::Hindi, "hi"},
        {SystemLanguage::English, "en"},
        {SystemLanguage::Chinese, "en"},
        {SystemLanguage::ChineseSimplified, "en"},
        {SystemLanguage::Other, "en"}, // Portuguese and every language without a column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LocalizationManager::ConvertSystemLanguageToCode(c.system), c.code);
        // Every code the conversion returns must also pass the support check, or a first launch
        // could pick a language that SetLanguage refuses.
        EXPECT_TRUE(LocalizationManager::IsSupportedLanguage(c.code));
    }
}

TEST_F(LocalizationTest, FirstLaunchTakesTheSystemLanguage) {
    // No language is stored in this test, so the argument alone decides the answer.
    EXPECT_EQ(loc().GetSavedLanguageOrDefault(SystemLanguage::Other), "en");
    EXPECT_EQ(loc().GetSavedLanguageOrDefault(SystemLanguage::ChineseTraditional), "zh");
    EXPECT_EQ(loc().GetSavedLanguageOrDefault(SystemLanguage::ChineseSimplified), "en");
}

TEST_F(LocalizationTest, StoredLanguageIsLowerCasedAndValidated) {
    struct Case {
        const char* stored;
        SystemLanguage system;
        const char* expected;
    };
    // Lower-casing happens before validation: "JP" becomes "jp" and wins over the English system
    // language. The match is on the whole code, so "english" does not count as "en".
    const Case cases[] = {
        {"ru", SystemLanguage::Korean, "ru"},
        {"JP", SystemLanguage::English, "jp"},
        // Unsupported codes would turn every text into the marker: the system language serves.
        {"pt", SystemLanguage::Korean, "kr"},
        {"english", SystemLanguage::Other, "en"},
        {"", SystemLanguage::German, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefsManager::Instance().SetString("Language", c.stored);
        // The answer follows the preference written just above, so the saved language is read anew
        // on each call and the loop needs no reset.
        EXPECT_EQ(loc().GetSavedLanguageOrDefault(c.system), c.expected);
    }
}

TEST_F(LocalizationTest, SetLanguageAcceptsOnlyTheFifteenCodes) {
    // SetLanguage lower-cases its input before the exact check, and the lower-case form is what
    // gets kept and stored.
    loc().SetLanguage("JP");
    EXPECT_EQ(loc().GetLanguage(), "jp");
    EXPECT_EQ(storedLanguage(), "jp");
    EXPECT_EQ(loc().GetLocalizedText("menu_yes"), "はい");

    // The expected error is announced before the call that logs it. A refused code must leave both
    // the current and the stored language at "jp".
    expectError("Invalid language input: pt");
    loc().SetLanguage("pt");
    EXPECT_EQ(loc().GetLanguage(), "jp");
    EXPECT_EQ(storedLanguage(), "jp");

    // The check is exact: only lower case is a code.
    EXPECT_FALSE(LocalizationManager::IsSupportedLanguage("JP"));
    // "id" is the column that holds each row's key; Indonesian texts stand under "ind".
    EXPECT_FALSE(LocalizationManager::IsSupportedLanguage("id"));
    EXPECT_TRUE(LocalizationManager::IsSupportedLanguage("ind"));
}

TEST_F(LocalizationTest, LookupsAnswerTheTextOrTheMarker) {
    struct Case {
        const char* key;
        const char* language;
        const char* expected;
    };
    // These lookups name their language, so the result does not depend on the current one.
    const Case cases[] = {
        {"menu_yes", "en", "Yes"},
        {"menu_yes", "ar", "نعم"},
        {"only_english", "en", "Only English"},
        {"only_english", "kr", "Localization key not found"}, // no fallback to English
        {"empty_text", "kr", ""},                             // an empty entry is still an entry
        {"empty_text", "jp", "Localization key not found"},
        {"missing_key", "en", "Localization key not found"},
        {"replaced", "en", "second"}, // a later row replaces an earlier one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.language);
        EXPECT_EQ(loc().GetLocalizedText(c.key, c.language), c.expected);
    }
    // A key counts as present whatever languages its row has: "only_english" exists although its
    // Korean lookup gives the marker.
    EXPECT_TRUE(loc().HasKey("only_english"));
    EXPECT_FALSE(loc().HasKey("missing_key"));
    // The row with the number 7 as id is not turned into the key "7".
    EXPECT_FALSE(loc().HasKey("7"));
}

TEST_F(LocalizationTest, DifficultyNamesComeFromTheHomeScreenKeys) {
    loc().SetLanguage("kr");
    EXPECT_EQ(loc().GetDifficulty(eDifficulty::Easy), "쉬움");
    // The normal difficulty has no Korean text in the small table, so it gives the marker just
    // like a direct lookup.
    EXPECT_EQ(loc().GetDifficulty(eDifficulty::Normal), "Localization key not found");
    loc().SetLanguage("en");
    EXPECT_EQ(loc().GetDifficulty(eDifficulty::VeryHard), "Very Hard");
    EXPECT_EQ(loc().GetDifficulty(eDifficulty::None), "");
    EXPECT_EQ(loc().GetDifficulty(), ""); // no hero
}

TEST_F(LocalizationTest, MissingOrDamagedTableLeavesEveryLookupOnTheMarker) {
    platform::Resources::Instance().DisableRoot();
    expectError("Localization data not found.");
    loc().LoadLocalizationData();
    // The failed load also drops the small table loaded by SetUp, so no old texts stay behind.
    EXPECT_EQ(loc().KeyCount(), 0u);
    EXPECT_EQ(loc().GetLocalizedText("menu_yes"), "Localization key not found");

    expectError("not a JSON array");
    // This text is an unclosed object, so it is neither valid JSON nor an array. The load returns
    // false and adds nothing to the already empty table.
    EXPECT_FALSE(loc().LoadLocalizationDataFromText("{\"id\": \"menu_yes\""));
    EXPECT_EQ(loc().GetLocalizedText("menu_yes"), "Localization key not found");
}

TEST_F(LocalizationTest, InitReadsThePackagedTableInTheStoredLanguage) {
    // The resource root and the stored language must both be in place before Init, which reads
    // them.
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    PlayerPrefsManager::Instance().SetString("Language", "kr");
    loc().Init();
    EXPECT_EQ(loc().GetLanguage(), "kr");
    // A lower bound lets the table grow; 1011 is also the number of catalogue keys that the table
    // test expects.
    EXPECT_GE(loc().KeyCount(), 1011u);
    EXPECT_EQ(loc().GetLocalizedText("menu_yes"), "예");
    EXPECT_EQ(loc().GetLocalizedText("menu_yes", "en"), "Yes");
}

} // namespace

#include "foundation/localization/TestLocalization.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace {

TEST_F(LocalizationTest, DeveloperPanelSwitchesLanguagesAndShowsTheSample) {
    loc().LoadLocalizationDataFromText(
        R"([{"id": "trophy_popup_title_for_unlock", "kr": "{0} 해금", "en": "{0} Unlocked", "jp": "{0} 解放"}])");
    platform::Object& panel = platform::Object::Create("Panel");
    auto& korean = platform::Object::Create("kr", &panel).addComponent<platform::Button>();
    auto& english = platform::Object::Create("en", &panel).addComponent<platform::Button>();
    auto& japanese = platform::Object::Create("jp", &panel).addComponent<platform::Button>();
    auto& value = platform::Object::Create("value", &panel).addComponent<platform::Button>();
    auto& label = platform::Object::Create("text", &panel).addComponent<platform::Label>();
    auto& test = panel.addComponent<TestLocalization>();
    // The handles are assigned before the first step(), and the clicks come only after it, so the
    // component has its buttons and label when its frame runs.
    test.changeLanBtns = {korean.handle<platform::Button>(), english.handle<platform::Button>(),
                          japanese.handle<platform::Button>()};
    test.debugText = label.handle<platform::Label>();
    test.getValue = value.handle<platform::Button>();
    step();
    // Each check clicks a language button and then the value button, which puts the sample text on
    // the label. "{0}" stays as it is because no argument is filled in.
    japanese.click();
    value.click();
    EXPECT_EQ(label.text(), "{0} 解放");
    korean.click();
    value.click();
    EXPECT_EQ(label.text(), "{0} 해금");
    // A click on a language button also stores the language, not just the text shown.
    EXPECT_EQ(storedLanguage(), "kr");
}

} // namespace
